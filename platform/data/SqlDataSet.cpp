/*
 * Runs a SELECT through an fb::Statement and feeds its rows into the DataSet base. prepare builds
 * the statement, matches the result columns with fields, and hooks the end of the transaction and
 * the disconnect of the database to closing. internalOpen binds the parameters and opens the
 * cursor, fetchRows appends rows in chunks on demand, and internalRefresh reopens the cursor and
 * fetches up to the current record again. Changing the database, the transaction or the SQL closes
 * and unprepares first, so a prepared statement always matches the current settings. makeFields
 * fills fieldOfColumn_ and trimColumn_, and fetching reads both by result column.
 */
#include "platform/data/SqlDataSet.h"

#include "platform/data/DataError.h"
#include "platform/data/SqlOrigins.h"
#include "platform/fb/FbStatement.h"

namespace data {

namespace {

// Integer types with a negative scale are fixed-point values and become Float; for example, an
// Integer column with scale -2 gives a Float field. A blob with sub-type 1 becomes Memo; any other
// blob becomes Blob.
FieldType fieldTypeOf(const fb::ColumnInfo &c) {
    switch (c.type) {
    case fb::SqlType::Char:
    case fb::SqlType::VarChar:
        return FieldType::String;
    case fb::SqlType::SmallInt:
        return c.scale < 0 ? FieldType::Float : FieldType::SmallInt;
    case fb::SqlType::Integer:
        return c.scale < 0 ? FieldType::Float : FieldType::Integer;
    case fb::SqlType::BigInt:
        return c.scale < 0 ? FieldType::Float : FieldType::LargeInt;
    case fb::SqlType::Float:
    case fb::SqlType::Double:
        return FieldType::Float;
    case fb::SqlType::Timestamp:
        return FieldType::DateTime;
    case fb::SqlType::Date:
        return FieldType::Date;
    case fb::SqlType::Time:
        return FieldType::Time;
    case fb::SqlType::Blob:
        return c.subType == 1 ? FieldType::Memo : FieldType::Blob;
    case fb::SqlType::Boolean:
        return FieldType::Boolean;
    case fb::SqlType::Unknown:
        break;
    }
    return FieldType::Unknown;
}

QString outputName(const fb::ColumnInfo &c) {
    // The alias wins over the column name, so "SELECT A.X AS Y" gives the output name Y; fields
    // are matched by this name.
    return c.alias.isEmpty() ? c.name : c.alias;
}

} // namespace

SqlDataSet::SqlDataSet(QObject *parent) : DataSet(parent) {}

SqlDataSet::~SqlDataSet() {
    // No events while being destroyed: release the cursor and statement only.
    try {
        if (select_)
            select_->close();
    } catch (...) {
    }
    select_.reset();
}

void SqlDataSet::setDatabase(Database *db) {
    if (database_ == db)
        return;
    // The dataset is closed before unpreparing, so the open cursor ends before its statement is
    // released.
    close();
    unprepare();
    database_ = db;
}

Transaction *SqlDataSet::transaction() const {
    if (transaction_)
        return transaction_;
    return database_ ? database_->defaultTransaction() : nullptr;
}

void SqlDataSet::setTransaction(Transaction *tr) {
    if (transaction_ == tr)
        return;
    close();
    unprepare();
    transaction_ = tr;
}

void SqlDataSet::setSql(const QStringList &lines) {
    close();
    unprepare();
    sql_ = lines;
    // ownerName is refreshed here because the object's name may have changed since the last call.
    // assignNames keeps the values of parameters whose names stay in the new SQL.
    params_.ownerName = name();
    params_.assignNames(fb::parseParameters(sqlText()).names);
    sqlChanged();
}

void SqlDataSet::setSqlLine(int index, const QString &line) {
    QStringList lines = sql_;
    // The list is padded with empty lines so that any index works; for example, index 3 on a
    // one-line SQL gives four lines with the new text last.
    while (lines.size() <= index)
        lines << QString();
    lines[index] = line;
    setSql(lines);
}

Database &SqlDataSet::checkedDatabase() const {
    if (!database_)
        raiseDataError(QStringLiteral("Database not assigned"), name());
    return *database_;
}

Transaction &SqlDataSet::checkedTransaction() const {
    Transaction *t = transaction();
    if (!t)
        raiseDataError(QStringLiteral("Transaction not assigned"), name());
    // As the original components do, an inactive transaction is started.
    if (!t->inTransaction())
        t->startTransaction();
    return *t;
}

bool SqlDataSet::prepared() const {
    return select_ && select_->isPrepared();
}

void SqlDataSet::prepare() {
    if (prepared())
        return;
    if (sqlText().trimmed().isEmpty())
        raiseDataError(QStringLiteral("SQL statement is empty"), name());
    Database &db = checkedDatabase();
    Transaction &tr = checkedTransaction();
    auto st = std::make_unique<fb::Statement>(db.attachment(), tr.handle());
    st->prepare(sqlText());
    select_ = std::move(st);
    params_.ownerName = name();
    // Connections from an earlier prepare are dropped first, so hooks to a previous database or
    // transaction no longer fire.
    disconnect(endingConn_);
    disconnect(disconnectConn_);
    endingConn_ = connect(&tr, &Transaction::ending, this, [this] { close(); });
    // Unpreparing on disconnect is needed because the statement belongs to the database's
    // attachment and cannot outlive it.
    disconnectConn_ = connect(&db, &Database::disconnecting, this, [this] {
        close();
        unprepare();
    });
    // While the dataset is active its fields are left as they are; internalOpen matches them again
    // on the next open.
    if (!active())
        makeFields();
}

void SqlDataSet::unprepare() {
    if (select_) {
        try {
            select_->close();
        } catch (...) {
        }
        select_.reset();
    }
    disconnect(endingConn_);
    disconnect(disconnectConn_);
}

void SqlDataSet::makeFields() {
    const auto &cols = select_->columns();
    SqlOrigins origins(sqlText());
    // Made fields the new statement no longer returns go away.
    std::vector<Field *> stale;
    // Only fields the dataset made itself (not persistent, data kind) can be removed. A field
    // defined in code that has lost its column is reported as an error further down instead.
    for (int i = 0; i < fieldCount(); ++i) {
        Field *f = field(i);
        if (f->isPersistent() || f->fieldKind() != FieldKind::Data)
            continue;
        bool found = false;
        for (const auto &c : cols)
            found = found || outputName(c).compare(f->fieldName(), Qt::CaseInsensitive) == 0;
        if (!found)
            stale.push_back(f);
    }
    for (Field *f : stale)
        removeField(f);
    // Removing fields counts as a layout change, just as adding them does.
    bool added = !stale.empty();
    fieldOfColumn_.assign(cols.size(), -1);
    trimColumn_.assign(cols.size(), false);
    for (size_t c = 0; c < cols.size(); ++c) {
        const auto &col = cols[c];
        const QString out = outputName(col);
        Field *f = findField(out);
        if (!f) {
            f = &createField(
                out, fieldTypeOf(col),
                col.type == fb::SqlType::Char || col.type == fb::SqlType::VarChar ? col.charLength : 0,
                FieldKind::Data, false);
            // The server's negative scale becomes a positive field scale: -2 gives 2.
            f->setScale(col.scale < 0 ? -col.scale : 0);
            added = true;
        }
        if (f->fieldKind() != FieldKind::Data)
            continue;
        f->setFixedChar(col.type == fb::SqlType::Char);
        // A persistent field keeps an origin it already has; a field the dataset made always gets
        // its origin recomputed from the current SQL.
        if (f->origin().isEmpty() || !f->isPersistent())
            f->setOrigin(origins.origin(out, col.relation, col.name));
        trimColumn_[c] = col.type == fb::SqlType::Char;
        fieldOfColumn_[c] = f->index();
    }
    // Fields defined in code must have their column.
    for (int i = 0; i < fieldCount(); ++i) {
        Field *f = field(i);
        if (f->fieldKind() != FieldKind::Data)
            continue;
        // Every data field's index must appear in fieldOfColumn_; otherwise opening fails and
        // names the field.
        if (std::find(fieldOfColumn_.begin(), fieldOfColumn_.end(), f->index()) == fieldOfColumn_.end())
            raiseDataError(QStringLiteral("Field '%1' not found").arg(f->fieldName()), name());
    }
    if (added)
        emitLayoutChanged();
}

QVariant SqlDataSet::columnValue(int column) const {
    QVariant v = select_->value(column);
    if (trimColumn_[size_t(column)] && v.typeId() == QMetaType::QString) {
        QString s = v.toString();
        int n = s.size();
        // Only trailing blanks are cut, and only for CHAR columns holding a string; for example,
        // "AB  " becomes "AB", and leading blanks stay.
        while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
            --n;
        s.truncate(n);
        return s;
    }
    return v;
}

void SqlDataSet::bindParams(fb::Statement &st,
                            const std::function<bool(const QString &, QVariant &)> &extra) {
    for (const QString &n : st.paramNames()) {
        QVariant v;
        // The extra callback gets the first chance to supply a value by returning true. Otherwise
        // the value of the matching Param is used, and a name with neither stays null.
        if (extra && extra(n, v)) {
        } else if (Param *p = params_.findParam(n)) {
            v = p->value();
        }
        st.setParam(n, v);
    }
}

void SqlDataSet::internalOpen() {
    const bool wasPrepared = prepared();
    prepare();
    // prepare() returns early when the statement is already prepared, so the fields are matched
    // here; on a fresh prepare, prepare() has already matched them.
    if (wasPrepared)
        makeFields(); // fields may have been defined since the statement was prepared
    bindParams(*select_);
    select_->open();
}

void SqlDataSet::internalClose() {
    if (select_)
        select_->close();
}

// A negative count fetches every remaining row. Returns false once the cursor runs out or is not
// open. For example, count 50 with 20 rows left appends 20 rows and returns false.
bool SqlDataSet::fetchRows(int count) {
    if (!select_ || !select_->isOpen())
        return false;
    const int nFields = fieldCount();
    const int nCols = int(fieldOfColumn_.size());
    for (int n = 0; count < 0 || n < count; ++n) {
        if (!select_->fetch())
            return false;
        // The row has one slot per field; fields without a column stay null.
        std::vector<QVariant> values(static_cast<size_t>(nFields));
        for (int c = 0; c < nCols; ++c) {
            const int fi = fieldOfColumn_[size_t(c)];
            if (fi >= 0)
                values[size_t(fi)] = columnValue(c);
        }
        appendFetchedRow(std::move(values));
    }
    return true;
}

void SqlDataSet::internalRefresh() {
    // The current record number is kept so the same position can be shown again after rows are
    // reset.
    const int keep = recNo();
    select_->close();
    bindParams(*select_);
    select_->open();
    disableControls();
    resetRows();
    // At least the old record number of rows is fetched, or one chunk if that is larger; the loop
    // then keeps fetching chunks until the old position is reached or the rows run out.
    fetchMore(std::max(keep, bufferChunks()));
    while (rowCount() < keep && !allFetched())
        fetchMore(bufferChunks());
    enableControls();
    if (rowCount() > 0)
        setRecNo(std::min(std::max(keep, 1), rowCount()));
}

} // namespace data
