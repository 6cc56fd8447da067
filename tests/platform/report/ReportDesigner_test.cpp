/*
 * Drives the modal template designer through ReportDesignerComponent, with the template held as
 * bytes. whenDesignerShows must be called before edit: it queues the test body to run once edit's
 * modal loop has started, then rejects the window so edit returns. The tests then check what edit
 * reports (result, saved flag, reason) and the bytes it leaves. They also check how the
 * afterReportLoaded hook changes the report that preview prepares and shows.
 */
#include "QtTestApplication.h"
#include "ReportFixtures.h"
#include "platform/report/PageFile.h"
#include "platform/report/ReportDesignerComponent.h"
#include "platform/report/ReportDesignerWindow.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/TemplateFormat.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Runs `body` on the designer once it is shown modally, then closes it.
void whenDesignerShows(const std::function<void(ReportDesignerWindow &)> &body) {
    // A zero-delay timer fires only once the event loop runs, which happens inside the modal loop
    // that edit starts, so the designer is then the active modal widget.
    QTimer::singleShot(0, [body] {
        auto *window = qobject_cast<ReportDesignerWindow *>(QApplication::activeModalWidget());
        if (!window) {
            ADD_FAILURE() << "no designer shown";
            return;
        }
        body(*window);
        // Rejecting ends the modal loop. Any saving has to be done by the body through save, as
        // the unsaved test shows the bytes stay as they were.
        window->reject();
    });
}

// Counts the controls of one kind across all bands.
int countKind(const ReportTemplate &t, ControlKind kind) {
    int n = 0;
    for (const ReportBand &b : t.bands)
        for (const ReportControl &c : b.controls)
            n += c.kind == kind;
    return n;
}

} // namespace

TEST(ReportDesigner, AControlAddedAndSavedChangesTheBytes) {
    auto data = fixtures::articles(5);
    ReportDesignerComponent designer;
    // These datasets supply the fields the property editor offers, as offeredFields checks at the
    // end.
    designer.setAvailableDataSets({data.get()});
    const QByteArray original = TemplateFormat::save(fixtures::listing());
    QByteArray bytes = original;
    QStringList offeredFields;
    whenDesignerShows([&](ReportDesignerWindow &w) {
        EXPECT_EQ(w.windowTitle(), "Edición Listado");
        // addControl returns the new control's index in its band, and changeControl edits that new
        // control, as the saved field below shows.
        const int index = w.addControl(ControlKind::Barcode);
        w.changeControl([](ReportControl &c) {
            c.field = "CODIGO";
            c.symbology = 7;
        });
        w.setControlGeometry(w.selectedBand(), index, QRectF(100, 0.5, 40, 4.5));
        auto *fields = w.findChild<QComboBox *>("Campo"); // the property editor's field list
        ASSERT_TRUE(fields);
        for (int i = 0; i < fields->count(); ++i)
            offeredFields << fields->itemText(i);
        w.save();
        // A screenshot of the window is written for manual inspection.
        w.grab().save("/tmp/report-designer.png");
    });
    bool saved = false;
    // edit returns true because the bytes loaded, and saved is true because the body called save
    // before closing.
    EXPECT_TRUE(designer.edit(bytes, "Edición Listado", nullptr, &saved));
    EXPECT_TRUE(saved);
    ASSERT_NE(bytes, original);
    const ReportTemplate t = TemplateFormat::load(bytes);
    ASSERT_EQ(countKind(t, ControlKind::Barcode), 1);
    // Index 3 is the detail band of the fixture listing.
    const ReportBand &detail = t.bands[3];
    EXPECT_EQ(detail.kind, BandKind::Detail) << "added to the detail band when nothing is selected";
    EXPECT_EQ(detail.controls.back().field, "CODIGO");
    EXPECT_EQ(detail.controls.back().rect, QRectF(100, 0.5, 40, 4.5));
    // The fields are expected in alphabetical order.
    EXPECT_EQ(offeredFields, (QStringList{"CANTIDAD", "CODIGO", "FAMILIA", "FOTO", "NOMBRE"}));
}

TEST(ReportDesigner, ClosingWithoutSavingLeavesTheBytesAndUndoRestores) {
    ReportDesignerComponent designer;
    const QByteArray original = TemplateFormat::save(fixtures::listing());
    QByteArray bytes = original;
    whenDesignerShows([&](ReportDesignerWindow &w) {
        const ReportTemplate before = w.reportTemplate();
        // Four changes follow (band, label, its text, page setup), so four undos return to the
        // starting template.
        const int band = w.addBand(BandKind::GroupHeader);
        EXPECT_EQ(w.reportTemplate().bands[band].kind, BandKind::GroupHeader);
        w.addControl(ControlKind::Label, band);
        w.changeControl([](ReportControl &c) { c.text = "Familia"; });
        PageSetup setup = w.reportTemplate().page;
        setup.landscape = true;
        w.setPageSetup(setup);
        for (int i = 0; i < 4; ++i)
            w.undo();
        EXPECT_FALSE(w.canUndo());
        EXPECT_TRUE(w.reportTemplate() == before);
        // Redo reapplies only the first change, the added band.
        w.redo();
        EXPECT_EQ(w.reportTemplate().bands.size(), before.bands.size() + 1);
    });
    // Starts true so the test can see edit clear it.
    bool saved = true;
    EXPECT_TRUE(designer.edit(bytes, "Edición Listado", nullptr, &saved));
    EXPECT_FALSE(saved);
    EXPECT_EQ(bytes, original);
}

TEST(ReportDesigner, BadBytesStillOpenTheDesignerButDoNotCountAsLoaded) {
    ReportDesignerComponent designer;
    int loads = 0;
    // Counts how many times a template was loaded successfully.
    designer.afterReportLoaded = [&](LoadedReport &) { ++loads; };
    QByteArray bytes("esto no es una plantilla");
    bool opened = false;
    whenDesignerShows([&](ReportDesignerWindow &w) {
        opened = true;
        // The designer opens on an empty template when the bytes do not parse.
        EXPECT_TRUE(w.reportTemplate().bands.empty());
    });
    QString reason;
    EXPECT_FALSE(designer.edit(bytes, "Edición Listado", nullptr, nullptr, &reason));
    EXPECT_TRUE(opened);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(reason.startsWith("Plantilla no válida")) << reason.toStdString();
    // The same bytes can be neither previewed nor printed.
    EXPECT_FALSE(designer.preview(bytes, nullptr));
    EXPECT_FALSE(designer.print(bytes));

    QByteArray empty;
    whenDesignerShows([](ReportDesignerWindow &) {});
    // Empty bytes are not an error, so the hook runs once.
    EXPECT_TRUE(designer.edit(empty, "Edición Listado")) << "an empty template counts as loaded";
    EXPECT_EQ(loads, 1);
}

TEST(ReportDesigner, AfterLoadHookSavesLoadsBindsPreparesAndKeepsPages) {
    auto data = fixtures::articles(60);
    auto other = fixtures::articles(3);
    QTemporaryDir dir;
    ReportTemplate fromFile = fixtures::listing();
    fromFile.title = "Desde fichero";
    TemplateFormat::saveToFile(fromFile, dir.filePath("importado.qr2"));

    ReportDesignerComponent designer;
    designer.setAvailableDataSets({data.get()});
    // These settings are copied into every loaded template, so the exported template holds 4
    // copies.
    designer.printerSettings().copies = 4;
    QStringList steps;
    // The hook first saves the template as received, then replaces it with the one in
    // importado.qr2. It points that template at the 3-row source, prepares it and saves its pages,
    // and steps records the title once all that is done.
    designer.afterReportLoaded = [&](LoadedReport &r) {
        r.saveToFile(dir.filePath("exportado.qr2"));
        r.loadFromFile(dir.filePath("importado.qr2"));
        r.setMainDataSet(other.get());
        r.prepare();
        r.savePreparedPages(dir.filePath("FotocopiaTemporal.qrp"));
        steps << r.reportTemplate().title;
    };
    const QByteArray bytes = TemplateFormat::save(fixtures::listing());
    ASSERT_TRUE(designer.preview(bytes));
    EXPECT_EQ(steps, QStringList{"Desde fichero"});
    QFile exported(dir.filePath("exportado.qr2"));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    ReportTemplate expected = fixtures::listing();
    expected.printer.copies = 4; // the component's printer settings go into every loaded report
    // The export matches the fixture with 4 copies, so it was written before the file load
    // replaced the template.
    EXPECT_EQ(exported.readAll(), TemplateFormat::save(expected));
    const PreparedReport copy = PageFile::load(dir.filePath("FotocopiaTemporal.qrp"));
    EXPECT_EQ(copy.pageCount(), 1) << "the main dataset set by the hook (3 rows) was used";

    ReportPreview *preview = designer.lastPreview();
    ASSERT_TRUE(preview);
    // The preview stays open and is not modal, so preview returns while it still shows the hook's
    // report.
    EXPECT_FALSE(preview->isModal());
    EXPECT_EQ(preview->report().title, "Desde fichero");
    EXPECT_EQ(preview->report().pageCount(), 1);
    preview->close();
    // The short wait lets the event loop carry out the closed preview's deletion.
    QTest::qWait(10);
    EXPECT_FALSE(designer.lastPreview()) << "a closed preview frees itself";

    // An exception thrown by the hook is not caught by preview and reaches the caller.
    designer.afterReportLoaded = [](LoadedReport &) { throw std::runtime_error("fallo del manejador"); };
    EXPECT_THROW(designer.preview(bytes), std::runtime_error);
}
