/*
 * Checks ReportPrinter's static helpers. paperSource maps each PaperBin to the matching QPrinter
 * paper source. apply copies the copies and paper size from PrinterSettings onto a QPrinter.
 * printTo writes a page range of a prepared report and refuses an empty one. print fails with a
 * Spanish message when the machine has no printer. Printing goes to a PDF in a temporary
 * directory, and the external pdfinfo tool reports its page count.
 */
#include "QtTestApplication.h"
#include "ReportFixtures.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPrinter.h"

#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

TEST(ReportPrinter, TraysMapToThePrintersPaperSources) {
    EXPECT_EQ(ReportPrinter::paperSource(PaperBin::Lower), QPrinter::Lower);
    EXPECT_EQ(ReportPrinter::paperSource(PaperBin::Upper), QPrinter::Upper);
    EXPECT_EQ(ReportPrinter::paperSource(PaperBin::Manual), QPrinter::Manual);
    EXPECT_EQ(ReportPrinter::paperSource(PaperBin::Auto), QPrinter::Auto);
}

TEST(ReportPrinter, PrintsTheChosenPagesWithCopiesAndPaper) {
    auto data = fixtures::articles(120);
    ReportEngine engine(fixtures::listing());
    engine.setDataSources({data.get()});
    const PreparedReport report = engine.prepare();
    QTemporaryDir dir;
    // A PDF-format printer writes to a file, so the test needs no real printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("impreso.pdf"));
    PrinterSettings settings;
    settings.copies = 2;
    settings.bin = PaperBin::Lower;
    settings.paperSize = "A5";
    // apply receives the report's own page size in millimetres along with the settings. Here the
    // settings' "A5" must win, giving a 148 mm wide page and a copy count of 2.
    ReportPrinter::apply(printer, settings, report.pageSizeMm);
    EXPECT_EQ(printer.copyCount(), 2);
    EXPECT_NEAR(printer.pageLayout().fullRect(QPageLayout::Millimeter).width(), 148, 1);
    // The range 2 to 3 is inclusive: pdfinfo must report exactly 2 pages out of the report's
    // three.
    ReportPrinter::printTo(printer, report, 2, 3);
    QProcess info;
    info.start("pdfinfo", {dir.filePath("impreso.pdf")});
    ASSERT_TRUE(info.waitForFinished());
    EXPECT_TRUE(
        QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+2\\b")));
    // A default PreparedReport has no pages, and printing it throws ReportError.
    EXPECT_THROW(ReportPrinter::printTo(printer, PreparedReport{}), ReportError);
}

TEST(ReportPrinter, WithoutPrintersTheCallerGetsAClearError) {
    // Only meaningful on a machine without printers; elsewhere print would find one and not throw.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    // One empty page is enough to get past any check for an empty report and reach printer
    // selection.
    PreparedReport report;
    report.pages.resize(1);
    try {
        ReportPrinter::print(report, PrinterSettings{});
        FAIL();
    } catch (const ReportError &e) {
        EXPECT_TRUE(e.message().contains("No hay ninguna impresora")) << e.message().toStdString();
    }
}
