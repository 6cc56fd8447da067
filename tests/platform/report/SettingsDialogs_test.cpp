/*
 * Checks that the three report settings dialogs hand back what they were given or what the user
 * chose. PrintOptionsDialog starts from a PrinterSettings and returns it unchanged until a combo
 * box changes. PageSetupDialog returns its PageSetup. ExportSettingsDialog stores its values in
 * the global ExportSettings::current() when accepted.
 */
#include "QtTestApplication.h"
#include "platform/report/ExportSettings.h"
#include "platform/report/ExportSettingsDialog.h"
#include "platform/report/PageSetupDialog.h"
#include "platform/report/PrintOptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace report;

TEST(SettingsDialogs, PrintOptionsGiveBackTheChosenSettings) {
    PrinterSettings in;
    in.copies = 3;
    in.bin = PaperBin::Lower;
    in.firstPage = 2;
    PrintOptionsDialog dialog(in);
    EXPECT_EQ(dialog.windowTitle(), "Opciones de impresión");
    EXPECT_TRUE(dialog.settings() == in) << "unchanged settings come back as they went in";
    auto combos = dialog.findChildren<QComboBox *>();
    // The dialog has three combo boxes, and the second one is the paper tray. Its item indexes
    // follow the PaperBin values, so setting index PaperBin::Auto selects the automatic tray.
    ASSERT_EQ(combos.size(), 3);
    EXPECT_EQ(combos[1]->currentText(), "Bandeja 2");
    combos[1]->setCurrentIndex(static_cast<int>(PaperBin::Auto));
    EXPECT_EQ(combos[1]->currentText(), "Selección Automática");
    EXPECT_EQ(dialog.settings().bin, PaperBin::Auto);
    // There is one tray caption for each PaperBin value from 0 up to PaperBin::Last.
    EXPECT_EQ(PrintOptionsDialog::binCaptions().size(), static_cast<int>(PaperBin::Last) + 1);
}

TEST(SettingsDialogs, PageSetupAndExportOptionsKeepWhatIsAccepted) {
    PageSetup setup;
    setup.paper = "Letter";
    setup.landscape = true;
    setup.leftMargin = 15;
    PageSetupDialog page(setup);
    EXPECT_TRUE(page.setup() == setup);

    ExportSettingsDialog exportDialog;
    EXPECT_EQ(exportDialog.windowTitle(), "Opciones de Exportación");
    exportDialog.findChildren<QSpinBox *>().at(1)->setValue(55); // JPEG quality
    // The first check box is the text page-break option.
    exportDialog.findChildren<QCheckBox *>().at(0)->setChecked(false);
    // accept() writes into the process-wide ExportSettings::current(), so the new values remain
    // for any later test in the same run.
    exportDialog.accept();
    EXPECT_EQ(ExportSettings::current().jpegQuality, 55);
    EXPECT_FALSE(ExportSettings::current().textPageBreaks);
}
