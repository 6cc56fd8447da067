#pragma once

#include <QByteArray>
#include <QImage>

namespace report {

// Writes a picture as a GIF89a file (256 colours, LZW compressed); Qt reads GIF but
// has no writer of its own.
class GifWriter {
public:
    static QByteArray encode(const QImage &image);
};

} // namespace report
