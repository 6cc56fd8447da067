#pragma once

#include <QByteArray>
#include <QString>

namespace ui {

// The Windows-1252 ("ANSI", Western European) code page of the program's
// text files. Decoding is total: the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of
// the same number, so decode followed by encode gives the same bytes back.
// Encoding writes '?' for a character the code page cannot hold.
QString fromWindows1252(const QByteArray &bytes);
QByteArray toWindows1252(const QString &text);

} // namespace ui
