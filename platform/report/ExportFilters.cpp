/*
 * Maps a filter number to a newly built export filter, and derives the file dialog's lines and the
 * extension lookup from that mapping. The numbers 0 to 9 follow the order given in the header. The
 * three picture filters share one class, as do the two metafile filters; each differs from its
 * siblings only by its constructor argument. Each query builds fresh filter objects and drops
 * them, so nothing is kept between calls.
 */
#include "platform/report/ExportFilters.h"

#include "platform/report/HtmlExportFilter.h"
#include "platform/report/MetafileExportFilter.h"
#include "platform/report/PdfExportFilter.h"
#include "platform/report/PictureExportFilter.h"
#include "platform/report/ReportError.h"
#include "platform/report/RtfExportFilter.h"
#include "platform/report/TextExportFilter.h"
#include "platform/report/XlsxExportFilter.h"

namespace report {

// Must equal the number of cases in create. The loops below call create for every index below this
// value, so a larger value would reach the throwing default.
int ExportFilters::count() {
    return 10;
}

std::unique_ptr<ExportFilter> ExportFilters::create(int index) {
    switch (index) {
    case 0:
        return std::make_unique<HtmlExportFilter>();
    case 1:
        return std::make_unique<PdfExportFilter>();
    case 2:
        return std::make_unique<RtfExportFilter>();
    case 3:
        return std::make_unique<XlsxExportFilter>();
    case 4:
        return std::make_unique<TextExportFilter>();
    case 5:
        return std::make_unique<PictureExportFilter>(PictureExportFilter::Format::Gif);
    case 6:
        return std::make_unique<PictureExportFilter>(PictureExportFilter::Format::Jpeg);
    case 7:
        return std::make_unique<PictureExportFilter>(PictureExportFilter::Format::Bmp);
    case 8:
        return std::make_unique<MetafileExportFilter>(true);
    case 9:
        return std::make_unique<MetafileExportFilter>(false);
    default:
        throw ReportError(QStringLiteral("No existe el filtro de exportación %1").arg(index));
    }
}

int ExportFilters::indexOfExtension(const QString &ext) {
    for (int i = 0; i < count(); ++i)
        if (create(i)->extension() == ext)
            return i;
    return -1;
}

QStringList ExportFilters::fileDialogFilters() {
    QStringList lines;
    for (int i = 0; i < count(); ++i) {
        const auto f = create(i);
        lines << QStringLiteral("%1 (*.%2)").arg(f->description(), f->extension());
    }
    return lines;
}

} // namespace report
