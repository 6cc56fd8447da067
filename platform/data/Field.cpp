/*
 * A field holds a column's description and display settings but never its value: value(),
 * oldValue() and setValue() go through the owning dataset's fieldValue(), fieldOldValue() and
 * storeFieldValue(), so every read follows whatever record the dataset has made active. convert()
 * turns an incoming variant into the storage form of the field's type, raising DataError on text
 * it cannot parse. The as* getters reinterpret the stored variant. plainText() builds text with
 * the Formatting helpers, and displayText(), text() and setText() let the OnGetText and OnSetText
 * handlers take over. Setters that change a view's layout emit the dataset's layoutChanged signal.
 */
#include "platform/data/Field.h"

#include "platform/data/DataError.h"
#include "platform/data/DataSet.h"
#include "platform/data/Formatting.h"

#include <QDate>

#include <cmath>

namespace data {

// dataSet may be null: such a field reads as null and throws on setValue(). index_ stays -1 until
// the dataset assigns it.
Field::Field(DataSet *dataSet, const QString &fieldName, FieldType type, int size, FieldKind kind)
    : dataSet_(dataSet), fieldName_(fieldName), type_(type), kind_(kind), size_(size) {}

Field::~Field() = default;

// Emits layoutChanged on every call, even when the label is unchanged, so views re-read their
// headers.
void Field::setDisplayLabel(const QString &label) {
    displayLabel_ = label;
    if (dataSet_)
        emit dataSet_->layoutChanged();
}

// An explicit width (anything >= 0) wins over the type default of -1. A String field with size 40
// gives 40, and one with size 0 gives 20.
int Field::displayWidth() const {
    if (displayWidth_ >= 0)
        return displayWidth_;
    switch (type_) {
    case FieldType::String:
        return size_ > 0 ? size_ : 20;
    case FieldType::SmallInt:
        return 6;
    case FieldType::Integer:
        return 11;
    case FieldType::LargeInt:
        return 15;
    case FieldType::Float:
        return 10;
    case FieldType::Boolean:
        return 5;
    case FieldType::Date:
    case FieldType::Time:
        return 10;
    case FieldType::DateTime:
        return 18;
    default:
        return 10;
    }
}

void Field::setDisplayWidth(int width) {
    displayWidth_ = width;
    if (dataSet_)
        emit dataSet_->layoutChanged();
}

// An unchanged value returns early, so repeated calls emit no layout signal.
void Field::setVisible(bool visible) {
    if (visible_ == visible)
        return;
    visible_ = visible;
    if (dataSet_)
        emit dataSet_->layoutChanged();
}

// Only stores the format. The next plainText(true) call uses it.
void Field::setDisplayFormat(const QString &format) {
    if (displayFormat_ == format)
        return;
    displayFormat_ = format;
}

bool Field::isNumeric() const {
    return type_ == FieldType::SmallInt || type_ == FieldType::Integer || type_ == FieldType::LargeInt ||
           type_ == FieldType::Float;
}

// setAlignment() sets alignmentSet_ and overrides this default. Without it, the four numeric types
// align right and all other types align left.
Qt::Alignment Field::alignment() const {
    if (alignmentSet_)
        return alignment_;
    return isNumeric() ? Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)
                       : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QVariant Field::value() const {
    return dataSet_ ? dataSet_->fieldValue(*this) : QVariant();
}
QVariant Field::oldValue() const {
    return dataSet_ ? dataSet_->fieldOldValue(*this) : QVariant();
}

// A detached field throws DataError. Otherwise the dataset does the storing.
void Field::setValue(const QVariant &value) {
    if (!dataSet_)
        raiseDataError(QStringLiteral("Field '%1' has no dataset").arg(fieldName_));
    dataSet_->storeFieldValue(*this, value);
}

bool Field::isNull() const {
    return value().isNull();
}

// Null or invalid input yields null for every type. Integer example: text " 42 " becomes 42, "4x"
// raises DataError, a double 2.5 rounds half away from zero to 3 (and -2.5 to -3), and true
// becomes 1.
QVariant Field::convert(const QVariant &v) const {
    if (!v.isValid() || v.isNull())
        return QVariant();
    const bool isText = v.typeId() == QMetaType::QString;
    switch (type_) {
    case FieldType::String:
    case FieldType::Memo:
        // A double given to a text field is written by floatToStr (15 significant digits, locale
        // decimal point).
        if (v.typeId() == QMetaType::Double)
            return floatToStr(v.toDouble());
        return v.toString();
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        if (isText) {
            const QString s = v.toString().trimmed();
            // Blank text gives null instead of an error, so clearing an editor empties a numeric
            // field.
            if (s.isEmpty())
                return QVariant();
            bool ok = false;
            const qlonglong n = s.toLongLong(&ok);
            if (!ok)
                raiseDataError(QStringLiteral("'%1' is not a valid integer value").arg(s));
            return n;
        }
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return qlonglong(std::llround(v.toDouble()));
        if (v.typeId() == QMetaType::Bool)
            return qlonglong(v.toBool() ? 1 : 0);
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok)
            raiseDataError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return n;
    }
    case FieldType::Float: {
        if (isText) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            bool ok = false;
            // strToFloat takes a comma as the decimal mark, so "2,5" becomes 2.5.
            const double d = strToFloat(s, &ok);
            if (!ok)
                raiseDataError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
            return d;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            raiseDataError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return d;
    }
    case FieldType::Boolean:
        if (isText) {
            const QString s = v.toString().trimmed().toLower();
            if (s.isEmpty())
                return QVariant();
            // The text is trimmed and lowercased first. Only the listed words give true; any other
            // non-empty text gives false and raises no error.
            return s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("s") ||
                   s == QLatin1String("si") || s == QLatin1String("sí");
        }
        return v.toBool();
    case FieldType::Date:
    case FieldType::DateTime: {
        // Date and DateTime are both stored as QDateTime. A plain QDate is given the time 00:00.
        if (v.typeId() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        if (isText) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            bool ok = false;
            QDateTime dt = strToDateTime(s, &ok);
            if (!ok)
                raiseDataError(QStringLiteral("'%1' is not a valid date and time").arg(s));
            return dt;
        }
        QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            raiseDataError(QStringLiteral("'%1' is not a valid date and time").arg(v.toString()));
        return dt;
    }
    case FieldType::Time:
        // A QDateTime keeps only its time. Text is tried with seconds first, then without, so
        // "9:05" parses as 09:05:00.
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().time();
        if (isText) {
            QTime t = QTime::fromString(v.toString().trimmed(), QStringLiteral("H:mm:ss"));
            if (!t.isValid())
                t = QTime::fromString(v.toString().trimmed(), QStringLiteral("H:mm"));
            if (!t.isValid())
                raiseDataError(QStringLiteral("'%1' is not a valid time").arg(v.toString()));
            return t;
        }
        return v.toTime();
    case FieldType::Blob:
        return v.toByteArray();
    case FieldType::Unknown:
        return v;
    }
    return v;
}

// Null gives an empty string. Date types use plainText(false), which ignores the edit format and
// yields the fixed date, time or combined form.
QString Field::asString() const {
    const QVariant v = value();
    if (v.isNull())
        return QString();
    switch (type_) {
    case FieldType::Float:
        return floatToStr(v.toDouble());
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time:
        return plainText(false);
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

// String and Memo fields keep the text as typed, blanks included. Other types turn blank text into
// null and hand the raw text to setValue() for conversion.
void Field::setAsString(const QString &text) {
    if (type_ == FieldType::String || type_ == FieldType::Memo)
        setValue(text);
    else
        setValue(text.trimmed().isEmpty() ? QVariant() : QVariant(text));
}

// Doubles are rounded half away from zero. Blank text gives 0 without an error, and so does null,
// through QVariant::toInt.
int Field::asInteger() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::Double)
        return int(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        if (!ok && !v.toString().trimmed().isEmpty())
            raiseDataError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return n;
    }
    return v.toInt();
}

qlonglong Field::asLargeInt() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::Double)
        return std::llround(v.toDouble());
    return v.toLongLong();
}

// Stored text is parsed by strToFloat. Blank text gives 0.0 without an error.
double Field::asFloat() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = strToFloat(v.toString(), &ok);
        if (!ok && !v.toString().trimmed().isEmpty())
            raiseDataError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return d;
    }
    return v.toDouble();
}

// A Date becomes midnight of that day. A Time is put on the fixed date 1899-12-30, so time-only
// values can go through the date formatters.
QDateTime Field::asDateTime() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}

// For stored text, only "true", "1" and "s" (case and blanks ignored) count as true.
bool Field::asBoolean() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("s");
    }
    return v.toBool();
}

// Integer types with a format go through formatFloat, e.g. "#,##0" on 1234567 gives "1,234,567"
// where the locale groups with commas. Dates use the display format only when displayText is true.
// Otherwise a Date shows as dd/MM/yyyy, a Time as HH:mm:ss, and a DateTime in the "c" form, which
// leaves out a 00:00:00 time.
QString Field::plainText(bool displayText) const {
    const QVariant v = value();
    if (v.isNull())
        return QString();
    switch (type_) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        const QString &fmt = displayText ? displayFormat_ : editFormat_;
        if (!fmt.isEmpty())
            return formatFloat(fmt, v.toDouble());
        return QString::number(v.toLongLong());
    }
    case FieldType::Float: {
        const QString &fmt = displayText ? displayFormat_ : editFormat_;
        return fmt.isEmpty() ? floatToStr(v.toDouble()) : formatFloat(fmt, v.toDouble());
    }
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: {
        const QDateTime dt = asDateTime();
        if (displayText && !displayFormat_.isEmpty())
            return formatDateTime(displayFormat_, dt);
        if (type_ == FieldType::Date)
            return dt.date().toString(shortDateFormat());
        if (type_ == FieldType::Time)
            return dt.time().toString(longTimeFormat());
        return formatDateTime(QString(), dt);
    }
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return v.toString();
    }
}

// The handler receives the default text already built and may overwrite it. The const_cast exists
// because the handler takes a non-const Field.
QString Field::displayText() const {
    QString t = plainText(true);
    if (OnGetText)
        OnGetText(const_cast<Field &>(*this), t, true);
    return t;
}

QString Field::text() const {
    QString t = plainText(false);
    if (OnGetText)
        OnGetText(const_cast<Field &>(*this), t, false);
    return t;
}

// A set OnSetText handler replaces the conversion entirely and must store the value itself.
void Field::setText(const QString &text) {
    if (OnSetText)
        OnSetText(*this, text);
    else
        setAsString(text);
}

} // namespace data
