#pragma once

#include "platform/data/Params.h"
#include "platform/data/Transaction.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace fb {
class Statement;
}

namespace data {

// A plain statement without a dataset (the original's IBSQL): execQuery() runs
// it; a SELECT then stands on its first row (eof() when none) and next() moves
// on; value() reads columns of the current row.
class SqlStatement : public QObject {
    Q_OBJECT
public:
    explicit SqlStatement(QObject *parent = nullptr);
    ~SqlStatement() override;

    Database *database() const { return database_; }
    void setDatabase(Database *db) { database_ = db; }
    Transaction *transaction() const;
    void setTransaction(Transaction *tr) { transaction_ = tr; }
    const QStringList &sql() const { return sql_; }
    void setSql(const QStringList &lines);
    void setSqlText(const QString &text) { setSql(text.split('\n')); }

    Params &params() { return params_; }
    Param &paramByName(const QString &name) { return params_.paramByName(name); }
    void prepare();
    void unprepare();
    bool prepared() const;
    void execQuery();
    bool next(); // false at the end
    bool eof() const { return eof_; }
    void close();
    long long rowsAffected() const;

    int columnCount() const;
    QString columnName(int i) const;
    QVariant value(int column) const;
    QVariant value(const QString &column) const; // DataError when absent
    bool isNull(const QString &column) const { return value(column).isNull(); }

private:
    QPointer<Database> database_;
    QMetaObject::Connection disconnecting_;
    QPointer<Database> connectedTo_;
    QPointer<Transaction> transaction_;
    QStringList sql_;
    Params params_;
    std::unique_ptr<fb::Statement> st_;
    bool eof_ = true;
    bool cursor_ = false;
};

} // namespace data
