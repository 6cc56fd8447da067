#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Params.h"
#include "platform/data/Transaction.h"

#include <QPointer>
#include <QStringList>

#include <memory>

namespace fb {
class Statement;
struct ColumnInfo;
} // namespace fb

namespace data {

// A dataset over a SELECT on a database and transaction. The SQL is a list of
// lines (code may rewrite single lines); changing it closes the dataset and
// unprepares it. ":Name" parameters appear in params() once the SQL is set.
//
// Fields: on prepare the result columns are matched with the fields the code
// defined (by name, case-insensitive); a column without a field gets one made
// by the dataset, which then survives closing and reopening (as the original's
// persistent fields do) until a new SQL no longer returns it. A field defined in
// code without a column is an error at opening.
// Origin of a made field: the qualified source column as the select list
// writes it (ALIAS.COLUMN), else the FROM alias (or relation) and the column.
// CHAR values are returned without their trailing blanks.
class SqlDataSet : public DataSet {
    Q_OBJECT
public:
    explicit SqlDataSet(QObject *parent = nullptr);
    ~SqlDataSet() override;

    Database *database() const { return database_; }
    void setDatabase(Database *db);
    // Defaults to the database's default transaction.
    Transaction *transaction() const;
    void setTransaction(Transaction *tr);

    // The select statement's lines. Setting them closes and unprepares.
    const QStringList &sql() const { return sql_; }
    void setSql(const QStringList &lines);
    void setSqlText(const QString &text) { setSql(text.split('\n')); }
    // Replaces one line (closes and unprepares as setSql does).
    void setSqlLine(int index, const QString &line);
    QString sqlText() const { return sql_.join('\n'); }

    Params &params() { return params_; }
    const Params &params() const { return params_; }
    Param &paramByName(const QString &name) { return params_.paramByName(name); }

    void prepare();
    void unprepare();
    bool prepared() const;
    // The prepared select (nullptr when not prepared).
    fb::Statement *statement() const { return select_.get(); }

protected:
    void internalOpen() override;
    void internalClose() override;
    bool fetchRows(int count) override;
    void internalRefresh() override;
    // Reads a column value as the field keeps it (CHAR trimmed).
    QVariant columnValue(int column) const;
    void bindParams(fb::Statement &st, const std::function<bool(const QString &, QVariant &)> &extra = {});
    Database &checkedDatabase() const;
    Transaction &checkedTransaction() const;
    virtual void sqlChanged() {}

private:
    void makeFields();
    QPointer<Database> database_;
    QPointer<Transaction> transaction_;
    QStringList sql_;
    Params params_;
    std::unique_ptr<fb::Statement> select_;
    std::vector<int> fieldOfColumn_; // column -> field index, -1 none
    std::vector<bool> trimColumn_;
    QMetaObject::Connection endingConn_, disconnectConn_;
};

} // namespace data
