/*
 * Runs one SQL statement of any kind outside the dataset machinery. prepare builds it on the
 * database's attachment and transaction, starting the transaction if needed. execQuery binds the
 * parameters and either opens a cursor for a select or executes anything else; next and value then
 * read the current row. cursor_ and eof_ hold that state, close resets both, and unprepare, also
 * hooked to the database's disconnect, drops the statement.
 */
#include "platform/data/SqlStatement.h"

#include "platform/data/DataError.h"
#include "platform/fb/FbStatement.h"

namespace data {

SqlStatement::SqlStatement(QObject *parent) : QObject(parent) {}

SqlStatement::~SqlStatement() {
    st_.reset();
}

Transaction *SqlStatement::transaction() const {
    if (transaction_)
        return transaction_;
    return database_ ? database_->defaultTransaction() : nullptr;
}

void SqlStatement::setSql(const QStringList &lines) {
    // The SQL change drops the prepared statement; assignNames keeps the values of parameters
    // whose names stay.
    unprepare();
    sql_ = lines;
    params_.ownerName = objectName();
    params_.assignNames(fb::parseParameters(sql_.join('\n')).names);
}

bool SqlStatement::prepared() const {
    return st_ && st_->isPrepared();
}

void SqlStatement::prepare() {
    if (prepared())
        return;
    if (!database_)
        raiseDataError(QStringLiteral("Database not assigned"), objectName());
    Transaction *tr = transaction();
    if (!tr)
        raiseDataError(QStringLiteral("Transaction not assigned"), objectName());
    if (!tr->inTransaction())
        tr->startTransaction();
    auto st = std::make_unique<fb::Statement>(database_->attachment(), tr->handle());
    st->prepare(sql_.join('\n'));
    st_ = std::move(st);
    // A prepared statement must not outlive its attachment: drop it when the
    // database disconnects (one connection per database it was prepared on).
    if (!disconnecting_ || connectedTo_ != database_) {
        disconnect(disconnecting_);
        disconnecting_ = connect(database_, &Database::disconnecting, this, [this] { unprepare(); });
        connectedTo_ = database_;
    }
}

void SqlStatement::unprepare() {
    close();
    st_.reset();
}

void SqlStatement::execQuery() {
    prepare();
    // Closing first ends a cursor left from an earlier run before the parameters are bound again.
    close();
    for (const QString &n : st_->paramNames()) {
        Param *p = params_.findParam(n);
        // A parameter name with no Param is bound as null.
        st_->setParam(n, p ? p->value() : QVariant());
    }
    const auto kind = st_->kind();
    if (kind == fb::StatementKind::Select || kind == fb::StatementKind::SelectForUpdate) {
        st_->open();
        cursor_ = true;
        // The first row is fetched at once, so value() reads row 1 without calling next; eof_ true
        // means the result is empty.
        eof_ = !st_->fetch();
    } else {
        st_->execute();
        cursor_ = false;
        // For a statement that is not a select, eof_ is false only when it returns columns, which
        // value() can then read as a single row.
        eof_ = st_->columnCount() == 0;
    }
}

bool SqlStatement::next() {
    // Returns false with no open cursor or past the end; otherwise it fetches and reports whether
    // a row came.
    if (!cursor_ || eof_)
        return false;
    eof_ = !st_->fetch();
    return !eof_;
}

void SqlStatement::close() {
    if (st_ && cursor_)
        st_->close();
    cursor_ = false;
    eof_ = true;
}

long long SqlStatement::rowsAffected() const {
    // -1 when nothing is prepared.
    return st_ ? st_->rowsAffected() : -1;
}

int SqlStatement::columnCount() const {
    return st_ ? st_->columnCount() : 0;
}

QString SqlStatement::columnName(int i) const {
    if (!st_ || i < 0 || i >= st_->columnCount())
        return QString();
    const auto &c = st_->columns()[size_t(i)];
    return c.alias.isEmpty() ? c.name : c.alias;
}

QVariant SqlStatement::value(int column) const {
    // Null outside a row or outside the column range.
    if (!st_ || eof_ || column < 0 || column >= st_->columnCount())
        return QVariant();
    return st_->value(column);
}

QVariant SqlStatement::value(const QString &column) const {
    const int c = st_ ? st_->columnIndex(column) : -1;
    // An unknown column name raises an error, unlike an index out of range, which gives null.
    if (c < 0)
        raiseDataError(QStringLiteral("Field '%1' not found").arg(column), objectName());
    return value(c);
}

} // namespace data
