/*
 * Writes every page into one PDF through an output file. The page size comes from the report, the
 * resolution from the export settings, and the margins are zero, so the sheet's corner is the
 * painter's origin. Each page is drawn by the page renderer. The file is committed only after the
 * painter and writer are done; an error thrown before that skips the commit.
 */
#include "platform/report/PdfExportFilter.h"

#include "platform/report/ExportSettings.h"
#include "platform/report/OutputFile.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportError.h"

#include <QPageLayout>
#include <QPdfWriter>

namespace report {

QString PdfExportFilter::exportReport(const PreparedReport &report, const QString &fileName) {
    OutputFile file(fileName);
    {
        QPdfWriter writer(&file.device());
        // This resolution is the logical DPI that PageRenderer reads to turn millimetres into PDF
        // units.
        writer.setResolution(ExportSettings::current().pdfResolution);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("ModuloAlmacenesZembrios"));
        const QSizeF size = report.pageSizeMm;
        // A page wider than tall is landscape: 297x210 becomes a 210x297 page size marked
        // Landscape.
        const bool landscape = size.width() > size.height();
        const QPageSize pageSize(landscape ? size.transposed() : size, QPageSize::Millimeter);
        writer.setPageLayout(QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("No se puede empezar el documento PDF \"%1\"").arg(fileName));
        for (int p = 0; p < report.pageCount(); ++p) {
            // Only pages after the first need newPage, since begin opens the first one.
            if (p > 0 && !writer.newPage())
                throw ReportError(QStringLiteral("No se puede añadir la página %1 al PDF").arg(p + 1));
            PageRenderer::paint(painter, report.pages[p]);
        }
        painter.end();
    }
    file.commit();
    return fileName;
}

} // namespace report
