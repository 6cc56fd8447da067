#pragma once

#include "platform/report/PreparedReport.h"

#include <QFont>
#include <QPainter>

namespace report {

// The one routine that draws prepared pages, for the preview, the printer, PDF and
// pictures alike. The painter's device resolution maps millimetres to device pixels.
class PageRenderer {
public:
    static QFont qfont(const FontSpec &spec);

    // Draws the page with its top-left corner at the painter's origin.
    static void paint(QPainter &painter, const PreparedPage &page);

    // The page as a picture at the given resolution, on white.
    static QImage toImage(const PreparedReport &report, int pageIndex, double dpi);
};

} // namespace report
