/*
 * Exercises ReportPreview on prepared article listings. It covers the deferred pagesReady hook,
 * page navigation by toolbar actions and keys, and the zoom modes. It also checks the Spanish
 * tooltips, the hooks that decide print, save and e-mail, export by exact file extension, wheel
 * scrolling and the delayed fit timer. Each test prepares its report through the local listing()
 * helper, then hands it to setReport. Checks that depend on posted work first spin the event loop
 * with QTest::qWait.
 */
#include "QtTestApplication.h"
#include "ReportFixtures.h"
#include "platform/report/PageFile.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"

#include <QAction>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace report;

namespace {

// The data source is destroyed when this returns, so the preview works only from what prepare()
// put into the PreparedReport.
PreparedReport listing(int rows) {
    auto data = fixtures::articles(rows);
    ReportEngine engine(fixtures::listing());
    engine.setDataSources({data.get()});
    return engine.prepare();
}

// Samples every second pixel in both directions, a quarter of the image, and counts those whose
// gray level is under 100. A count of 2000 therefore stands for roughly 8000 dark pixels of text.
int darkPixels(const QImage &image) {
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 100;
    return dark;
}

} // namespace

TEST(ReportPreview, ShowsAReadablePageAndPagesThroughTheReport) {
    ReportPreview preview;
    int ready = 0;
    preview.hooks().pagesReady = [&] { ++ready; };
    preview.resize(900, 1100);
    preview.show();
    // Print stays disabled while no prepared report has been shown.
    EXPECT_FALSE(preview.action(ReportPreview::Button::Print)->isEnabled()) << "until the report is complete";
    preview.setReport(listing(120));
    // setReport only posts the notification; the 20 ms wait lets the event loop run it once, and
    // from then on Print is enabled and the title is the report's own.
    EXPECT_EQ(ready, 0) << "posted, not called from inside setReport";
    QTest::qWait(20);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(preview.action(ReportPreview::Button::Print)->isEnabled());
    EXPECT_EQ(preview.windowTitle(), "Listado de artículos");

    preview.zoomToWidth();
    const QImage shot = preview.grab().toImage();
    shot.save("/tmp/report-preview.png");
    EXPECT_GT(darkPixels(shot), 2000) << "the page's texts are drawn";

    // With 47 rows on the first page and 50 on later ones, 120 rows give three pages, numbered 0
    // to 2 by currentPage(); Prior starts disabled on page 0.
    EXPECT_FALSE(preview.action(ReportPreview::Button::Prior)->isEnabled());
    preview.action(ReportPreview::Button::Next)->trigger();
    EXPECT_EQ(preview.currentPage(), 1);
    preview.action(ReportPreview::Button::Last)->trigger();
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_FALSE(preview.action(ReportPreview::Button::Next)->isEnabled());
    preview.action(ReportPreview::Button::Prior)->trigger();
    EXPECT_EQ(preview.currentPage(), 1);
    preview.action(ReportPreview::Button::First)->trigger();
    EXPECT_EQ(preview.currentPage(), 0);

    // The keyboard follows the same rules as the buttons: PageDown and PageUp step one page, and
    // Ctrl+End jumps to the last.
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.currentPage(), 1);
    QTest::keyClick(&preview, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(preview.currentPage(), 2);
    QTest::keyClick(&preview, Qt::Key_PageUp);
    EXPECT_EQ(preview.currentPage(), 1);

    preview.zoomTo100();
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.0);
    // At this window size the whole page does not fit at 100%, so fitting it must shrink the zoom
    // below 1.
    preview.zoomToFit();
    EXPECT_LT(preview.zoom(), 1.0);
}

// Before any report is set, the window keeps its default caption, and every toolbar action carries
// a fixed Spanish tooltip.
TEST(ReportPreview, CaptionsAndHintsAreTheProgramsOwn) {
    ReportPreview preview;
    EXPECT_EQ(preview.windowTitle(), "Previsualización de la impresión");
    // Table of each toolbar action with its expected tooltip text.
    const std::pair<ReportPreview::Button, const char *> hints[] = {
        {ReportPreview::Button::ZoomFit, "Zoom para encuadre"},
        {ReportPreview::Button::Zoom100, "Zoom al 100%"},
        {ReportPreview::Button::ZoomWidth, "Zoom a pantalla Completa"},
        {ReportPreview::Button::First, "Primera página"},
        {ReportPreview::Button::Prior, "Página anterior"},
        {ReportPreview::Button::Next, "Página siguiente"},
        {ReportPreview::Button::Last, "Ultima página"},
        {ReportPreview::Button::PrintOptions, "Opciones de impresión"},
        {ReportPreview::Button::Print, "Imprimir"},
        {ReportPreview::Button::Save, "Guardar"},
        {ReportPreview::Button::Load, "Cargar"},
        {ReportPreview::Button::SendMail, "Enviar por e-mail"},
    };
    for (const auto &[button, hint] : hints)
        EXPECT_EQ(preview.action(button)->toolTip(), QString::fromUtf8(hint));
}

// Runs without showing the window; only the hooks decide the outcome of Print, Save and SendMail.
TEST(ReportPreview, HooksDecidePrintSaveAndSend) {
    ReportPreview preview;
    preview.setReport(listing(10));
    QStringList errors;
    preview.hooks().showError = [&](const QString &m) { errors << m; };

    bool asked = false;
    // A beforePrint hook returning false cancels the print, and showError must not be called for
    // it.
    preview.hooks().beforePrint = [&] {
        asked = true;
        return false;
    };
    preview.print();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(errors.isEmpty()) << "a refused print prints nothing and says nothing more";

    int saves = 0, mails = 0;
    // With no sendMail hook set, SendMail reports exactly one error through showError instead of
    // sending.
    preview.action(ReportPreview::Button::SendMail)->trigger();
    ASSERT_EQ(errors.size(), 1) << "no e-mail hand-off given";
    preview.hooks().save = [&] { ++saves; };
    preview.hooks().sendMail = [&] { ++mails; };
    preview.action(ReportPreview::Button::Save)->trigger();
    preview.action(ReportPreview::Button::SendMail)->trigger();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(mails, 1);
}

// exportToFile picks the format by an exact, case-sensitive extension: ".QRP" and ".pdf" are
// written and their path returned, while ".PDF" and ".qrp" return an empty string and leave no
// file.
TEST(ReportPreview, WritesToANameByItsExactExtension) {
    ReportPreview preview;
    preview.setReport(listing(10));
    QTemporaryDir dir;
    const QString qrp = dir.filePath("Stock.QRP");
    EXPECT_EQ(preview.exportToFile(qrp), qrp);
    // Ten rows fit on one page, so the saved page file holds a single page.
    EXPECT_EQ(PageFile::load(qrp).pageCount(), 1);
    const QString pdf = dir.filePath("Stock.pdf");
    EXPECT_EQ(preview.exportToFile(pdf), pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF starts with the five bytes "%PDF-", which is enough to tell the export wrote that
    // format.
    EXPECT_TRUE(f.read(5) == "%PDF-");
    EXPECT_TRUE(preview.exportToFile(dir.filePath("Stock.PDF")).isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("Stock.PDF")));
    EXPECT_TRUE(preview.exportToFile(dir.filePath("Stock.qrp")).isEmpty());
}

// At 100% zoom in a 600×400 window the page is taller than the viewport, so the vertical bar has
// room to scroll by more than 100.
TEST(ReportPreview, WheelScrollsByTwentyAndTheTimerFitsThePage) {
    ReportPreview preview;
    preview.resize(600, 400);
    preview.show();
    preview.setReport(listing(10));
    preview.zoomTo100();
    auto *scroll = preview.findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    QScrollBar *bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100);
    const QPointF at(50, 50);
    // A delta of -120 is one notch towards the user, which must scroll down by exactly wheelStep;
    // the +120 notch brings it back to 0.
    QWheelEvent down(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroll->viewport(), &down);
    EXPECT_EQ(bar->value(), ReportPreview::wheelStep);
    QWheelEvent up(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroll->viewport(), &up);
    EXPECT_EQ(bar->value(), 0);

    // The fit runs on a 150 ms timer: after 60 ms the zoom is still 100%, and after 260 ms it has
    // shrunk and the ZoomFit action is checked.
    preview.zoomToFitLater(150);
    QTest::qWait(60);
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.0);
    QTest::qWait(200);
    EXPECT_LT(preview.zoom(), 1.0);
    EXPECT_TRUE(preview.action(ReportPreview::Button::ZoomFit)->isChecked());
}

TEST(ReportPreview, UnattendedModeWritesTheFileAndClosesOnceReady) {
    QTemporaryDir dir;
    const QString target = dir.filePath("Stock.pdf");
    ReportPreview preview;
    // The pagesReady hook can export and close the window by itself, so no caller is needed once
    // the report is ready.
    preview.hooks().pagesReady = [&] {
        preview.exportToFile(target);
        preview.close();
    };
    preview.show();
    preview.setReport(listing(10));
    QTest::qWait(20);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_FALSE(preview.isVisible());
}
