#pragma once

#include "platform/barcode/Symbology.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace barcode {

struct RenderOptions {
    QSize size{335, 92};    // final picture size in pixels
    bool showText = true;   // human-readable text under the bars
    bool checkDigit = true; // add the optional check digit where the symbology has one
};

// Draws codes with zint: white background, black bars, stretched to the requested size.
class BarcodeRenderer {
public:
    // Throws BarcodeError with the renderer's reason when the code cannot be encoded.
    static QImage render(Symbology symbology, const QString &code, const RenderOptions &options = {});

    // The same picture as a Windows bitmap file (the bytes a picture blob keeps).
    static QByteArray renderBmp(Symbology symbology, const QString &code, const RenderOptions &options = {});

    // Any picture as Windows bitmap bytes (24 bits per pixel).
    static QByteArray toBmp(const QImage &image);
};

} // namespace barcode
