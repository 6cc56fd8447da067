/*
 * Drives ui::Printers through setInstalledForTesting, which supplies the printer list and an
 * optional system default. TearDown passes std::nullopt so the injected list does not carry over
 * into other tests. The tests cover case-insensitive name matching, the fallback from index -1 to
 * the default, range checks, and the error raised when the list is empty.
 */
#include "platform/ui/Printers.h"

#include <gtest/gtest.h>

namespace {

class PrintersTest : public ::testing::Test {
protected:
    void TearDown() override { ui::Printers::setInstalledForTesting(std::nullopt); }
};

TEST_F(PrintersTest, TheProgramsChoiceNeverTouchesTheSystemDefault) {
    ui::Printers::setInstalledForTesting(QStringList{"Oficina", "Almacen", "PDF"}, "Almacen");
    EXPECT_EQ(ui::Printers::defaultName(), QStringLiteral("Almacen"));
    EXPECT_EQ(ui::Printers::currentIndex(), 1);

    // Matching ignores case and returns the stored spelling. An unknown name returns false and
    // keeps the previous choice.
    EXPECT_TRUE(ui::Printers::setDefaultName("pdf"));
    EXPECT_EQ(ui::Printers::defaultName(), QStringLiteral("PDF"));
    EXPECT_EQ(ui::Printers::currentName(), QStringLiteral("PDF"));
    EXPECT_FALSE(ui::Printers::setDefaultName("Otra"));
    EXPECT_EQ(ui::Printers::defaultName(), QStringLiteral("PDF"));

    ui::Printers::setCurrentIndex(0);
    EXPECT_EQ(ui::Printers::currentName(), QStringLiteral("Oficina"));
    // Index -1 falls back to the default name. Index 3 is one past the last of three printers and
    // throws.
    ui::Printers::setCurrentIndex(-1);
    EXPECT_EQ(ui::Printers::currentName(), QStringLiteral("PDF"));
    EXPECT_THROW(ui::Printers::setCurrentIndex(3), std::out_of_range);
    EXPECT_EQ(ui::Printers::indexOf("oficina"), 0);
}

TEST_F(PrintersTest, WithoutADefaultTheFirstPrinterServes) {
    ui::Printers::setInstalledForTesting(QStringList{"Oficina", "Almacen"});
    EXPECT_EQ(ui::Printers::currentName(), QStringLiteral("Oficina"));
}

TEST_F(PrintersTest, NoPrinterSaysSoClearly) {
    ui::Printers::setInstalledForTesting(QStringList{});
    EXPECT_EQ(ui::Printers::currentIndex(), -1);
    EXPECT_TRUE(ui::Printers::defaultName().isEmpty());
    try {
        ui::Printers::current();
        FAIL() << "no error";
    } catch (const ui::NoPrinterError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), ui::Printers::noPrinterText());
        EXPECT_TRUE(ui::Printers::noPrinterText().startsWith("No hay ninguna impresora instalada"));
    }
}

} // namespace
