/*
 * Checks the symbology combo list and the barcode renderer. It confirms that the combo's entries
 * keep their captions and stored integer values. It confirms that every listed symbology draws
 * both a QImage and a decodable BMP from a valid sample code, and that different symbologies give
 * different pixels. It also confirms that unencodable codes raise a BarcodeError naming the
 * symbology and the reason. The two helpers supply one valid code per symbology and a coarse check
 * that a picture holds real bars on a background.
 */
#include "platform/barcode/BarcodeError.h"
#include "platform/barcode/BarcodeRenderer.h"

#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

using namespace barcode;

namespace {

// A code every symbology of the combo can draw.
QString sampleCode(Symbology s) {
    // Symbologies that share a valid input share one return. Any symbology without its own case
    // gets the default code, which mixes letters, digits and a hyphen.
    switch (s) {
    case Symbology::Ean8:
        return "1234567";
    case Symbology::Jan8:
        return "4912345";
    case Symbology::Ean13:
        return "841234567890";
    case Symbology::Jan13:
        return "491234567890";
    case Symbology::Isbn:
        return "9780306406157";
    case Symbology::Issn:
        return "0317-8471";
    case Symbology::Ismn:
        return "M-2306-7118-7";
    case Symbology::UpcA:
        return "03600029145";
    case Symbology::UpcE0:
        return "123456";
    case Symbology::UpcE1:
        return "123456";
    case Symbology::Itf:
    case Symbology::UpcShipping:
        return "1234567890123";
    case Symbology::PostNet:
        return "12345";
    case Symbology::Ean128:
        return "[01]98898765432106";
    case Symbology::Pzn:
        return "123456";
    // These symbologies all get the same ten-digit, digits-only code.
    case Symbology::Codabar:
    case Symbology::AbcCodabar:
    case Symbology::Msi:
    case Symbology::Datalogic25:
    case Symbology::Interleaved25:
    case Symbology::Opc:
    case Symbology::Invert25:
    case Symbology::Matrix25:
    case Symbology::Industrial25:
    case Symbology::Iata25:
    case Symbology::Code11:
        return "0102030405";
    default:
        return "A01-0203";
    }
}

// Samples every second row across the full width, so a 335x92 picture is checked on 46 rows. Grays
// from 64 to 192 count as neither dark nor light, so an all-mid-gray image fails.
bool hasBothColours(const QImage &image) {
    bool dark = false, light = false;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); ++x) {
            const int g = qGray(image.pixel(x, y));
            dark |= g < 64;
            light |= g > 192;
        }
    return dark && light;
}

} // namespace

// Screen order and stored value diverge at the end of the list: OPC sits at index 26 with value
// 27, while POSTNET sits at index 27 with value 26.
TEST(Symbology, ComboListsTheStoredValuesInScreenOrder) {
    const auto &items = comboItems();
    ASSERT_EQ(items.size(), 29);
    EXPECT_EQ(items.front().caption, "EAN 8");
    EXPECT_EQ(static_cast<int>(items.front().symbology), 0);
    EXPECT_EQ(items[26].caption, "OPC");
    EXPECT_EQ(static_cast<int>(items[26].symbology), 27);
    EXPECT_EQ(items[27].caption, "POSTNET");
    EXPECT_EQ(static_cast<int>(items[27].symbology), 26);
    EXPECT_EQ(items[28].caption, "EAN 128");
    EXPECT_EQ(static_cast<int>(items[28].symbology), 28);
    // Any duplicate stored value would collapse in the set and drop its size below 29.
    QSet<int> values;
    for (const auto &item : items)
        values.insert(static_cast<int>(item.symbology));
    EXPECT_EQ(values.size(), 29);
    // Values outside the stored range give an empty optional rather than a symbology.
    EXPECT_FALSE(symbologyFromValue(-1).has_value());
    EXPECT_FALSE(symbologyFromValue(32).has_value());
    EXPECT_EQ(symbologyFromValue(27), Symbology::Opc);
}

// The plain render has a fixed 335x92 size. The BMP is asked for 337x113 and must decode back at
// exactly that size.
TEST(BarcodeRenderer, EveryComboSymbologyDrawsAPictureAndAWindowsBitmap) {
    for (const auto &item : comboItems()) {
        SCOPED_TRACE(item.caption.toStdString());
        const QString code = sampleCode(item.symbology);
        QImage image;
        ASSERT_NO_THROW(image = BarcodeRenderer::render(item.symbology, code));
        EXPECT_EQ(image.size(), QSize(335, 92));
        EXPECT_TRUE(hasBothColours(image));

        const QByteArray bmp =
            BarcodeRenderer::renderBmp(item.symbology, code, {QSize(337, 113), true, true});
        // 54 bytes is the BMP file header plus the info header, so a larger array carries at least
        // some pixel data.
        ASSERT_GT(bmp.size(), 54);
        EXPECT_EQ(bmp.left(2), "BM");
        QImage back;
        ASSERT_TRUE(back.loadFromData(bmp, "BMP"));
        EXPECT_EQ(back.size(), QSize(337, 113));
    }
}

// Each pair renders identical input, so any difference comes from the symbology alone. EXPECT_NE
// compares the QImages themselves.
TEST(BarcodeRenderer, DifferentSymbologiesDrawDifferentBars) {
    const QImage opc = BarcodeRenderer::render(Symbology::Opc, "12345");
    const QImage postnet = BarcodeRenderer::render(Symbology::PostNet, "12345");
    EXPECT_NE(opc, postnet);
    const QImage inverted = BarcodeRenderer::render(Symbology::Invert25, "0102030405");
    const QImage plain = BarcodeRenderer::render(Symbology::Interleaved25, "0102030405");
    EXPECT_NE(inverted, plain);
}

// The reason is matched as a substring of what(). An empty reasonPart always matches, so those
// cases check only the name and the length.
TEST(BarcodeRenderer, CodesTheSymbologyCannotEncodeAreClearErrors) {
    struct Case {
        Symbology symbology;
        const char *code;
        const char *reasonPart;
    };
    const Case cases[] = {
        {Symbology::Ean13, "A01", "digits"},  {Symbology::Ean8, "123456789", "7 or 8"},
        {Symbology::UpcA, "123", "11 or 12"}, {Symbology::UpcE1, "0123456", "starting with 1"},
        {Symbology::PostNet, "12A45", ""},    {Symbology::Ean128, "no application identifier", ""},
        {Symbology::Code128, "", "no code"},  {Symbology::Coop25, "12345", "not available"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        try {
            BarcodeRenderer::render(c.symbology, QString::fromUtf8(c.code));
            // Reached only when render returned normally; the loop then goes on to the next case.
            ADD_FAILURE() << "no error";
        } catch (const BarcodeError &e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(symbologyName(c.symbology).toStdString()), std::string::npos) << what;
            EXPECT_NE(what.find(c.reasonPart), std::string::npos) << what;
            // The message must be longer than the symbology name plus two characters, so a bare
            // name with a separator fails.
            EXPECT_GT(what.size(), symbologyName(c.symbology).size() + 2) << what;
        }
    }
}
