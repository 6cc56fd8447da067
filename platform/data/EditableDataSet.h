#pragma once

#include "platform/data/SqlDataSet.h"

namespace data {

// Fills a key field from a generator (GEN_ID(name, incrementBy)).
struct GeneratorLink {
    enum class ApplyEvent { OnNewRecord, OnPost };
    QString field;     // empty: no link
    QString generator; // e.g. GENIDESTANTERIAS
    int incrementBy = 1;
    // OnNewRecord: when the record is created (before OnNewRecord handlers);
    // OnPost: before posting, only when the field is still null.
    ApplyEvent applyEvent = ApplyEvent::OnNewRecord;
};

// An editable dataset: the select of SqlDataSet plus the statements that write
// a row. Their parameters are filled by name: ":OLD_X" with field X as read,
// ":X" with field X's new value, else a parameter of the same name of the
// select, else null. After a post the refresh statement (when given) re-reads
// the row; refreshRow() does the same on demand.
class EditableDataSet : public SqlDataSet {
    Q_OBJECT
public:
    explicit EditableDataSet(QObject *parent = nullptr);
    ~EditableDataSet() override;

    const QStringList &insertSql() const { return insertSql_; }
    void setInsertSql(const QStringList &s) { insertSql_ = s; }
    const QStringList &modifySql() const { return modifySql_; }
    void setModifySql(const QStringList &s) { modifySql_ = s; }
    const QStringList &deleteSql() const { return deleteSql_; }
    void setDeleteSql(const QStringList &s) { deleteSql_ = s; }
    const QStringList &refreshSql() const { return refreshSql_; }
    void setRefreshSql(const QStringList &s) { refreshSql_ = s; }

    GeneratorLink &generatorField() { return generator_; }
    const GeneratorLink &generatorField() const { return generator_; }
    void setGeneratorField(const GeneratorLink &g) { generator_ = g; }
    // One value of the generator (one server call).
    qlonglong nextGeneratorValue();

    bool canModify() const override;
    // Re-reads the current row with the refresh statement.
    void refreshRow();

protected:
    void doOnNewRecord() override;
    void doBeforePost() override;
    void internalPost(bool inserting, std::vector<QVariant> &values,
                      const std::vector<QVariant> *old) override;
    void internalDelete(const std::vector<QVariant> &values) override;

private:
    void runWrite(const QStringList &sql, const std::vector<QVariant> &values,
                  const std::vector<QVariant> *old);
    bool readRow(const std::vector<QVariant> &values, const std::vector<QVariant> *old,
                 std::vector<QVariant> &out);
    QStringList insertSql_, modifySql_, deleteSql_, refreshSql_;
    GeneratorLink generator_;
};

} // namespace data
