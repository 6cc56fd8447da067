/*
 * Draws one report control in the designer scene, with scene units equal to millimetres times
 * pixelsPerMm. A drag that starts within 8 Manhattan pixels of the bottom-right corner resizes the
 * rectangle, and any other drag moves the item through the base class. On release, the position
 * and size are converted back to millimetres and passed to geometryChanged together with the band
 * and index given at construction.
 */
#include "platform/report/DesignerControlItem.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace report {

DesignerControlItem::DesignerControlItem(const ReportControl &control, int band, int index,
                                         QGraphicsItem *parent)
    : QGraphicsRectItem(parent), summary_(summary(control)), band_(band), index_(index) {
    const QRectF r = control.rect;
    setPos(r.x() * pixelsPerMm, r.y() * pixelsPerMm);
    // The minimum of 2 pixels keeps zero-width lines and frames visible and clickable.
    setRect(0, 0, qMax(2.0, r.width() * pixelsPerMm), qMax(2.0, r.height() * pixelsPerMm));
    setFlags(ItemIsMovable | ItemIsSelectable);
    setAcceptHoverEvents(true);
}

QString DesignerControlItem::summary(const ReportControl &c) {
    switch (c.kind) {
    case ControlKind::Label:
        return c.text;
    case ControlKind::DataField:
        return QStringLiteral("[%1]").arg(c.field);
    case ControlKind::Sum:
        return QStringLiteral("Σ %1").arg(c.field);
    case ControlKind::Count:
        return QStringLiteral("# %1").arg(c.field);
    case ControlKind::SystemData:
        // A system-data control with no text shows a placeholder inside the braces.
        return QStringLiteral("{%1}").arg(c.text.isEmpty() ? QStringLiteral("sistema") : c.text);
    case ControlKind::Line:
        return QString();
    case ControlKind::Frame:
        return QString();
    case ControlKind::Picture:
        return QStringLiteral("Imagen");
    case ControlKind::Barcode:
        return QStringLiteral("Código de barras");
    case ControlKind::RichText:
        return QStringLiteral("Texto enriquecido");
    }
    // This covers values outside the listed kinds.
    return {};
}

void DesignerControlItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    painter->setPen(QPen(isSelected() ? Qt::blue : Qt::gray, 0, isSelected() ? Qt::SolidLine : Qt::DotLine));
    painter->setBrush(QColor(255, 255, 255, 200));
    painter->drawRect(rect());
    painter->setPen(Qt::black);
    QFont f = painter->font();
    // The font size is 60% of the item height, clamped to 6–14 pixels: a height of 30 gives 18,
    // which is clamped to 14.
    f.setPixelSize(qBound(6, int(rect().height() * 0.6), 14));
    painter->setFont(f);
    painter->drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, summary_);
    if (isSelected())
        painter->fillRect(QRectF(rect().bottomRight() - QPointF(5, 5), QSizeF(5, 5)), Qt::blue);
}

bool DesignerControlItem::nearCorner(const QPointF &p) const {
    // The offset is measured in item coordinates, so (3, 4) from the corner (sum 7) counts as
    // near, while (5, 4) does not.
    return (rect().bottomRight() - p).manhattanLength() < 8;
}

void DesignerControlItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event) {
    setCursor(nearCorner(event->pos()) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
    QGraphicsRectItem::hoverMoveEvent(event);
}

void DesignerControlItem::mousePressEvent(QGraphicsSceneMouseEvent *event) {
    resizing_ = nearCorner(event->pos());
    QGraphicsRectItem::mousePressEvent(event);
}

void DesignerControlItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event) {
    if (resizing_) {
        prepareGeometryChange();
        // The rectangle runs from the item origin to the cursor, with each side at least 4 pixels,
        // so only the size changes and the position stays fixed.
        setRect(QRectF(QPointF(0, 0), QSizeF(qMax(4.0, event->pos().x()), qMax(4.0, event->pos().y()))));
        // Returning without calling the base class keeps it from also moving the item during a
        // resize.
        return;
    }
    QGraphicsRectItem::mouseMoveEvent(event);
}

void DesignerControlItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event) {
    QGraphicsRectItem::mouseReleaseEvent(event);
    resizing_ = false;
    // The callback fires on every release, including a plain click, and sends the current geometry
    // whether or not it changed.
    if (geometryChanged) {
        // Both position and size are divided by pixelsPerMm, reversing the constructor's scaling.
        // The constructor's 2-pixel minimum therefore comes back as a size of 2/pixelsPerMm
        // millimetres.
        const QRectF mm(pos().x() / pixelsPerMm, pos().y() / pixelsPerMm, rect().width() / pixelsPerMm,
                        rect().height() / pixelsPerMm);
        geometryChanged(band_, index_, mm);
    }
}

} // namespace report
