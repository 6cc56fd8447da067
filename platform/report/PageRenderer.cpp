/*
 * Draws a prepared page's items with a QPainter and renders whole pages into images on white. Item
 * rectangles are in millimetres and become device pixels through the painter device's logical
 * resolution, so one routine serves any device. paint walks the items in list order, so later
 * items cover earlier ones. It brackets the page with save and restore so the pens, brushes and
 * fonts it sets stay inside it. toImage sizes an image from the report's page size and the
 * requested resolution, then calls paint on it.
 */
#include "platform/report/PageRenderer.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QTextDocument>

namespace report {

// The font takes the spec's family, fractional point size and style flags; point sizes are
// resolved against the device being painted, so the same spec fits on screen, printer and image.
QFont PageRenderer::qfont(const FontSpec &spec) {
    QFont f(spec.family);
    f.setPointSizeF(spec.pointSize);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    return f;
}

void PageRenderer::paint(QPainter &painter, const PreparedPage &page) {
    QPaintDevice *device = painter.device();
    // Pixels per millimetre are the logical DPI over 25.4 mm per inch: at 96 dpi a 10 mm wide rect
    // becomes about 37.8 px.
    const double sx = device->logicalDpiX() / 25.4;
    const double sy = device->logicalDpiY() / 25.4;
    auto px = [&](const QRectF &r) {
        return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
    };
    // Pen widths are in millimetres and use the horizontal scale only; the floor of one pixel
    // keeps a 0.2 mm line at 96 dpi (0.76 px) visible.
    auto pen = [&](QRgb color, double widthMm) {
        QPen p(QColor::fromRgba(color));
        p.setWidthF(qMax(1.0, widthMm * sx));
        return p;
    };

    painter.save();
    // Remembers the font last set on the painter, so consecutive text items with an equal font
    // skip building a new QFont; it points into page.items, which the loop does not change.
    const FontSpec *currentFont = nullptr;
    for (const PageItem &it : page.items) {
        const QRectF r = px(it.rect);
        switch (it.kind) {
        case ItemKind::Text: {
            // Alpha 0 means no background, so only visible colours are filled.
            if (qAlpha(it.background))
                painter.fillRect(r, QColor::fromRgba(it.background));
            // Borders are opaque black at the border width and drawn before the text, so the text
            // sits over fill and frame.
            if (it.borders.any()) {
                painter.setPen(pen(0xff000000, it.borders.width));
                if (it.borders.left)
                    painter.drawLine(r.topLeft(), r.bottomLeft());
                if (it.borders.top)
                    painter.drawLine(r.topLeft(), r.topRight());
                if (it.borders.right)
                    painter.drawLine(r.topRight(), r.bottomRight());
                if (it.borders.bottom)
                    painter.drawLine(r.bottomLeft(), r.bottomRight());
            }
            // An empty text still gets its background and borders; only the font and text steps
            // are skipped.
            if (it.text.isEmpty())
                break;
            if (!currentFont || !(*currentFont == it.font)) {
                painter.setFont(qfont(it.font));
                currentFont = &it.font;
            }
            painter.setPen(QColor::fromRgba(it.color));
            // Any alignment other than Left or Right is drawn centred.
            int flags = it.align == HAlign::Left    ? Qt::AlignLeft
                        : it.align == HAlign::Right ? Qt::AlignRight
                                                    : Qt::AlignHCenter;
            // Wrapped text starts at the top of its rect; single-line text is centred vertically.
            flags |= it.wordWrap ? (Qt::TextWordWrap | Qt::AlignTop) : Qt::AlignVCenter;
            painter.drawText(r, flags, it.text);
            break;
        }
        case ItemKind::RichText: {
            // Each rich item gets its own document, laid out at the device's resolution with the
            // item's font as default, no margin and wrapping at the rect's width.
            QTextDocument doc;
            doc.documentLayout()->setPaintDevice(device);
            doc.setDefaultFont(qfont(it.font));
            doc.setDocumentMargin(0);
            doc.setHtml(it.text);
            doc.setTextWidth(r.width());
            // The origin moves to the rect's corner, and drawContents clips to the rect's size, so
            // HTML that runs longer is cut off.
            painter.save();
            painter.translate(r.topLeft());
            doc.drawContents(&painter, QRectF(0, 0, r.width(), r.height()));
            painter.restore();
            // Forces the next text item to set its font again.
            currentFont = nullptr;
            break;
        }
        case ItemKind::Line: {
            // A horizontal line runs along the rect's top edge and a vertical one along its left
            // edge, so the other dimension only matters for diagonals.
            painter.setPen(pen(it.color, it.penWidth));
            switch (it.line) {
            case LineDirection::Horizontal:
                painter.drawLine(r.topLeft(), r.topRight());
                break;
            case LineDirection::Vertical:
                painter.drawLine(r.topLeft(), r.bottomLeft());
                break;
            case LineDirection::DiagonalDown:
                painter.drawLine(r.topLeft(), r.bottomRight());
                break;
            case LineDirection::DiagonalUp:
                painter.drawLine(r.bottomLeft(), r.topRight());
                break;
            }
            break;
        }
        case ItemKind::Rect:
            // A zero pen width draws no outline. The brush is cleared after the rectangle so later
            // drawing is not filled.
            painter.setPen(it.penWidth > 0 ? pen(it.color, it.penWidth) : QPen(Qt::NoPen));
            painter.setBrush(qAlpha(it.background) ? QBrush(QColor::fromRgba(it.background))
                                                   : QBrush(Qt::NoBrush));
            painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            break;
        case ItemKind::Image: {
            if (it.image.isNull())
                break;
            QRectF target = r;
            if (it.keepAspect) {
                // The picture is fitted inside the rect and centred: a 200x100 image in a 50x50 mm
                // rect becomes 50x25 mm, moved 12.5 mm down.
                const QSizeF fitted = QSizeF(it.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.x() + (r.width() - fitted.width()) / 2,
                                r.y() + (r.height() - fitted.height()) / 2, fitted.width(), fitted.height());
            }
            // Smooth scaling is used only for aspect-kept pictures; the hint stays on the painter,
            // so it is set for every image.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, it.keepAspect);
            painter.drawImage(target, it.image);
            break;
        }
        }
    }
    painter.restore();
}

QImage PageRenderer::toImage(const PreparedReport &report, int pageIndex, double dpi) {
    // A4's 210 mm at 150 dpi gives 210 / 25.4 * 150 ≈ 1240 px; each side is at least 1 px.
    const QSize size(qMax(1, qRound(report.pageSizeMm.width() / 25.4 * dpi)),
                     qMax(1, qRound(report.pageSizeMm.height() / 25.4 * dpi)));
    QImage image(size, QImage::Format_RGB32);
    // Storing the resolution as dots per metre (150 dpi / 0.0254 ≈ 5906) makes the image report
    // that dpi back to paint.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    // A page index outside the report yields a blank white page rather than an error.
    if (pageIndex >= 0 && pageIndex < report.pageCount()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paint(painter, report.pages[pageIndex]);
    }
    return image;
}

} // namespace report
