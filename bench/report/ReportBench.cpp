// Prepares a long listing over a dataset and writes it to PDF, against a plain QPainter
// loop that writes the same texts to a PDF: time, ratio and peak memory.

#include "platform/data/MemoryDataSet.h"
#include "platform/report/DataSetReportSource.h"
#include "platform/report/ExportSettings.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PdfExportFilter.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/TextLines.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <sys/resource.h>

using namespace report;

namespace {

// Peak resident set size of the process so far, in kilobytes on Linux. It never decreases, so the
// difference between two readings shows how far the step in between raised the peak, not how much
// it used.
long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A one-line control 4.5 units high at x, w wide, with a 9-point font. For a Label, textOrField is
// the text shown; for any other kind it is the name of the field read from the dataset.
ReportControl text(ControlKind kind, const QString &textOrField, double x, double w,
                   HAlign align = HAlign::Left) {
    ReportControl c;
    c.kind = kind;
    if (kind == ControlKind::Label)
        c.text = textOrField;
    else
        c.field = textOrField;
    c.rect = QRectF(x, 0, w, 4.5);
    c.align = align;
    c.font.pointSize = 9;
    return c;
}

// Builds four bands: a page header with the title and page number, the column titles, one detail
// line per row, and a page footer with the page's sum of CANTIDADSTOCK1. Rects are in millimetres,
// as the resolution / 25.4 scale in plainLoop assumes.
ReportTemplate listingTemplate() {
    ReportTemplate t;
    t.title = "Existencias por ubicación";
    t.mainDataSet = "qExistenciasPorUbicacion";
    ReportBand header;
    header.kind = BandKind::PageHeader;
    header.height = 12;
    header.controls = {text(ControlKind::Label, "Existencias por ubicación", 0, 120)};
    ReportControl page;
    page.kind = ControlKind::SystemData;
    page.system = SystemData::PageNumberOfCount;
    // Printed before the page number and page count.
    page.text = "Página ";
    page.rect = QRectF(150, 0, 40, 4.5);
    header.controls.push_back(page);
    ReportBand columns;
    columns.kind = BandKind::ColumnHeader;
    columns.height = 6;
    columns.controls = {text(ControlKind::Label, "Ubicación", 0, 30),
                        text(ControlKind::Label, "Artículo", 32, 25),
                        text(ControlKind::Label, "Nombre", 58, 80),
                        text(ControlKind::Label, "Cantidad", 140, 25, HAlign::Right),
                        text(ControlKind::Label, "Almacén", 168, 22)};
    ReportBand detail;
    detail.kind = BandKind::Detail;
    detail.height = 5;
    // These field names must match the fields that fill adds to the dataset.
    detail.controls = {text(ControlKind::DataField, "ESTANTERIA", 0, 30),
                       text(ControlKind::DataField, "CODIGOARTICULO", 32, 25),
                       text(ControlKind::DataField, "NOMBREARTICULO", 58, 80),
                       text(ControlKind::DataField, "CANTIDADSTOCK1", 140, 25, HAlign::Right),
                       text(ControlKind::DataField, "CODIGOALMACEN", 168, 22)};
    ReportBand footer;
    footer.kind = BandKind::PageFooter;
    footer.height = 8;
    // Sums the quantity column over the rows of each page and prints it with the label text before
    // it.
    ReportControl sum = text(ControlKind::Sum, "CANTIDADSTOCK1", 100, 65, HAlign::Right);
    sum.text = "Suma página: ";
    footer.controls = {sum};
    t.bands = {header, columns, detail, footer};
    return t;
}

// Rebuilds the dataset from nothing. It is closed and its fields are cleared first, so it can be
// refilled between runs with a different row count. Its name must equal the template's
// mainDataSet.
void fill(data::MemoryDataSet &ds, int rows) {
    ds.close();
    ds.clearFields();
    ds.setName("qExistenciasPorUbicacion");
    ds.addField("ESTANTERIA", data::FieldType::String, 25);
    ds.addField("CODIGOARTICULO", data::FieldType::String, 18);
    ds.addField("NOMBREARTICULO", data::FieldType::String, 50);
    ds.addField("CANTIDADSTOCK1", data::FieldType::Float);
    ds.addField("CODIGOALMACEN", data::FieldType::String, 4);
    ds.fieldByName("CANTIDADSTOCK1").setDisplayFormat("#,##0.00");
    ds.open();
    for (int i = 0; i < rows; ++i) {
        ds.append();
        ds.fieldByName("ESTANTERIA")
            .setValue(QStringLiteral("E%1-%2").arg(i / 40, 3, 10, QLatin1Char('0')).arg(i % 40));
        ds.fieldByName("CODIGOARTICULO").setValue(QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')));
        ds.fieldByName("NOMBREARTICULO").setValue(QStringLiteral("Artículo de prueba número %1").arg(i));
        // Quantities repeat every 977 rows, running from 0 to 1220 in steps of 1.25.
        ds.fieldByName("CANTIDADSTOCK1").setValue((i % 977) * 1.25);
        ds.fieldByName("CODIGOALMACEN").setValue(QStringLiteral("A%1").arg(i % 7));
        ds.post();
    }
    // Leaves the cursor on the first row so the engine reads from the start.
    ds.first();
}

// The limit: the same texts at the same places, drawn straight onto a PDF.
double plainLoop(const PreparedReport &pages, const QString &file) {
    // Collect the texts first so only the drawing is timed.
    struct Text {
        QRectF rect;
        QString text;
        int flags;
    };
    // One list per prepared page. Only Text items are copied, so items of any other kind are not
    // drawn by this loop.
    std::vector<std::vector<Text>> texts(pages.pages.size());
    for (size_t p = 0; p < pages.pages.size(); ++p)
        for (const PageItem &it : pages.pages[p].items)
            if (it.kind == ItemKind::Text)
                texts[p].push_back(
                    {it.rect, it.text,
                     int(Qt::AlignVCenter) | (it.align == HAlign::Right ? Qt::AlignRight : Qt::AlignLeft)});
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(file);
    // Uses the same resolution setting the PDF export reads from ExportSettings, so both files are
    // drawn at the same scale.
    writer.setResolution(ExportSettings::current().pdfResolution);
    // A4 portrait with no margins, so item rects map directly from the page's top-left corner.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    const QFont font = PageRenderer::qfont(FontSpec{"DejaVu Sans", 9, false, false, false});
    painter.setFont(font);
    // Device units per millimetre. At 1200 dpi this is 1200 / 25.4 ≈ 47.24.
    const double s = writer.resolution() / 25.4;
    for (size_t p = 0; p < texts.size(); ++p) {
        // The writer starts on its first page; each later page needs newPage before anything is
        // drawn on it.
        if (p > 0)
            writer.newPage();
        for (const Text &t : texts[p])
            painter.drawText(QRectF(t.rect.x() * s, t.rect.y() * s, t.rect.width() * s, t.rect.height() * s),
                             t.flags, t.text);
    }
    // Ending the painter finishes the file, so writing it out falls inside the timed part.
    painter.end();
    // Returned in milliseconds, the unit of the other times main prints.
    return timer.nsecsElapsed() / 1e6;
}

int usage() {
    std::fprintf(stderr, "uso: report-bench [filas (1..1000000, 10000)] [carpeta de salida (%s)]\n",
                 qPrintable(QDir::tempPath()));
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    // When no platform is given, the offscreen one is used so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Fixes the default locale, so numbers the report formats, such as the #,##0.00 quantities,
    // come out the same on every machine.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const QStringList args = app.arguments().mid(1);
    if (args.size() > 2)
        return usage();
    bool ok = true;
    // With no argument, ok stays true and 10000 rows are used.
    const int rows = args.isEmpty() ? 10000 : args[0].toInt(&ok);
    if (!ok || rows < 1 || rows > 1000000)
        return usage();
    const QString folder = args.size() > 1 ? args[1] : QDir::tempPath();
    if (!QDir(folder).exists()) {
        std::fprintf(stderr, "la carpeta %s no existe\n", qPrintable(folder));
        return usage();
    }

    data::MemoryDataSet dataSet;
    DataSetReportSource source(dataSet);
    // Refills the dataset with n rows, builds a fresh engine on the template, and times preparing
    // and exporting separately. The prepared pages are moved out for the memory figures and the
    // plain loop. Both runs export to the same file name, so the second run overwrites the first.
    auto run = [&](int n, double *prepareMs, double *exportMs, PreparedReport *out) {
        fill(dataSet, n);
        ReportEngine engine(listingTemplate());
        engine.setDataSources({&source});
        QElapsedTimer timer;
        timer.start();
        PreparedReport pages = engine.prepare();
        *prepareMs = timer.nsecsElapsed() / 1e6;
        timer.restart();
        PdfExportFilter().exportReport(pages, QDir(folder).filePath("report-bench.pdf"));
        *exportMs = timer.nsecsElapsed() / 1e6;
        *out = std::move(pages);
    };

    // A fifth of the rows first: what the bigger run adds to the peak should be about
    // what its page lists and dataset rows add, not more.
    const long base = peakKb();
    double prepSmall = 0, expSmall = 0;
    PreparedReport small;
    // A fifth of the rows, at least one; for 10000 rows, 2000 are run first.
    run(qMax(1, rows / 5), &prepSmall, &expSmall, &small);
    const long afterSmall = peakKb();
    // Measured while small is still alive. It is then replaced by an empty report, so its pages
    // are released before the full run.
    const qsizetype smallBytes = small.approximateBytes();
    small = PreparedReport();

    double prepareMs = 0, exportMs = 0;
    PreparedReport pages;
    run(rows, &prepareMs, &exportMs, &pages);
    const long afterFull = peakKb();
    // Draws the texts of the full run's pages, so both timings cover the same content.
    const double plainMs = plainLoop(pages, QDir(folder).filePath("report-bench-plain.pdf"));

    const double total = prepareMs + exportMs;
    std::printf("filas: %d  páginas: %d\n", rows, pages.pageCount());
    std::printf("preparar: %.1f ms  exportar PDF: %.1f ms  total: %.1f ms\n", prepareMs, exportMs, total);
    // The goal is prepare plus export taking at most twice the plain drawing time.
    std::printf("bucle QPainter simple: %.1f ms  proporción: %.2fx (objetivo <= 2x)\n", plainMs,
                total / plainMs);
    std::printf("memoria pico: inicio %ld KB, tras %d filas %ld KB, tras %d filas %ld KB\n", base,
                qMax(1, rows / 5), afterSmall, rows, afterFull);
    // Growth of the peak between the two runs, in MB (KB / 1024), to be compared with the sizes of
    // the two page lists.
    std::printf("listas de páginas: %.1f MB (%d filas) y %.1f MB (%d filas); crecimiento del pico %.1f MB\n",
                smallBytes / 1048576.0, qMax(1, rows / 5), pages.approximateBytes() / 1048576.0, rows,
                (afterFull - afterSmall) / 1024.0);
    return 0;
}
