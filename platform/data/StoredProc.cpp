/*
 * Prepares and runs an executable stored procedure. prepare() checks the name and makes sure a
 * transaction is running. It reads the procedure's parameters from RDB$PROCEDURE_PARAMETERS,
 * builds an EXECUTE PROCEDURE statement with one named mark per input, and shapes params() with
 * the inputs before the outputs. execProc() prepares on demand, binds the inputs, executes, and
 * copies result columns back into the output params by name. Changing the database or the
 * procedure name unprepares, and so does the database's disconnecting signal, so the next
 * execProc() prepares again.
 */
#include "platform/data/StoredProc.h"

#include "platform/data/DataError.h"
#include "platform/fb/FbStatement.h"

#include <QRegularExpression>

namespace data {

StoredProc::StoredProc(QObject *parent) : QObject(parent) {}

StoredProc::~StoredProc() {
    st_.reset();
}

void StoredProc::setDatabase(Database *db) {
    if (database_ == db)
        return;
    // The prepared statement was made on the old database's attachment, so it is dropped before
    // switching.
    unprepare();
    database_ = db;
}

Transaction *StoredProc::transaction() const {
    if (transaction_)
        return transaction_;
    // With no transaction set, the database's default one is used; null when neither exists, which
    // prepare() reports as an error.
    return database_ ? database_->defaultTransaction() : nullptr;
}

void StoredProc::setStoredProcName(const QString &n) {
    if (procName_ == n)
        return;
    // The statement text and parameter lists depend on the name, so they must be rebuilt.
    unprepare();
    procName_ = n;
}

bool StoredProc::prepared() const {
    return st_ && st_->isPrepared();
}

void StoredProc::prepare() {
    if (prepared())
        return;
    // The trimmed, upper-cased name is concatenated into the statement text, so only letters,
    // digits, _ and $ get through: " my_proc " becomes MY_PROC and passes, while MY-PROC fails.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    const QString proc = procName_.trimmed().toUpper();
    if (!ident.match(proc).hasMatch())
        raiseDataError(QStringLiteral("Invalid procedure name '%1'").arg(procName_), name());
    if (!database_)
        raiseDataError(QStringLiteral("Database not assigned"), name());
    Transaction *tr = transaction();
    if (!tr)
        raiseDataError(QStringLiteral("Transaction not assigned"), name());
    // Both the metadata query and the prepared statement need a running transaction handle, so an
    // idle one is started here.
    if (!tr->inTransaction())
        tr->startTransaction();
    fb::Attachment &att = database_->attachment();
    QStringList inputs, outputs;
    {
        // The metadata statement lives only in this block, so its handle is freed before the
        // executable statement is made; ordering by type, then number, lists the inputs first in
        // declared order.
        fb::Statement meta(
            att, tr->handle(),
            QStringLiteral("SELECT RDB$PARAMETER_NAME, RDB$PARAMETER_TYPE FROM RDB$PROCEDURE_PARAMETERS "
                           "WHERE RDB$PROCEDURE_NAME = :NOMBRE "
                           "ORDER BY RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER"));
        meta.setParam(QStringLiteral("NOMBRE"), proc);
        meta.open();
        while (meta.fetch()) {
            // System table names are space-padded, hence the trim; type 0 marks an input, any
            // other value an output.
            const QString n = meta.value(0).toString().trimmed();
            (meta.value(1).toInt() == 0 ? inputs : outputs) << n;
        }
    }
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + proc;
    // With no inputs the text is just "EXECUTE PROCEDURE P"; with inputs A and B it becomes
    // "EXECUTE PROCEDURE P :A, :B".
    if (!inputs.isEmpty()) {
        QStringList marks;
        for (const QString &n : inputs)
            marks << ':' + n;
        sql += QStringLiteral(" ") + marks.join(QStringLiteral(", "));
    }
    // Preparing into a local first means a failing prepare throws before st_ and the old parameter
    // lists are replaced.
    auto st = std::make_unique<fb::Statement>(att, tr->handle());
    st->prepare(sql);
    st_ = std::move(st);
    inputs_ = inputs;
    outputs_ = outputs;
    params_.ownerName = name();
    params_.assignNames(inputs + outputs);
    for (const QString &n : inputs)
        params_.paramByName(n).setParamType(ParamType::Input);
    for (const QString &n : outputs)
        params_.paramByName(n).setParamType(ParamType::Output);
    // Old connections are cut before connecting again, so repeated prepares do not stack handlers.
    disconnect(endingConn_);
    disconnect(disconnectConn_);
    disconnectConn_ = connect(database_, &Database::disconnecting, this, [this] { unprepare(); });
}

void StoredProc::unprepare() {
    st_.reset();
    disconnect(endingConn_);
    disconnect(disconnectConn_);
}

void StoredProc::execProc() {
    if (!prepared())
        prepare();
    // Inputs are bound by name from params() on every call, so values set after prepare() are
    // used.
    for (const QString &n : inputs_)
        st_->setParam(n, params_.paramByName(n).value());
    st_->execute();
    for (const QString &n : outputs_) {
        // An output with no matching result column is set to a null QVariant rather than keeping
        // its previous value.
        const int c = st_->columnIndex(n);
        params_.paramByName(n).setValue(c >= 0 ? st_->value(c) : QVariant());
    }
}

} // namespace data
