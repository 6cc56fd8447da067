#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

namespace data {

class DataSet;

// Value types of a field (the subset a dialect-1 Firebird database produces,
// plus what the in-memory datasets use).
enum class FieldType {
    Unknown,
    String,   // CHAR/VARCHAR
    SmallInt, // 16-bit integer
    Integer,  // 32-bit integer
    LargeInt, // 64-bit integer
    Float,    // double (also scaled numerics)
    Boolean,
    Date,
    Time,
    DateTime, // dialect-1 DATE and TIMESTAMP
    Memo,     // text blob
    Blob      // binary blob
};

// Where a field's value comes from.
enum class FieldKind {
    Data,       // a column of the dataset's rows
    Calculated, // set by the dataset's OnCalcFields handler
    Lookup      // read from LookupDataSet by KeyFields
};

// One column of a dataset, owned by it (destroyed with it or by removeField()).
// A field always reads the dataset's active record: the current row, the edit
// buffer while editing, or the row being painted/calculated.
//
// Events are plain std::function members, as the original's handlers:
//   OnGetText(field, text, displayText): text starts as the field's own text;
//       displayText is true for display (grids, labels, reports), false for the
//       edit text.
//   OnSetText(field, text): replaces the default text-to-value conversion.
//   OnValidate(field): before a new value is stored; throw to refuse it.
//   OnChange(field): after a new value is stored.
// Exceptions thrown by handlers propagate to the caller.
class Field : public QObject {
    Q_OBJECT
public:
    Field(DataSet *dataSet, const QString &fieldName, FieldType type, int size = 0,
          FieldKind kind = FieldKind::Data);
    ~Field() override;

    DataSet *dataSet() const { return dataSet_; }
    const QString &fieldName() const { return fieldName_; }
    FieldType dataType() const { return type_; }
    FieldKind fieldKind() const { return kind_; }
    bool isCalculated() const { return kind_ == FieldKind::Calculated; }
    bool isLookup() const { return kind_ == FieldKind::Lookup; }
    // Index of the value inside a record (set by the dataset).
    int index() const { return index_; }
    // Created by the code (survives reopening and SQL changes) or made by the
    // dataset from its result columns.
    bool isPersistent() const { return persistent_; }
    void setPersistent(bool p) { persistent_ = p; }

    // Characters for strings, 0 otherwise.
    int size() const { return size_; }
    void setSize(int size) { size_ = size; }
    // CHAR column (the server pads it with blanks; the layer trims them).
    bool fixedChar() const { return fixedChar_; }
    void setFixedChar(bool f) { fixedChar_ = f; }
    // Decimal places of a scaled numeric column (0 otherwise).
    int scale() const { return scale_; }
    void setScale(int s) { scale_ = s; }

    // Qualified source column "ALIAS.COLUMN" (empty for expressions).
    const QString &origin() const { return origin_; }
    void setOrigin(const QString &origin) { origin_ = origin; }
    // The label: DisplayLabel when set, else the field name.
    QString displayLabel() const { return displayLabel_.isEmpty() ? fieldName_ : displayLabel_; }
    void setDisplayLabel(const QString &label);
    // Width in characters (size for strings, a type default otherwise).
    int displayWidth() const;
    void setDisplayWidth(int width);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool required() const { return required_; }
    void setRequired(bool required) { required_ = required; }
    // Display format (FormatFloat / FormatDateTime strings) and edit format.
    const QString &displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString &format);
    const QString &editFormat() const { return editFormat_; }
    void setEditFormat(const QString &format) { editFormat_ = format; }
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment a) {
        alignment_ = a;
        alignmentSet_ = true;
    }

    // Lookup fields: KeyFields of this dataset (';'-separated) matched with
    // LookupKeyFields of LookupDataSet; the value is LookupResultField there.
    QPointer<DataSet> LookupDataSet;
    QString KeyFields;
    QString LookupKeyFields;
    QString LookupResultField;

    // Value of the active record. Null is an invalid QVariant.
    QVariant value() const;
    // Value before the current edit (the row as read), null while inserting.
    QVariant oldValue() const;
    // Stores a value in the active record: the dataset must be editing
    // (calculated fields: while calculating). Converts to the field's type.
    void setValue(const QVariant &value);
    bool isNull() const;
    void clear() { setValue(QVariant()); }

    QString asString() const;
    void setAsString(const QString &text);
    int asInteger() const;
    void setAsInteger(int v) { setValue(v); }
    qlonglong asLargeInt() const;
    double asFloat() const;
    void setAsFloat(double v) { setValue(v); }
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime &v) { setValue(v); }
    bool asBoolean() const;
    void setAsBoolean(bool v) { setValue(v); }

    // Text for display (OnGetText with displayText true, else the default
    // text with the display format).
    QString displayText() const;
    // Text for editing (OnGetText with displayText false, else the default
    // text with the edit format).
    QString text() const;
    // Sets the value from text (OnSetText, else conversion from the text).
    void setText(const QString &text);
    // The field's own text without any handler: what the original's GetText
    // gives (display formats applied when displayText).
    QString plainText(bool displayText = true) const;

    // Checks that a value can be stored (type conversion), throwing DataError.
    QVariant convert(const QVariant &value) const;
    bool isNumeric() const;

    std::function<void(Field &, QString &text, bool displayText)> OnGetText;
    std::function<void(Field &, const QString &text)> OnSetText;
    std::function<void(Field &)> OnValidate;
    std::function<void(Field &)> OnChange;

private:
    friend class DataSet;
    DataSet *dataSet_;
    QString fieldName_;
    FieldType type_;
    FieldKind kind_;
    int index_ = -1;
    int size_ = 0;
    int scale_ = 0;
    bool fixedChar_ = false;
    bool persistent_ = true;
    QString origin_;
    QString displayLabel_;
    int displayWidth_ = -1;
    bool visible_ = true;
    bool readOnly_ = false;
    bool required_ = false;
    QString displayFormat_;
    QString editFormat_;
    Qt::Alignment alignment_;
    bool alignmentSet_ = false;
};

} // namespace data
