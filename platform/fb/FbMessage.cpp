/*
 * Converts between QVariant values and the raw buffer of a Firebird message whose shape comes from
 * IMessageMetadata. assign() takes the metadata, and layout() copies each field's type, size,
 * scale, charset and offsets into fields_, then allocates a zeroed buffer with every field marked
 * NULL. read() and write() convert one field at a time at those offsets, opening or creating blobs
 * through the given attachment and transaction. rebuild() swaps in edited metadata and lays the
 * buffer out again, which discards values already written, so varyingInputs() and
 * widenTextFields() must run before write().
 */
#include "platform/fb/FbMessage.h"

#include "platform/fb/FbError.h"

#include <QDateTime>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Firebird;

namespace fb::detail {

namespace {

// Dates are stored as a day count from this day, so daysTo and addDays convert in both directions;
// the function-local static is built once, on first use.
const QDate &epoch() {
    static const QDate d(1858, 11, 17); // day 0 of ISC_DATE
    return d;
}

ISC_DATE encodeDate(const QDate &date) {
    return ISC_DATE(epoch().daysTo(date));
}
QDate decodeDate(ISC_DATE date) {
    return epoch().addDays(date);
}
// Time is kept in tenths of a millisecond since midnight: 00:00:01.500 is 1500 ms, stored as
// 15000. Decoding divides by 10, so the finer digit is dropped.
ISC_TIME encodeTime(const QTime &time) {
    return ISC_TIME(time.msecsSinceStartOfDay()) * 10;
}
QTime decodeTime(ISC_TIME time) {
    return QTime::fromMSecsSinceStartOfDay(int(time / 10));
}

// Fields sit at arbitrary offsets in a byte buffer, so values are copied with memcpy rather than
// read through a cast pointer, which avoids misaligned or aliasing access.
template <class T> T load(const unsigned char *p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T> void store(unsigned char *p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// Returns 10^n by repeated multiplication; any n of zero or below yields 1.
long long power10(int n) {
    long long p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// QChar counts as text alongside strings and byte arrays, so it goes through the text parsers
// below.
bool isText(const QVariant &v) {
    const int id = v.typeId();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

double toDouble(const QVariant &value) {
    if (isText(value)) {
        bool ok = false;
        const QString s = value.toString().trimmed();
        const double d = s.toDouble(&ok);
        if (!ok)
            throw Error(QStringLiteral("«%1» no es un número válido").arg(s));
        return d;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        throw Error(QStringLiteral("El valor no es un número"));
    return d;
}

// A value for an integer field of the given scale, as its raw integer.
long long toScaledInteger(const QVariant &value, int scale) {
    // Integer types are multiplied by 10^-scale after an overflow check, so 12 for scale -2
    // becomes 1200. For scale 0 or above p is 1 and the value passes unchanged. An unsigned 64-bit
    // value above the signed maximum skips this branch and is rejected by the bound on the double
    // path.
    const int decimals = -scale;
    const int id = value.typeId();
    if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt ||
        id == QMetaType::Short || id == QMetaType::UShort || id == QMetaType::Long || id == QMetaType::Bool ||
        (id == QMetaType::ULongLong &&
         value.toULongLong() <= (unsigned long long)std::numeric_limits<long long>::max())) {
        const long long v = value.toLongLong();
        const long long p = power10(decimals);
        if (decimals > 0 &&
            (v > std::numeric_limits<long long>::max() / p || v < std::numeric_limits<long long>::min() / p))
            throw Error(QStringLiteral("El número %1 está fuera de rango").arg(v));
        return v * p;
    }
    // Integer text at scale 0 is parsed exactly, so digits beyond double precision survive; text
    // such as "1.5" fails here and falls through to the rounding path below.
    if (isText(value) && decimals == 0) {
        bool ok = false;
        const QString s = value.toString().trimmed();
        const long long v = s.toLongLong(&ok);
        if (ok)
            return v;
    }
    // Everything else goes through double and rounds to nearest: "3.14" at scale -2 gives 314.0
    // and then 314, and "1.5" at scale 0 gives 2. NaN, infinities and values at or beyond the
    // bound are rejected before llround.
    const double d = toDouble(value) * double(power10(decimals));
    if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d <= -9.2233720368547758e18)
        throw Error(QStringLiteral("El número %1 está fuera de rango").arg(value.toString()));
    return std::llround(d);
}

// Narrows the scaled result to T's range: for a SMALLINT, 40000 at scale 0 throws, while 327.67 at
// scale -2 gives 32767 and passes.
template <class T> long long toRangedInteger(const QVariant &value, int scale) {
    const long long v = toScaledInteger(value, scale);
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
        throw Error(QStringLiteral("El número %1 está fuera de rango").arg(value.toString()));
    return v;
}

// Accepts a date-time, a date (taken at midnight) and a time (placed on the epoch day). Text is
// tried first as an ISO date-time with milliseconds and then as a bare ISO date at midnight. Any
// other type throws.
QDateTime toDateTime(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(epoch(), value.toTime());
    default:
        break;
    }
    if (isText(value)) {
        const QString s = value.toString().trimmed();
        QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(s, Qt::ISODate);
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
        }
        if (dt.isValid())
            return dt;
        throw Error(QStringLiteral("«%1» no es una fecha válida").arg(s));
    }
    throw Error(QStringLiteral("El valor no es una fecha"));
}

// Byte arrays pass unchanged. Doubles use 17 significant digits so the text reads back as the same
// double, and date-times get a fixed format with milliseconds. Everything else goes through
// QVariant::toString as UTF-8.
QByteArray toBytes(const QVariant &value) {
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    if (value.typeId() == QMetaType::Double)
        return QByteArray::number(value.toDouble(), 'g', 17);
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    return value.toString().toUtf8();
}

} // namespace

// Expects a type with the null flag already cleared, as layout() stores it; unmapped codes yield
// Unknown.
SqlType sqlTypeOf(unsigned type) {
    switch (type) {
    case SQL_TEXT:
        return SqlType::Char;
    case SQL_VARYING:
        return SqlType::VarChar;
    case SQL_SHORT:
        return SqlType::SmallInt;
    case SQL_LONG:
        return SqlType::Integer;
    case SQL_INT64:
        return SqlType::BigInt;
    case SQL_FLOAT:
        return SqlType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return SqlType::Double;
    case SQL_TIMESTAMP:
        return SqlType::Timestamp;
    case SQL_TYPE_DATE:
        return SqlType::Date;
    case SQL_TYPE_TIME:
        return SqlType::Time;
    case SQL_BLOB:
        return SqlType::Blob;
    case SQL_BOOLEAN:
        return SqlType::Boolean;
    default:
        return SqlType::Unknown;
    }
}

// Only the low byte of the charset id is examined. The result divides a text field's byte length
// into its character count, so a 40-byte UTF8 field holds 10 characters.
int bytesPerChar(unsigned charset) {
    switch (charset & 0xff) {
    case 3: // UNICODE_FSS
        return 3;
    case 4: // UTF8
        return 4;
    case 5:  // SJIS_0208
    case 6:  // EUCJ_0208
    case 44: // KSC_5601
    case 56: // BIG_5
    case 57: // GB_2312
    case 67: // GBK
    case 68: // CP943C
        return 2;
    case 69: // GB18030
        return 4;
    default:
        return 1;
    }
}

// Measures the same bytes write() will copy, with strings counted as UTF-8, so "é" takes 2.
// Statement uses this to decide whether widenTextFields must grow a field.
int textBytes(const QVariant &value) {
    if (value.typeId() == QMetaType::QByteArray)
        return int(value.toByteArray().size());
    if (value.typeId() == QMetaType::QString)
        return int(value.toString().toUtf8().size());
    return int(toBytes(value).size());
}

// Gives back the one metadata reference this object holds and empties the layout; metadata_ is
// nulled, so a second call releases nothing.
void Message::reset() {
    if (metadata_)
        metadata_->release();
    metadata_ = nullptr;
    fields_.clear();
    buffer_.clear();
}

// Any previous metadata is released before the new reference is taken. If layout() throws, the new
// metadata stays owned and is released by the next reset() or by the destructor.
void Message::assign(IMessageMetadata *metadata, Status &st) {
    reset();
    metadata_ = metadata;
    layout(st);
}

// Null metadata leaves an empty message with no fields and no buffer. For each field the null flag
// bit is masked off the type, and charLength is derived only for CHAR and VARCHAR. After the
// buffer is sized, every null indicator is set to -1, so a field that write() never touches goes
// to the server as NULL.
void Message::layout(Status &st) {
    fields_.clear();
    buffer_.clear();
    if (!metadata_)
        return;
    const unsigned n = metadata_->getCount(&st);
    st.check();
    fields_.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        FieldLayout &f = fields_[i];
        f.type = metadata_->getType(&st, i) & ~1u;
        f.subType = metadata_->getSubType(&st, i);
        f.length = metadata_->getLength(&st, i);
        f.scale = metadata_->getScale(&st, i);
        f.charset = metadata_->getCharSet(&st, i);
        f.offset = metadata_->getOffset(&st, i);
        f.nullOffset = metadata_->getNullOffset(&st, i);
        st.check();
        f.charLength =
            (f.type == SQL_TEXT || f.type == SQL_VARYING) ? int(f.length) / bytesPerChar(f.charset) : 0;
    }
    const unsigned size = metadata_->getMessageLength(&st);
    st.check();
    buffer_.assign(size, 0);
    for (const FieldLayout &f : fields_)
        store<short>(buffer_.data() + f.nullOffset, -1);
}

// Needs metadata_ whenever fields_ is non-empty, which layout() ensures. Names and aliases come
// from the server; sizes come from the cached layout.
std::vector<ColumnInfo> Message::describe(Status &st) const {
    std::vector<ColumnInfo> out;
    out.reserve(fields_.size());
    for (unsigned i = 0; i < fields_.size(); ++i) {
        const FieldLayout &f = fields_[i];
        ColumnInfo c;
        c.name = QString::fromUtf8(metadata_->getField(&st, i));
        c.alias = QString::fromUtf8(metadata_->getAlias(&st, i));
        c.relation = QString::fromUtf8(metadata_->getRelation(&st, i));
        c.owner = QString::fromUtf8(metadata_->getOwner(&st, i));
        c.nullable = metadata_->isNullable(&st, i);
        st.check();
        c.type = sqlTypeOf(f.type);
        c.subType = f.subType;
        c.length = int(f.length);
        c.charLength = f.charLength;
        c.scale = f.scale;
        c.charset = int(f.charset);
        out.push_back(std::move(c));
    }
    return out;
}

// A nonzero short at the field's null offset means NULL; write() stores either -1 or 0 there.
bool Message::isNull(int i) const {
    return load<short>(buffer_.data() + fields_[size_t(i)].nullOffset) != 0;
}

// Returns the raw integer without applying the scale, so NUMERIC(9,2) holding 12.34 gives 1234.
// For floating fields the scale is applied instead, so a double 12.34 with scale -2 also gives
// 1234. Booleans give 0 or 1; any other type throws.
long long Message::readInteger(int i) const {
    const FieldLayout &f = fields_[size_t(i)];
    const unsigned char *p = buffer_.data() + f.offset;
    switch (f.type) {
    case SQL_SHORT:
        return load<ISC_SHORT>(p);
    case SQL_LONG:
        return load<ISC_LONG>(p);
    case SQL_INT64:
        return load<ISC_INT64>(p);
    // Dialect-1 NUMERIC(p>9,s) is a double that keeps its scale: the raw
    // value is then the number in units of its last decimal.
    case SQL_FLOAT:
        return std::llround(double(load<float>(p)) * double(power10(std::max(0, -f.scale))));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return std::llround(load<double>(p) * double(power10(std::max(0, -f.scale))));
    case SQL_BOOLEAN:
        return load<FB_BOOLEAN>(p) ? 1 : 0;
    default:
        throw Error(QStringLiteral("La columna no es numérica"));
    }
}

// Returns a null QVariant for NULL fields and for types not handled below.
QVariant Message::read(int i, IAttachment *attachment, ITransaction *transaction, Status &st) const {
    if (isNull(i))
        return {};
    const FieldLayout &f = fields_[size_t(i)];
    const unsigned char *p = buffer_.data() + f.offset;
    switch (f.type) {
    case SQL_TEXT: {
        const char *text = reinterpret_cast<const char *>(p);
        if ((f.charset & 0xff) == 1) // OCTETS
            return QByteArray(text, qsizetype(f.length));
        QString s = QString::fromUtf8(text, qsizetype(f.length));
        // The buffer is padded to its byte width; keep the declared characters.
        if (s.size() > f.charLength) {
            // Only spaces beyond the declared length are dropped. A CHAR(3) UTF8 field holds 12
            // bytes, so "ab " decodes to 12 characters and loses 9 spaces, keeping its declared
            // trailing space.
            qsizetype end = s.size();
            while (end > f.charLength && s[end - 1] == QLatin1Char(' '))
                --end;
            s.truncate(end);
        }
        return s;
    }
    case SQL_VARYING: {
        // A VARCHAR is a 2-byte length followed by that many bytes; the rest of the field is
        // ignored.
        const unsigned short len = load<unsigned short>(p);
        const char *text = reinterpret_cast<const char *>(p + sizeof(unsigned short));
        if ((f.charset & 0xff) == 1)
            return QByteArray(text, len);
        return QString::fromUtf8(text, len);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        // Scaled integers come back as doubles, so raw 1234 with scale -2 reads as 12.34, while
        // scale 0 keeps an exact qlonglong.
        const long long raw = readInteger(i);
        if (f.scale == 0)
            return QVariant(qlonglong(raw));
        if (f.scale > 0)
            return QVariant(double(raw) * double(power10(f.scale)));
        return QVariant(double(raw) / double(power10(-f.scale)));
    }
    case SQL_FLOAT:
        return QVariant(double(load<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QVariant(load<double>(p));
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP ts = load<ISC_TIMESTAMP>(p);
        return QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
    }
    case SQL_TYPE_DATE:
        return decodeDate(load<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return decodeTime(load<ISC_TIME>(p));
    case SQL_BOOLEAN:
        return QVariant(load<FB_BOOLEAN>(p) != 0);
    case SQL_BLOB: {
        // The field holds only the blob id. The content is read in chunks of up to 65535 bytes
        // until the server reports no more data. Sub-type 1 is returned as UTF-8 text; any other
        // sub-type is returned as bytes.
        ISC_QUAD id = load<ISC_QUAD>(p);
        Ref<IBlob> blob(attachment->openBlob(&st, transaction, &id, 0, nullptr));
        st.check();
        QByteArray data;
        std::vector<char> chunk(65535);
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(&st, unsigned(chunk.size()), chunk.data(), &got);
            st.check();
            if (rc == IStatus::RESULT_NO_DATA)
                break;
            data.append(chunk.data(), got);
        }
        blob->close(&st);
        st.check();
        (void)blob.release(); // a successful close releases the interface
        if (f.subType == 1)
            return QString::fromUtf8(data);
        return data;
    }
    default:
        return {};
    }
}

void Message::write(int i, const QVariant &value, IAttachment *attachment, ITransaction *transaction,
                    Status &st) {
    // A null QVariant only sets the null indicator and leaves the field's bytes as they were.
    const FieldLayout &f = fields_[size_t(i)];
    unsigned char *p = buffer_.data() + f.offset;
    if (value.isNull()) {
        store<short>(buffer_.data() + f.nullOffset, -1);
        return;
    }
    switch (f.type) {
    case SQL_TEXT: {
        // CHAR values are padded with spaces to the full byte length; a value longer than that
        // throws rather than being cut.
        const QByteArray bytes = toBytes(value);
        if (unsigned(bytes.size()) > f.length)
            throw Error(
                QStringLiteral("El texto no cabe en el parámetro (%1 bytes como máximo)").arg(f.length));
        std::memset(p, ' ', f.length);
        std::memcpy(p, bytes.constData(), size_t(bytes.size()));
        break;
    }
    case SQL_VARYING: {
        const QByteArray bytes = toBytes(value);
        if (unsigned(bytes.size()) > f.length)
            throw Error(
                QStringLiteral("El texto no cabe en el parámetro (%1 bytes como máximo)").arg(f.length));
        // The length prefix is the byte count, not the character count, matching the byte limit
        // checked above.
        store<unsigned short>(p, static_cast<unsigned short>(bytes.size()));
        std::memcpy(p + sizeof(unsigned short), bytes.constData(), size_t(bytes.size()));
        break;
    }
    // SMALLINT and INTEGER are range-checked after scaling; BIGINT relies on the overflow checks
    // inside toScaledInteger.
    case SQL_SHORT:
        store<ISC_SHORT>(p, ISC_SHORT(toRangedInteger<ISC_SHORT>(value, f.scale)));
        break;
    case SQL_LONG:
        store<ISC_LONG>(p, ISC_LONG(toRangedInteger<ISC_LONG>(value, f.scale)));
        break;
    case SQL_INT64:
        store<ISC_INT64>(p, toScaledInteger(value, f.scale));
        break;
    case SQL_FLOAT:
        store<float>(p, float(toDouble(value)));
        break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        store<double>(p, toDouble(value));
        break;
    case SQL_TIMESTAMP: {
        const QDateTime dt = toDateTime(value);
        ISC_TIMESTAMP ts;
        ts.timestamp_date = encodeDate(dt.date());
        ts.timestamp_time = encodeTime(dt.time());
        store(p, ts);
        break;
    }
    case SQL_TYPE_DATE:
        store<ISC_DATE>(p, encodeDate(toDateTime(value).date()));
        break;
    // A QTime is taken as is; anything else goes through toDateTime and keeps only its time.
    case SQL_TYPE_TIME:
        store<ISC_TIME>(
            p, encodeTime(value.typeId() == QMetaType::QTime ? value.toTime() : toDateTime(value).time()));
        break;
    case SQL_BOOLEAN:
        // Uses QVariant::toBool, so any value converts without error.
        store<FB_BOOLEAN>(p, value.toBool() ? FB_TRUE : FB_FALSE);
        break;
    case SQL_BLOB: {
        // A new blob is created, filled in segments of at most 32768 bytes and closed, and only
        // its id goes into the field. Empty data yields an empty blob with no segments.
        const QByteArray data = toBytes(value);
        ISC_QUAD id{};
        Ref<IBlob> blob(attachment->createBlob(&st, transaction, &id, 0, nullptr));
        st.check();
        constexpr qsizetype segment = 32768;
        for (qsizetype pos = 0; pos < data.size(); pos += segment) {
            const qsizetype len = std::min(segment, data.size() - pos);
            blob->putSegment(&st, unsigned(len), data.constData() + pos);
            st.check();
        }
        blob->close(&st);
        st.check();
        (void)blob.release();
        store(p, id);
        break;
    }
    // An SQL_NULL parameter carries no data; only the indicator below is cleared.
    case SQL_NULL:
        break;
    default:
        throw Error(QStringLiteral("Tipo de parámetro no admitido (%1)").arg(f.type));
    }
    // The indicator is cleared only after the value is stored, so a conversion that throws leaves
    // it unchanged.
    store<short>(buffer_.data() + f.nullOffset, 0);
}

// The builder starts from the current metadata, change() edits one field at a time, and the status
// is checked after each edit. The new metadata replaces and releases the old one. layout() then
// rebuilds fields_ and a fresh buffer, so every value written earlier is lost.
template <class Change> void Message::rebuild(Status &st, Change change) {
    Ref<IMetadataBuilder> builder(metadata_->getBuilder(&st));
    st.check();
    for (unsigned i = 0; i < fields_.size(); ++i) {
        change(builder.get(), i);
        st.check();
    }
    IMessageMetadata *changed = builder->getMetadata(&st);
    st.check();
    metadata_->release();
    metadata_ = changed;
    layout(st);
}

// Does nothing when no field is CHAR. Each CHAR becomes VARCHAR with the null flag bit set in the
// type and its byte length kept, so write() can send shorter text without padding.
void Message::varyingInputs(Status &st) {
    if (!metadata_)
        return;
    bool any = false;
    for (const FieldLayout &f : fields_)
        any = any || f.type == SQL_TEXT;
    if (!any)
        return;
    rebuild(st, [&](IMetadataBuilder *builder, unsigned i) {
        if (fields_[i].type == SQL_TEXT)
            builder->setType(&st, i, SQL_VARYING | 1);
    });
}

// A field grows only when it is VARCHAR and its needed bytes exceed its current length; entries
// past the end of neededBytes are ignored. For a 40-byte VARCHAR and a 50-byte value, the length
// becomes 50. When no field grows, the metadata and buffer stay untouched and false is returned.
bool Message::widenTextFields(const std::vector<int> &neededBytes, Status &st) {
    auto wider = [&](unsigned i) {
        return i < neededBytes.size() && fields_[i].type == SQL_VARYING &&
               unsigned(neededBytes[i]) > fields_[i].length;
    };
    bool any = false;
    for (unsigned i = 0; i < fields_.size(); ++i)
        any = any || wider(i);
    if (!any)
        return false;
    const std::vector<FieldLayout> before = fields_;
    rebuild(st, [&](IMetadataBuilder *builder, unsigned i) {
        if (i < neededBytes.size() && before[i].type == SQL_VARYING &&
            unsigned(neededBytes[i]) > before[i].length)
            builder->setLength(&st, i, unsigned(neededBytes[i]));
    });
    return true;
}

} // namespace fb::detail
