/*
 * Converts between numbers, dates and text using format strings. formatFloat picks a positive,
 * negative or zero section of the format, formatSection reads its placeholders, and decimalDigits
 * rounds on the decimal digit string rather than on the binary double. formatDateTime walks its
 * pattern in runs of one letter, and the state it keeps between runs decides whether "m" means
 * month or minute. floatToStr, strToFloat and strToDateTime handle unformatted text. The date and
 * time patterns are fixed at dd/MM/yyyy and HH:mm:ss; the locale supplies only separators, day and
 * month names and am/pm text.
 */
#include "platform/data/Formatting.h"

#include <QStringList>

#include <cmath>
#include <cstdio>

namespace data {

namespace {

// Splits at ';' only outside single or double quotes. Quote characters stay in each section for
// formatSection to read, e.g. "0;'a;b'" gives "0" and "'a;b'".
QStringList splitSections(const QString &format) {
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// Decimal digits of |value| to 15 significant digits, rounded half away from
// zero at `decimals` places: integer and fraction digit strings.
void decimalDigits(double value, int decimals, QString &intPart, QString &fracPart) {
    char buf[64];
    // Example with 1234.5678 and 2 decimals: the digits are 123456780000000 and point is 4, so
    // keep is 6. The 7 at position 6 rounds 123456 up to 123457, giving "1234" and "57".
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    QString s = QString::fromLatin1(buf);
    const int e = s.indexOf('e');
    QString digits = s.left(e).remove('.');
    int point = s.mid(e + 1).toInt() + 1; // digits before the decimal point
    // Zero would print with exponent +00, so a single "0" with one integer digit is set directly.
    if (std::fabs(value) == 0.0) {
        digits = QStringLiteral("0");
        point = 1;
    }
    // Put the digits on a common frame: leading zeros when point <= 0.
    if (point <= 0) {
        // Example with 0.05 and 1 decimal: point is -1, so two zeros are prepended and the digits
        // become 00500000000000000 with point 1. The kept "00" rounds up to "01", giving "0" and
        // "1".
        digits = QString(1 - point, '0') + digits;
        point = 1;
    }
    const int keep = point + decimals;
    if (keep < digits.size()) {
        const bool up = digits.at(keep) >= '5';
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0) {
                if (digits[i] == '9') {
                    digits[i] = '0';
                    --i;
                } else {
                    digits[i] = QChar(digits[i].unicode() + 1);
                    break;
                }
            }
            // A carry out of the first digit adds a digit in front. For 9.995 with 2 decimals, 999
            // becomes 000, then 1000 with point 2, giving "10" and "00".
            if (i < 0) {
                digits.prepend('1');
                ++point;
            }
        }
    }
    while (digits.size() < point + decimals)
        digits += '0';
    intPart = digits.left(point);
    fracPart = digits.mid(point, decimals);
    int lead = 0;
    // Leading zeros are stripped but at least one digit is kept, so zero gives "0".
    while (lead < intPart.size() - 1 && intPart[lead] == '0')
        ++lead;
    intPart = intPart.mid(lead);
}

// For "#,##0.00", ',' sets thousands, the '0' gives minInt 1, and ".00" gives maxDec 2 and minDec
// 2. On 1234.5 with a comma group separator the result is "1,234.50".
QString formatSection(const QString &section, double value, bool withSign, const QLocale &locale) {
    // Literal text before and after the placeholders; the placeholders region.
    QString prefix, suffix;
    int minInt = 0, minDec = 0, maxDec = 0;
    bool thousands = false, inDecimals = false, seenPlaceholder = false, afterRegion = false;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        QString &lit = seenPlaceholder ? suffix : prefix;
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                lit += c;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            if (seenPlaceholder)
                afterRegion = true;
            continue;
        }
        const bool placeholder = (c == '0' || c == '#');
        // '.' or ',' counts only after a placeholder. The exception is a leading '.' followed by 0
        // or #, so ".00" starts the decimals. After the region has ended, even 0 and # are literal
        // suffix text.
        if (!afterRegion && (placeholder || ((c == '.' || c == ',') && seenPlaceholder) ||
                             (c == '.' && !seenPlaceholder && i + 1 < section.size() &&
                              (section[i + 1] == '0' || section[i + 1] == '#')))) {
            seenPlaceholder = seenPlaceholder || placeholder || c == '.';
            if (c == '.') {
                inDecimals = true;
            } else if (c == ',') {
                thousands = true;
            } else if (inDecimals) {
                ++maxDec;
                if (c == '0')
                    minDec = maxDec;
            } else if (c == '0') {
                ++minInt;
            }
            continue;
        }
        // The first literal after the placeholders closes the region, so placeholders written
        // later fall into the suffix.
        if (seenPlaceholder)
            afterRegion = true;
        (seenPlaceholder ? suffix : prefix) += c;
    }
    // A section without placeholders prints as plain text, e.g. a zero section "-".
    if (!seenPlaceholder)
        return prefix;
    QString intPart, frac;
    decimalDigits(value, maxDec, intPart, frac);
    // Trailing zeros beyond the '0' placeholders are dropped: "0.##" on 2.5 yields "2.5", not
    // "2.50".
    while (frac.size() > minDec && frac.endsWith('0'))
        frac.chop(1);
    // With no '0' before the point, a zero integer part disappears: "#.##" on 0.5 yields ".5".
    if (intPart == QLatin1String("0") && minInt == 0)
        intPart.clear();
    while (intPart.size() < minInt)
        intPart.prepend('0');
    if (thousands && intPart.size() > 3) {
        const QString sep = locale.groupSeparator();
        QString grouped;
        int n = 0;
        for (int i = intPart.size() - 1; i >= 0; --i) {
            grouped.prepend(intPart[i]);
            if (++n % 3 == 0 && i > 0)
                grouped.prepend(sep);
        }
        intPart = grouped;
    }
    QString number = intPart;
    if (!frac.isEmpty())
        number += locale.decimalPoint() + frac;
    // The sign uses the rounded digits, so -0.001 with "0.00" prints "0.00", not "-0.00".
    bool zero = true;
    for (QChar c : intPart + frac)
        if (c.isDigit() && c != '0')
            zero = false;
    const QString sign = (withSign && value < 0 && !zero) ? QStringLiteral("-") : QString();
    return prefix + sign + number + suffix;
}

// rightJustified does not truncate, so only shorter numbers get leading zeros: 5 becomes "05" and
// 123 stays "123".
QString pad(int v, int width) {
    return QString::number(v).rightJustified(width, '0');
}

} // namespace

// %.15g writes 0.1 as "0.1" and 1e20 as "1e+20". The '.' is then swapped for the locale's decimal
// point.
QString floatToStr(double value, const QLocale &locale) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    QString s = QString::fromLatin1(buf);
    s.replace('.', locale.decimalPoint());
    return s;
}

// A negative value uses a non-empty second section, given the magnitude and no sign. An exact zero
// uses a non-empty third section. Everything else uses the first section, which adds '-' itself.
QString formatFloat(const QString &format, double value, const QLocale &locale) {
    if (format.isEmpty())
        return floatToStr(value, locale);
    const QStringList sections = splitSections(format);
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatSection(sections[1], -value, false, locale);
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(sections[2], value, false, locale);
    return formatSection(sections[0], value, true, locale);
}

QString shortDateFormat() {
    return QStringLiteral("dd/MM/yyyy");
}
QString longTimeFormat() {
    return QStringLiteral("HH:mm:ss");
}

// An empty format means "c". The ampm flag is worked out over the whole pattern in advance, so "h"
// before an am/pm token already gives 12-hour values.
QString formatDateTime(const QString &format, const QDateTime &value, const QLocale &locale) {
    const QString fmt = format.isEmpty() ? QStringLiteral("c") : format;
    const QDate d = value.date();
    const QTime t = value.time();
    const bool ampm = fmt.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                      fmt.contains(QLatin1String("a/p"), Qt::CaseInsensitive) ||
                      fmt.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
    QString out;
    bool lastWasHour = false;
    for (int i = 0; i < fmt.size();) {
        const QChar c = fmt[i];
        const QChar lc = c.toLower();
        int n = 1;
        // n counts how many times the same letter repeats (case ignored); e.g. "dddd" is one run
        // with n = 4.
        while (i + n < fmt.size() && fmt[i + n].toLower() == lc)
            ++n;
        // Quoted text is copied without its quotes. An unclosed quote copies the rest of the
        // format.
        if (c == '"' || c == '\'') {
            int j = fmt.indexOf(c, i + 1);
            if (j < 0)
                j = fmt.size();
            out += fmt.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        // The tokens are matched case-insensitively; "am/pm" and "a/p" always output lowercase
        // text. An 'a' matching no token is copied as is.
        if (lc == 'a') {
            if (fmt.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
                out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
                i += 5;
            } else if (fmt.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
                out += t.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
                i += 3;
            } else if (fmt.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
                out += t.hour() < 12 ? locale.amText() : locale.pmText();
                i += 4;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        switch (lc.unicode()) {
        // Time is appended only when it is not midnight.
        case 'c':
            out += d.toString(shortDateFormat());
            if (t != QTime(0, 0))
                out += ' ' + t.toString(longTimeFormat());
            break;
        case 'd':
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += pad(d.day(), 2);
            else if (n == 3)
                out += locale.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4)
                out += locale.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else if (n == 5)
                out += d.toString(shortDateFormat());
            else
                out += locale.toString(d, QLocale::LongFormat);
            break;
        case 'm':
            // 'm' or 'mm' right after an hour means minutes, because ':' and '/' do not reset
            // lastWasHour. In "dd/mm/yyyy hh:mm" the first "mm" is the month and the second is
            // minutes.
            if (lastWasHour && n <= 2)
                out += n == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            else if (n == 1)
                out += QString::number(d.month());
            else if (n == 2)
                out += pad(d.month(), 2);
            else if (n == 3)
                out += locale.monthName(d.month(), QLocale::ShortFormat);
            else
                out += locale.monthName(d.month(), QLocale::LongFormat);
            break;
        case 'y':
            // One or two y's give the year modulo 100 as two digits; three or more give four
            // digits.
            out += n <= 2 ? pad(d.year() % 100, 2) : pad(d.year(), 4);
            break;
        case 'h': {
            int h = t.hour();
            // In 12-hour mode, hours 0 and 12 both print as 12.
            if (ampm) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += n == 1 ? QString::number(h) : pad(h, 2);
            break;
        }
        case 'n':
            out += n == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            break;
        case 's':
            out += n == 1 ? QString::number(t.second()) : pad(t.second(), 2);
            break;
        case 'z':
            out += n >= 3 ? pad(t.msec(), 3) : QString::number(t.msec());
            break;
        case 't':
            out += t.toString(n == 1 ? QStringLiteral("HH:mm") : longTimeFormat());
            break;
        case '/':
            out += QString(n, '/');
            break;
        case ':':
            out += QString(n, ':');
            break;
        default:
            out += fmt.mid(i, n);
            break;
        }
        if (lc == 'h')
            lastWasHour = true;
        else if (lc == 'm' || lc == 'n' || lc == 's' || lc == 'd' || lc == 'y')
            lastWasHour = false;
        i += n;
    }
    return out;
}

// When text has both '.' and ',', the locale group separator is removed; every remaining ',' then
// becomes '.' for C-locale parsing. With '.' as group separator, "1.234,5" gives 1234.5.
double strToFloat(const QString &text, bool *ok, const QLocale &locale) {
    QString s = text.trimmed();
    const QString group = locale.groupSeparator();
    const QString dec = locale.decimalPoint();
    if (s.contains('.') && s.contains(','))
        s.remove(group);
    s.replace(',', '.');
    bool good = false;
    // Empty text leaves good false, so ok reports failure and 0.0 is returned.
    const double v = s.isEmpty() ? 0.0 : QLocale::c().toDouble(s, &good);
    if (ok)
        *ok = good;
    Q_UNUSED(dec);
    return good ? v : 0.0;
}

// The formats are tried in order and the first valid parse wins, so the day-first forms take
// priority over ISO.
QDateTime strToDateTime(const QString &text, bool *ok) {
    const QString s = text.trimmed();
    static const char *formats[] = {"dd/MM/yyyy HH:mm:ss",
                                    "dd/MM/yyyy H:mm:ss",
                                    "dd/MM/yyyy HH:mm",
                                    "dd/MM/yyyy H:mm",
                                    "d/M/yyyy H:mm:ss",
                                    "d/M/yyyy H:mm",
                                    "dd/MM/yyyy",
                                    "d/M/yyyy",
                                    "dd/MM/yy",
                                    "d/M/yy",
                                    "yyyy-MM-dd HH:mm:ss",
                                    "yyyy-MM-dd"};
    for (const char *f : formats) {
        QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(f));
        if (dt.isValid()) {
            // A two-digit year parsed before 1950 is moved forward a century: "01/02/30" gives
            // 2030, while "01/02/75" stays 1975.
            if (QString::fromLatin1(f).contains(QLatin1String("yy")) &&
                !QString::fromLatin1(f).contains(QLatin1String("yyyy")) && dt.date().year() < 1950)
                dt = dt.addYears(100);
            if (ok)
                *ok = true;
            return dt;
        }
    }
    if (ok)
        *ok = false;
    return {};
}

} // namespace data
