#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace data {

// Number and date formatting with the original platform's format strings, so
// that formats written for it ("#,##0.00", "dd/mm/yy hh:nn") keep their meaning.
// The separators come from the locale (QLocale() by default: the program pins
// es_ES).

// FormatFloat: '0' digit, '#' optional digit, '.' decimal point, ',' thousands
// separator (anywhere in the integer part), "E+"/"E-" exponent, '...' or "..."
// literal text, up to three sections separated by ';' (positive;negative;zero).
// An empty format gives the general format (15 significant digits).
QString formatFloat(const QString &format, double value, const QLocale &locale = QLocale());

// FormatDateTime: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz
// am/pm ampm, "c" (short date + long time), "ddddd" (short date), "t"/"tt"
// (short/long time), '/' date separator, ':' time separator, quoted literals.
// "m" right after an "h" means minutes. An empty format is "c".
QString formatDateTime(const QString &format, const QDateTime &value, const QLocale &locale = QLocale());

// The short date format of the program ("dd/MM/yyyy" in Qt notation) and the
// long time format ("HH:mm:ss").
QString shortDateFormat();
QString longTimeFormat();

// Plain text of a double as the original's FloatToStr: 15 significant digits,
// locale decimal separator, no thousands separator.
QString floatToStr(double value, const QLocale &locale = QLocale());

// Parses a number typed by the user: accepts the locale's decimal separator and
// '.', ignores thousands separators. ok false when it is not a number.
double strToFloat(const QString &text, bool *ok, const QLocale &locale = QLocale());

// Parses a date/time typed in the short date format (optionally followed by a
// time); ok false when it cannot be read.
QDateTime strToDateTime(const QString &text, bool *ok);

} // namespace data
