#pragma once

#include "platform/report/ReportTemplate.h"

#include <QGraphicsRectItem>
#include <functional>

namespace report {

// A control on the designer's canvas: dragged to move it, dragged by its lower-right
// corner to resize it. The new geometry (millimetres, relative to the band) goes to
// the callback when the mouse is released.
class DesignerControlItem : public QGraphicsRectItem {
public:
    static constexpr double pixelsPerMm = 4.0;

    DesignerControlItem(const ReportControl &control, int band, int index, QGraphicsItem *parent);
    int band() const { return band_; }
    int index() const { return index_; }
    std::function<void(int band, int index, const QRectF &mm)> geometryChanged;

    static QString summary(const ReportControl &control);

protected:
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    bool nearCorner(const QPointF &p) const;
    QString summary_;
    int band_;
    int index_;
    bool resizing_ = false;
};

} // namespace report
