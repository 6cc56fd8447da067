#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace fb {

class Attachment;
class Transaction;

// Column types a dialect-1 database can return.
enum class SqlType {
    Char,     // CHAR(n): blank-padded text
    VarChar,  // VARCHAR(n)
    SmallInt, // 16-bit, possibly scaled (NUMERIC(4,s))
    Integer,  // 32-bit, possibly scaled (NUMERIC(9,s))
    BigInt,   // 64-bit, possibly scaled
    Float,
    Double,    // DOUBLE PRECISION and dialect-1 NUMERIC(>9,s)
    Timestamp, // dialect-1 DATE is a timestamp
    Date,      // SQL DATE (dialect 3 only, accepted for completeness)
    Time,
    Blob, // subType 1 = text, otherwise binary
    Boolean,
    Unknown
};

struct ColumnInfo {
    QString name;     // field name in its relation (or expression name)
    QString alias;    // name given in the select list
    QString relation; // table or view, empty for expressions
    QString owner;
    SqlType type = SqlType::Unknown;
    int subType = 0;    // blob subtype
    int length = 0;     // bytes in the message buffer (CHAR/VARCHAR: bytes, charset-dependent)
    int charLength = 0; // characters for text columns (length / bytes per char)
    int scale = 0;      // negative for scaled numerics (-2 = two decimals)
    bool nullable = true;
    int charset = 0;
};

// Statement kinds (as the server reports them).
enum class StatementKind {
    Select,
    SelectForUpdate,
    Insert,
    Update,
    Delete,
    Ddl,
    ExecProcedure,
    StartTrans,
    Commit,
    Rollback,
    SetGenerator,
    SavePoint,
    Other
};

// Result of splitting SQL with ":Name" parameters into positional form.
struct ParsedSql {
    QString sql;           // with '?' in place of each :Name
    QStringList positions; // upper-cased parameter name at each '?' position
    QStringList names;     // distinct names, first-seen order (original spelling)
};
// Recognises :Name outside string literals ('...' and "..."), quoted
// identifiers in dialect 3 terms are literals here, and comments (-- and /* */).
// Procedure and trigger definitions (CREATE / ALTER / RECREATE ...) take no
// parameters: their bodies use :variable for their own variables. In
// EXECUTE BLOCK only the header, before AS, takes parameters.
ParsedSql parseParameters(const QString &sql);

// A prepared statement with named parameters. Values go in and out as QVariant:
//   NULL                  -> invalid/null QVariant (isNull() true)
//   SMALLINT/INTEGER/BIGINT scale 0 -> qlonglong
//   scaled integers, FLOAT, DOUBLE  -> double
//   CHAR/VARCHAR          -> QString (CHAR blank-padded as the server returns it)
//   TIMESTAMP             -> QDateTime (local, no time zone); DATE -> QDate; TIME -> QTime
//   CHAR/VARCHAR CHARACTER SET OCTETS -> QByteArray
//   BLOB sub_type 1       -> QString; other blobs -> QByteArray (read once per row)
//   BOOLEAN               -> bool
// Inputs are converted to the parameter's described type; a string bound to a
// number is parsed with '.' as decimal separator; a value that does not fit is
// an error, never cut. prepare(), execute() and open() start the transaction
// when it is not active; its hard commit or rollback closes the cursor.
class Statement {
public:
    Statement(Attachment &attachment, Transaction &transaction);
    Statement(Attachment &attachment, Transaction &transaction, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void prepare(const QString &sql);
    void unprepare();
    bool isPrepared() const;
    const QString &sql() const;
    StatementKind kind() const;

    // Parameters, by name (case-insensitive) or by distinct-name index.
    const QStringList &paramNames() const;
    int paramIndex(const QString &name) const; // -1 if absent
    void setParam(const QString &name, const QVariant &value);
    void setParam(int index, const QVariant &value);
    QVariant param(const QString &name) const;
    void clearParams();                        // all to NULL
    std::vector<ColumnInfo> paramInfo() const; // one per distinct name

    // Runs a statement that returns no cursor. For EXECUTE PROCEDURE (and
    // INSERT ... RETURNING) the output row is then readable through value().
    void execute();
    // Opens a cursor for a SELECT (or a selectable procedure).
    void open();
    // Next row into the current buffer; false at the end (cursor then closed).
    bool fetch();
    void close(); // closes the cursor if open
    bool isOpen() const;
    // Rows changed by the last execute() (insert/update/delete), -1 unknown.
    long long rowsAffected() const;

    // Output columns (select list or procedure outputs).
    int columnCount() const;
    const std::vector<ColumnInfo> &columns() const;
    int columnIndex(const QString &aliasOrName) const; // case-insensitive, -1 if absent
    bool isNull(int column) const;
    QVariant value(int column) const;
    // Raw scaled integer value (and scale from columns()), for exact decimals;
    // a dialect-1 double NUMERIC gives its value in units of its scale.
    long long rawInteger(int column) const;

    Transaction &transaction() const;
    Attachment &attachment() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Convenience: runs one statement with parameters and no result.
void executeImmediate(Attachment &attachment, Transaction &transaction, const QString &sql,
                      const QVariantMap &params = {});

} // namespace fb
