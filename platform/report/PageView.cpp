/*
 * Shows one page pre-rendered to an image at a given resolution. showPage renders and sizes the
 * widget to the image plus an 8 px margin on every side; paintEvent draws a dark background, a
 * black shadow and the page.
 */
#include "platform/report/PageView.h"

#include "platform/report/PageRenderer.h"

#include <QPainter>

namespace report {

void PageView::showPage(const PreparedReport *report, int page, double dpi) {
    // No report or a page out of range clears the image and shrinks the widget to 1x1.
    if (!report || page < 0 || page >= report->pageCount()) {
        image_ = QImage();
        setFixedSize(1, 1);
    } else {
        image_ = PageRenderer::toImage(*report, page, dpi);
        setFixedSize(image_.size() + QSize(16, 16));
    }
    update();
}

void PageView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), palette().dark());
    if (image_.isNull())
        return;
    // The shadow sits 3 px right of and below the page drawn at (8, 8), so only strips along the
    // page's right and bottom edges stay visible.
    p.fillRect(QRect(QPoint(11, 11), image_.size()), Qt::black); // shadow
    p.drawImage(QPoint(8, 8), image_);
}

} // namespace report
