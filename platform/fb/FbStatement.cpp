/*
 * Wraps one prepared Firebird statement that binds parameters by name. prepare() rewrites :Name
 * markers as '?', prepares the text, makes CHAR inputs VARCHAR, checks the parameter count and
 * builds the column lookup. Values are kept once per distinct name; each execute() or open() maps
 * every '?' to its name's value, widens text fields when needed and writes the input buffer.
 * execute() runs without a cursor and leaves any singleton result as the current row, while open()
 * followed by fetch() walks a cursor. Impl is a Dependent registered with the attachment; its
 * overrides free server objects or drop pointers when the attachment or transaction goes.
 */
#include "platform/fb/FbStatement.h"

#include "platform/fb/FbAttachmentImpl.h"
#include "platform/fb/FbError.h"
#include "platform/fb/FbMessage.h"
#include "platform/fb/FbTransactionImpl.h"

#include <QHash>

using namespace Firebird;

namespace fb {

struct Statement::Impl final : detail::Dependent {
    Attachment *attachment = nullptr;
    Attachment::Impl *owner = nullptr;  // null once the attachment is gone
    Transaction *transaction = nullptr; // null once the transaction is gone
    QString sql;
    ParsedSql parsed;
    detail::Status status;
    IStatement *statement = nullptr;
    IResultSet *cursor = nullptr;
    // The isc_info_sql_stmt_* code reported by the server, or 0 while unprepared; kind() and
    // execute() branch on it.
    unsigned type = 0;
    detail::Message input;
    detail::Message output;
    // For ":X = :Y OR :x" the distinct names are X and Y, and this holds 0, 1, 0, because names
    // match case-insensitively.
    std::vector<int> positionName; // distinct-name index at each '?'
    std::vector<QVariant> values;  // per distinct name
    std::vector<ColumnInfo> columns;
    QHash<QString, int> columnByName;
    bool hasRow = false;
    // -1 means there is no count: either nothing has been executed yet, or the statement kind
    // reports none.
    long long affected = -1;
    // Blobs of the current row, read once each.
    std::vector<QVariant> blobs;
    std::vector<bool> blobRead;

    // reset() frees the server objects first; an orphaned Impl has no owner and skips the removal.
    ~Impl() override {
        reset();
        if (owner)
            owner->remove(this);
    }

    // A successful close releases the cursor interface itself, so release() is called only when
    // close fails. Either way the pointer is dropped and no row remains.
    void closeCursor() noexcept {
        if (!cursor)
            return;
        cursor->close(&status);
        if (status.failed())
            cursor->release();
        cursor = nullptr;
        hasRow = false;
    }
    // Frees the prepared statement; prepare() is needed again.
    void reset() noexcept override {
        closeCursor();
        input.reset();
        output.reset();
        if (statement) {
            statement->free(&status);
            if (status.failed())
                statement->release();
            statement = nullptr;
        }
        hasRow = false;
    }
    // After this, att() throws, so the statement can no longer be prepared or executed.
    void orphan() noexcept override {
        reset();
        owner = nullptr;
    }
    // Only the cursor is closed when this statement's own transaction ends; the prepared statement
    // itself is kept.
    void transactionEnding(const void *t) noexcept override {
        if (transaction && transaction->impl() == t)
            closeCursor();
    }
    // Drops the pointer so that tra() and transaction() throw instead of touching a destroyed
    // object.
    void transactionGone(const void *t) noexcept override {
        if (transaction && transaction->impl() == t)
            transaction = nullptr;
    }
    IAttachment *att() const {
        if (!owner)
            throw Error(QStringLiteral("La conexión con la base de datos no está abierta"));
        return owner->live();
    }
    ITransaction *tra() {
        if (!transaction)
            throw Error(QStringLiteral("La transacción de la sentencia ya no existe"));
        return transaction->impl()->live(*transaction);
    }
    void requirePrepared() const {
        if (!statement)
            throw Error(QStringLiteral("La sentencia no está preparada"));
    }
    void fillInput();
    // Each new row starts with an empty blob cache; a false argument marks that there is no
    // current row.
    void newRow(bool row) {
        hasRow = row;
        blobRead.assign(columns.size(), false);
        blobs.assign(columns.size(), QVariant());
    }
};

// A null attachment impl leaves owner null, so att() throws from the start and the destructor
// removes nothing.
Statement::Statement(Attachment &attachment, Transaction &transaction) : d(std::make_unique<Impl>()) {
    d->attachment = &attachment;
    d->owner = attachment.impl();
    d->transaction = &transaction;
    if (d->owner)
        d->owner->add(d.get());
}

Statement::Statement(Attachment &attachment, Transaction &transaction, const QString &sql)
    : Statement(attachment, transaction) {
    prepare(sql);
}

Statement::~Statement() = default;

// Any previous preparation is dropped first. The statement pointer is stored before the checks so
// that reset() in the catch block frees it. A mismatch between the input count and the markers,
// for example SQL written with a bare '?' that the parser does not count, throws and leaves the
// statement unprepared.
void Statement::prepare(const QString &sql) {
    unprepare();
    d->sql = sql;
    d->parsed = parseParameters(sql);
    IAttachment *attachment = d->att();
    // att() already throws when there is no owner; this check covers a null returned by live().
    if (!attachment)
        throw Error(QStringLiteral("La conexión con la base de datos no está abierta"));
    ITransaction *transaction = d->tra();
    detail::Status &st = d->status;
    const QByteArray text = d->parsed.sql.toUtf8();
    IStatement *statement =
        attachment->prepare(&st, transaction, unsigned(text.size()), text.constData(),
                            unsigned(d->owner->params.dialect), IStatement::PREPARE_PREFETCH_METADATA);
    st.check();
    d->statement = statement;
    try {
        d->type = statement->getType(&st);
        st.check();
        d->input.assign(statement->getInputMetadata(&st), st);
        st.check();
        d->input.varyingInputs(st);
        if (d->input.count() != int(d->parsed.positions.size()))
            throw Error(QStringLiteral("La sentencia tiene %1 parámetros y se esperaban %2")
                            .arg(d->input.count())
                            .arg(d->parsed.positions.size()));
        IMessageMetadata *out = statement->getOutputMetadata(&st);
        st.check();
        d->output.assign(out, st);
        d->columns = d->output.describe(st);
    } catch (...) {
        d->reset();
        d->columns.clear();
        throw;
    }
    // Parsed positions are already upper-cased, so each one is found among the distinct names by
    // upper-case comparison.
    QStringList upperNames;
    for (const QString &name : d->parsed.names)
        upperNames << name.toUpper();
    d->positionName.clear();
    for (const QString &p : d->parsed.positions)
        d->positionName.push_back(int(upperNames.indexOf(p)));
    d->values.assign(size_t(d->parsed.names.size()), QVariant());
    d->columnByName.clear();
    // Inserting from the last column down lets the lowest index win when names repeat, so two
    // columns named ID resolve to 0. Aliases are inserted after names, so an alias takes
    // precedence over a column with the same name.
    for (int i = int(d->columns.size()) - 1; i >= 0; --i) {
        d->columnByName.insert(d->columns[size_t(i)].name.toUpper(), i);
    }
    for (int i = int(d->columns.size()) - 1; i >= 0; --i) {
        if (!d->columns[size_t(i)].alias.isEmpty())
            d->columnByName.insert(d->columns[size_t(i)].alias.toUpper(), i);
    }
    d->affected = -1;
}

void Statement::unprepare() {
    d->reset();
    d->columns.clear();
    d->columnByName.clear();
    d->positionName.clear();
    d->values.clear();
    d->parsed = ParsedSql();
    d->type = 0;
}

bool Statement::isPrepared() const {
    return d->statement != nullptr;
}
const QString &Statement::sql() const {
    return d->sql;
}

StatementKind Statement::kind() const {
    switch (d->type) {
    case isc_info_sql_stmt_select:
        return StatementKind::Select;
    case isc_info_sql_stmt_select_for_upd:
        return StatementKind::SelectForUpdate;
    case isc_info_sql_stmt_insert:
        return StatementKind::Insert;
    case isc_info_sql_stmt_update:
        return StatementKind::Update;
    case isc_info_sql_stmt_delete:
        return StatementKind::Delete;
    case isc_info_sql_stmt_ddl:
        return StatementKind::Ddl;
    case isc_info_sql_stmt_exec_procedure:
        return StatementKind::ExecProcedure;
    case isc_info_sql_stmt_start_trans:
        return StatementKind::StartTrans;
    case isc_info_sql_stmt_commit:
        return StatementKind::Commit;
    case isc_info_sql_stmt_rollback:
        return StatementKind::Rollback;
    case isc_info_sql_stmt_set_generator:
        return StatementKind::SetGenerator;
    case isc_info_sql_stmt_savepoint:
        return StatementKind::SavePoint;
    default:
        return StatementKind::Other;
    }
}

const QStringList &Statement::paramNames() const {
    return d->parsed.names;
}

// Case-insensitive linear search over the distinct names. The index is the one that setParam(int)
// and paramNames() use, not a '?' position.
int Statement::paramIndex(const QString &name) const {
    const QString upper = name.toUpper();
    for (int i = 0; i < d->parsed.names.size(); ++i)
        if (d->parsed.names[i].toUpper() == upper)
            return i;
    return -1;
}

void Statement::setParam(const QString &name, const QVariant &value) {
    const int index = paramIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("La sentencia no tiene el parámetro %1").arg(name));
    d->values[size_t(index)] = value;
}

// Indexes distinct names in order of first appearance.
void Statement::setParam(int index, const QVariant &value) {
    if (index < 0 || index >= int(d->values.size()))
        throw Error(QStringLiteral("Parámetro %1 fuera de rango").arg(index));
    d->values[size_t(index)] = value;
}

// An unknown name yields a null QVariant instead of throwing.
QVariant Statement::param(const QString &name) const {
    const int index = paramIndex(name);
    return index < 0 ? QVariant() : d->values[size_t(index)];
}

// Cleared values are written as NULL on the next execute() or open().
void Statement::clearParams() {
    for (QVariant &v : d->values)
        v = QVariant();
}

// Returns one entry per distinct name, taken from the first '?' that uses it and renamed to the
// name as first written. Without input metadata the entries stay default.
std::vector<ColumnInfo> Statement::paramInfo() const {
    std::vector<ColumnInfo> out(size_t(d->parsed.names.size()));
    if (!d->input.metadata())
        return out;
    const std::vector<ColumnInfo> all = d->input.describe(d->status);
    std::vector<bool> seen(out.size(), false);
    for (size_t p = 0; p < d->positionName.size() && p < all.size(); ++p) {
        const int n = d->positionName[p];
        if (n >= 0 && !seen[size_t(n)]) {
            out[size_t(n)] = all[p];
            out[size_t(n)].name = d->parsed.names[n];
            seen[size_t(n)] = true;
        }
    }
    return out;
}

// Needed byte sizes are computed and the input is widened before any write, because widening
// rebuilds the buffer and would discard written values. Errors that carry no server codes, such as
// conversion failures, are rethrown with the parameter's name in front; server errors pass through
// unchanged.
void Statement::Impl::fillInput() {
    if (input.count() == 0)
        return;
    std::vector<int> needed(size_t(input.count()), 0);
    for (int i = 0; i < input.count(); ++i) {
        const QVariant &v = values[size_t(positionName[size_t(i)])];
        if (input.field(i).type == SQL_VARYING && !v.isNull())
            needed[size_t(i)] = detail::textBytes(v);
    }
    input.widenTextFields(needed, status);
    IAttachment *a = att();
    ITransaction *t = tra();
    for (int i = 0; i < input.count(); ++i) {
        const int name = positionName[size_t(i)];
        try {
            input.write(i, values[size_t(name)], a, t, status);
        } catch (const Error &e) {
            if (!e.codes().empty())
                throw;
            throw Error(QStringLiteral("Parámetro %1: %2").arg(parsed.names[name], e.text()));
        }
    }
}

void Statement::execute() {
    d->requirePrepared();
    d->closeCursor();
    d->hasRow = false;
    d->affected = -1;
    d->fillInput();
    detail::Status &st = d->status;
    // Output metadata and buffer are passed only when the statement has columns, so a singleton
    // result such as procedure outputs lands in the buffer and becomes the current row.
    IMessageMetadata *out = d->output.count() ? d->output.metadata() : nullptr;
    d->statement->execute(&st, d->tra(), d->input.metadata(), d->input.count() ? d->input.buffer() : nullptr,
                          out, out ? d->output.buffer() : nullptr);
    st.check();
    d->newRow(out != nullptr);
    // Only DML and procedure calls report an affected count; other kinds keep -1.
    switch (d->type) {
    case isc_info_sql_stmt_insert:
    case isc_info_sql_stmt_update:
    case isc_info_sql_stmt_delete:
    case isc_info_sql_stmt_exec_procedure: {
        const ISC_UINT64 n = d->statement->getAffectedRecords(&st);
        st.check();
        d->affected = (long long)n;
        break;
    }
    default:
        break;
    }
}

// The cursor starts before the first row, and values stay empty until fetch() returns true.
void Statement::open() {
    d->requirePrepared();
    d->closeCursor();
    d->affected = -1;
    d->fillInput();
    detail::Status &st = d->status;
    IResultSet *cursor =
        d->statement->openCursor(&st, d->tra(), d->input.metadata(),
                                 d->input.count() ? d->input.buffer() : nullptr, d->output.metadata(), 0);
    st.check();
    d->cursor = cursor;
    d->hasRow = false;
}

// A failed fetch closes the cursor before rethrowing. Any result other than a row, including the
// end of data, closes the cursor, so isOpen() turns false after the last row.
bool Statement::fetch() {
    if (!d->cursor)
        throw Error(QStringLiteral("El cursor no está abierto"));
    detail::Status &st = d->status;
    const int rc = d->cursor->fetchNext(&st, d->output.buffer());
    if (st.failed()) {
        try {
            st.check();
        } catch (...) {
            d->closeCursor();
            throw;
        }
    }
    if (rc == IStatus::RESULT_OK) {
        d->newRow(true);
        return true;
    }
    d->closeCursor();
    return false;
}

void Statement::close() {
    d->closeCursor();
}
bool Statement::isOpen() const {
    return d->cursor != nullptr;
}
long long Statement::rowsAffected() const {
    return d->affected;
}

int Statement::columnCount() const {
    return int(d->columns.size());
}
const std::vector<ColumnInfo> &Statement::columns() const {
    return d->columns;
}

// Case-insensitive lookup in the map built by prepare(); returns -1 when no column or alias
// matches.
int Statement::columnIndex(const QString &aliasOrName) const {
    return d->columnByName.value(aliasOrName.toUpper(), -1);
}

namespace {
void checkColumn(int column, int count) {
    if (column < 0 || column >= count)
        throw Error(QStringLiteral("Columna %1 fuera de rango").arg(column));
}
} // namespace

// Reports true when there is no current row, as well as for NULL values.
bool Statement::isNull(int column) const {
    checkColumn(column, columnCount());
    return !d->hasRow || d->output.isNull(column);
}

// Non-blob columns are decoded on every call. A blob is read from the server once per row and
// cached, since each read opens and streams the whole blob; newRow() clears the cache.
QVariant Statement::value(int column) const {
    checkColumn(column, columnCount());
    if (!d->hasRow)
        return {};
    if (d->columns[size_t(column)].type != SqlType::Blob)
        return d->output.read(column, d->att(), d->tra(), d->status);
    if (!d->blobRead[size_t(column)]) {
        d->blobs[size_t(column)] = d->output.read(column, d->att(), d->tra(), d->status);
        d->blobRead[size_t(column)] = true;
    }
    return d->blobs[size_t(column)];
}

// Returns 0 when there is no row or the value is NULL; otherwise returns the unscaled integer from
// readInteger.
long long Statement::rawInteger(int column) const {
    checkColumn(column, columnCount());
    if (!d->hasRow || d->output.isNull(column))
        return 0;
    return d->output.readInteger(column);
}

Transaction &Statement::transaction() const {
    if (!d->transaction)
        throw Error(QStringLiteral("La transacción de la sentencia ya no existe"));
    return *d->transaction;
}
Attachment &Statement::attachment() const {
    return *d->attachment;
}

// Builds a one-shot statement, binds params by name (an unknown key throws) and executes it. The
// statement is destroyed on return, which frees what it prepared.
void executeImmediate(Attachment &attachment, Transaction &transaction, const QString &sql,
                      const QVariantMap &params) {
    Statement statement(attachment, transaction, sql);
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        statement.setParam(it.key(), it.value());
    statement.execute();
}

} // namespace fb
