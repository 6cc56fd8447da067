/*
 * Turns a stored symbology and a code string into a picture with the zint library. makePlan checks
 * and reshapes the code for each symbology and picks the zint symbol type, the check-digit option
 * and the colours. render hands that plan to zint and redraws at a larger half-step scale when the
 * requested width allows. It then copies zint's RGB bitmap into a QImage and stretches it to the
 * exact size. Failures, from a bad code to a zint error, leave as BarcodeError prefixed with the
 * symbology's name.
 */
#include "platform/barcode/BarcodeRenderer.h"

#include "platform/barcode/BarcodeError.h"

#include <QBuffer>
#include <cmath>
#include <cstring>
#include <memory>
#include <zint.h>

namespace barcode {
namespace {

// Lets unique_ptr free the zint symbol with ZBarcode_Delete on every exit, including the throws
// from fail.
struct SymbolDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};
using SymbolPtr = std::unique_ptr<zint_symbol, SymbolDeleter>;

// What zint is asked to draw for one of our symbologies.
struct Plan {
    int zintSymbol = 0;
    QByteArray data;
    // Passed to zint's option_2; 1 asks for the symbology's optional check digit.
    int option2 = 0;
    // Draws white bars on black instead of zint's default colours.
    bool inverted = false;
};

bool allDigits(const QString &s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

[[noreturn]] void fail(Symbology symbology, const QString &why) {
    throw BarcodeError(QStringLiteral("%1: %2").arg(symbologyName(symbology), why).toStdString());
}

QString digitsOnly(Symbology symbology, const QString &code, const QString &removable) {
    QString s = code;
    // Removes every occurrence of each listed character: "978-84 1" with "- " gives "978841".
    for (QChar c : removable)
        s.remove(c);
    if (!allDigits(s))
        fail(symbology, QStringLiteral("the code must contain digits only (\"%1\")").arg(code));
    return s;
}

// EAN family: n digits with the check digit computed, or n + 1 digits carrying it.
void eanLength(Plan &plan, Symbology symbology, const QString &digits, int n) {
    // EAN-13 passes n = 12. Twelve digits go as BARCODE_EANX and zint adds the check digit;
    // thirteen go as BARCODE_EANX_CHK, whose last digit zint checks.
    if (digits.size() == n) {
        plan.zintSymbol = BARCODE_EANX;
    } else if (digits.size() == n + 1) {
        plan.zintSymbol = BARCODE_EANX_CHK;
    } else {
        fail(symbology,
             QStringLiteral("the code must have %1 or %2 digits (\"%3\")").arg(n).arg(n + 1).arg(digits));
    }
    plan.data = digits.toLatin1();
}

void upcE(Plan &plan, Symbology symbology, const QString &code, QChar numberSystem) {
    QString d = digitsOnly(symbology, code, QString());
    // Six digits get the number system prepended: "123456" with '0' becomes "0123456". An eighth
    // digit is the check digit and selects BARCODE_UPCE_CHK.
    if (d.size() == 6)
        d.prepend(numberSystem);
    if ((d.size() != 7 && d.size() != 8) || d.at(0) != numberSystem)
        fail(symbology, QStringLiteral("the code must have 6 digits, or 7 or 8 starting with %1 (\"%2\")")
                            .arg(numberSystem)
                            .arg(code));
    plan.zintSymbol = d.size() == 8 ? BARCODE_UPCE_CHK : BARCODE_UPCE;
    plan.data = d.toLatin1();
}

Plan makePlan(Symbology symbology, const QString &code, bool checkDigit) {
    Plan plan;
    // Default payload: the code as typed, in UTF-8. Symbologies whose case below does not set data
    // keep it.
    plan.data = code.toUtf8();
    const int optionalCheck = checkDigit ? 1 : 0;
    switch (symbology) {
    case Symbology::Ean8:
    case Symbology::Jan8:
        eanLength(plan, symbology, digitsOnly(symbology, code, QString()), 7);
        break;
    case Symbology::Ean13:
    case Symbology::Jan13:
        eanLength(plan, symbology, digitsOnly(symbology, code, QString()), 12);
        break;
    case Symbology::Codabar:
    case Symbology::AbcCodabar: {
        QString s = code.toUpper();
        const QString startStop = QStringLiteral("ABCD");
        // A code not starting with a start character A to D is wrapped in A and B: "12345" becomes
        // "A12345B".
        if (s.isEmpty() || !startStop.contains(s.front()))
            s = QLatin1Char('A') + s + QLatin1Char('B');
        plan.zintSymbol = BARCODE_CODABAR;
        plan.data = s.toLatin1();
        plan.option2 = optionalCheck;
        break;
    }
    case Symbology::Code39:
        plan.zintSymbol = BARCODE_CODE39;
        plan.option2 = optionalCheck;
        break;
    case Symbology::Code39Extended:
        plan.zintSymbol = BARCODE_EXCODE39;
        plan.option2 = optionalCheck;
        break;
    case Symbology::Code93:
    case Symbology::Code93Extended:
        plan.zintSymbol = BARCODE_CODE93;
        break;
    case Symbology::Code128:
        plan.zintSymbol = BARCODE_CODE128;
        break;
    case Symbology::Datalogic25:
        plan.zintSymbol = BARCODE_C25LOGIC;
        plan.option2 = optionalCheck;
        break;
    case Symbology::Interleaved25:
    case Symbology::Opc:
        plan.zintSymbol = BARCODE_C25INTER;
        plan.option2 = optionalCheck;
        break;
    case Symbology::Invert25:
        plan.zintSymbol = BARCODE_C25INTER;
        plan.option2 = optionalCheck;
        plan.inverted = true;
        break;
    case Symbology::Matrix25:
        plan.zintSymbol = BARCODE_C25STANDARD;
        plan.option2 = optionalCheck;
        break;
    case Symbology::Industrial25:
        plan.zintSymbol = BARCODE_C25IND;
        plan.option2 = optionalCheck;
        break;
    case Symbology::Iata25:
        plan.zintSymbol = BARCODE_C25IATA;
        plan.option2 = optionalCheck;
        break;
    case Symbology::Itf:
    case Symbology::UpcShipping:
        plan.zintSymbol = BARCODE_ITF14;
        break;
    case Symbology::Isbn:
        plan.zintSymbol = BARCODE_ISBNX;
        plan.data =
            digitsOnly(symbology, code.toUpper().remove(QLatin1Char('X')), QStringLiteral("- ")).toLatin1();
        if (code.toUpper().endsWith(QLatin1Char('X')))
            plan.data += 'X';
        break;
    case Symbology::Issn: {
        // An ISSN prints as EAN-13: 977, the seven ISSN digits without their check, 00.
        QString s = code.toUpper();
        s.remove(QLatin1Char('-'));
        s.remove(QLatin1Char(' '));
        // An eight-character ISSN ending in X has that check character dropped: "2049-363X"
        // becomes "2049363".
        if (s.size() == 8 && s.endsWith(QLatin1Char('X')))
            s.chop(1);
        const QString d = digitsOnly(symbology, s, QString());
        // Seven or eight digits are taken as an ISSN: "03178471" gives "977" + "0317847" + "00",
        // 12 digits for BARCODE_EANX. Other lengths go through as a ready EAN-13.
        if (d.size() == 7 || d.size() == 8)
            eanLength(plan, symbology, QStringLiteral("977") + d.left(7) + QStringLiteral("00"), 12);
        else
            eanLength(plan, symbology, d, 12);
        break;
    }
    case Symbology::Ismn: {
        // M-2306-7118-7 becomes 979-0-2306-7118-7.
        QString s = code.toUpper();
        if (s.startsWith(QLatin1Char('M')))
            s = QStringLiteral("9790") + s.mid(1);
        eanLength(plan, symbology, digitsOnly(symbology, s, QStringLiteral("- ")), 12);
        break;
    }
    case Symbology::UpcA: {
        const QString d = digitsOnly(symbology, code, QString());
        if (d.size() != 11 && d.size() != 12)
            fail(symbology, QStringLiteral("the code must have 11 or 12 digits (\"%1\")").arg(code));
        // Twelve digits include the check digit and use zint's checking variant; eleven let zint
        // compute it.
        plan.zintSymbol = d.size() == 12 ? BARCODE_UPCA_CHK : BARCODE_UPCA;
        plan.data = d.toLatin1();
        break;
    }
    case Symbology::UpcE0:
        upcE(plan, symbology, code, QLatin1Char('0'));
        break;
    case Symbology::UpcE1:
        upcE(plan, symbology, code, QLatin1Char('1'));
        break;
    case Symbology::Msi:
        plan.zintSymbol = BARCODE_MSI_PLESSEY;
        plan.option2 = optionalCheck;
        break;
    case Symbology::PostNet:
        plan.zintSymbol = BARCODE_POSTNET;
        break;
    case Symbology::Ean128:
        plan.zintSymbol = BARCODE_GS1_128;
        break;
    case Symbology::Code11:
        plan.zintSymbol = BARCODE_CODE11;
        break;
    case Symbology::Pzn:
        plan.zintSymbol = BARCODE_PZN;
        break;
    case Symbology::Coop25:
        // fail throws, so no plan is ever returned for Coop25.
        fail(symbology, QStringLiteral("this symbology is not available in the barcode renderer"));
    }
    // Catches an empty code for the symbologies that pass the text straight through.
    if (plan.data.isEmpty())
        fail(symbology, QStringLiteral("there is no code to encode"));
    return plan;
}

QImage bitmapToImage(const zint_symbol *symbol) {
    QImage image(symbol->bitmap_width, symbol->bitmap_height, QImage::Format_RGB888);
    // zint's bitmap uses 3 bytes per pixel with no row padding, while QImage rows are padded to 4
    // bytes, so rows are copied one by one. Width 101 gives 303 bytes per zint row against 304 in
    // the image.
    const int rowBytes = symbol->bitmap_width * 3;
    for (int y = 0; y < symbol->bitmap_height; ++y)
        std::memcpy(image.scanLine(y), symbol->bitmap + static_cast<qsizetype>(y) * rowBytes, rowBytes);
    return image;
}

} // namespace

QImage BarcodeRenderer::render(Symbology symbology, const QString &code, const RenderOptions &options) {
    // Checked before anything is drawn; the final scaling needs a positive size.
    if (options.size.width() <= 0 || options.size.height() <= 0)
        fail(symbology, QStringLiteral("the picture size must be positive"));
    const Plan plan = makePlan(symbology, code, options.checkDigit);

    SymbolPtr symbol(ZBarcode_Create());
    if (!symbol)
        throw BarcodeError("out of memory creating a barcode");
    symbol->symbology = plan.zintSymbol;
    symbol->option_2 = plan.option2;
    symbol->show_hrt = options.showText ? 1 : 0;
    // GS1-128 codes are parsed in GS1 mode, where application identifiers are written in square
    // brackets; every other code is taken as raw bytes.
    symbol->input_mode = plan.zintSymbol == BARCODE_GS1_128 ? GS1_MODE : DATA_MODE;
    if (plan.inverted) {
        std::strcpy(symbol->fgcolour, "ffffff");
        std::strcpy(symbol->bgcolour, "000000");
    }
    const int rc = ZBarcode_Encode_and_Buffer(symbol.get(),
                                              reinterpret_cast<const unsigned char *>(plan.data.constData()),
                                              static_cast<int>(plan.data.size()), 0);
    // Results below ZINT_ERROR are warnings, and the drawing is kept.
    if (rc >= ZINT_ERROR)
        fail(symbology, QString::fromLatin1(symbol->errtxt));

    // Draw again at the scale that comes nearest the requested width, so the
    // human-readable text stays legible once stretched.
    const double factor = static_cast<double>(options.size.width()) / std::max(1, symbol->bitmap_width);
    // Rounds the ratio down to a half step, with 1 as the floor. 335 pixels over a 95-pixel bitmap
    // is 3.53, and floor(7.05) / 2 gives 3.5.
    const float scale = static_cast<float>(std::max(1.0, std::floor(factor * 2.0) / 2.0));
    // At scale 1 the first bitmap is kept, so a bitmap already wider than requested is only shrunk
    // below.
    if (scale > 1.0f) {
        symbol->scale = scale;
        if (ZBarcode_Buffer(symbol.get(), 0) >= ZINT_ERROR)
            fail(symbology, QString::fromLatin1(symbol->errtxt));
    }
    QImage image = bitmapToImage(symbol.get());
    if (image.size() != options.size)
        image = image.scaled(options.size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Returned as 32-bit RGB; toBmp converts back to 24 bits for saving.
    return image.convertToFormat(QImage::Format_RGB32);
}

QByteArray BarcodeRenderer::renderBmp(Symbology symbology, const QString &code,
                                      const RenderOptions &options) {
    return toBmp(render(symbology, code, options));
}

QByteArray BarcodeRenderer::toBmp(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null picture and a failed save both raise BarcodeError. The RGB888 conversion makes the
    // bitmap 24 bits per pixel.
    if (image.isNull() || !image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        throw BarcodeError("the picture could not be written as a Windows bitmap");
    return bytes;
}

} // namespace barcode
