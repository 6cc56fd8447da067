/*
 * Converts between Windows-1252 bytes and QString, one character per byte. A 32-entry table covers
 * only bytes 0x80 to 0x9F. Every other byte maps to the code point of the same value, and encoding
 * searches the table backwards.
 */
#include "platform/ui/Windows1252.h"

namespace ui {

namespace {
// 0x80 .. 0x9F; 0 marks the undefined bytes (kept as U+0080 + n).
constexpr char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QString fromWindows1252(const QByteArray &bytes) {
    QString text;
    // Sizing the string to the byte count first lets the loop write each character in place by
    // index.
    text.resize(bytes.size());
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // For example, 0x41 gives U+0041 and 0xE9 gives U+00E9 through the else branch. A byte in
        // 0x80..0x9F whose table entry is zero also takes that branch and keeps its own value.
        if (b >= 0x80 && b < 0xA0 && high[b - 0x80] != 0)
            out[i] = QChar(high[b - 0x80]);
        else
            out[i] = QChar(static_cast<char16_t>(b));
    }
    return text;
}

QByteArray toWindows1252(const QString &text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // ASCII and U+00A0..U+00FF are single bytes of the same value.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(static_cast<char>(u));
            continue;
        }
        char out = '?';
        // A character in U+0080..U+009F whose table entry is zero goes back to its own byte. This
        // is what makes decode followed by encode byte-for-byte.
        if (u >= 0x80 && u < 0xA0 && high[u - 0x80] == 0) {
            out = static_cast<char>(u);
        } else {
            // Otherwise a linear search of the 32 entries finds the byte; no match leaves '?'.
            for (int i = 0; i < 32; ++i) {
                if (high[i] == u) {
                    out = static_cast<char>(0x80 + i);
                    break;
                }
            }
        }
        bytes.append(out);
    }
    return bytes;
}

} // namespace ui
