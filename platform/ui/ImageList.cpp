/*
 * Stores pictures at the list's size, scaling any other size on add and treating an out-of-range
 * index as empty.
 */
#include "platform/ui/ImageList.h"

#include <QPainter>

namespace ui {

int ImageList::add(const QPixmap &image) {
    if (image.width() != width_ || image.height() != height_)
        images_.append(image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        images_.append(image);
    // The index of the picture just appended.
    return count() - 1;
}

QPixmap ImageList::image(int index) const {
    if (index < 0 || index >= count())
        return {};
    return images_.at(index);
}

void ImageList::draw(QPainter &painter, int x, int y, int index) const {
    if (index < 0 || index >= count())
        return;
    painter.drawPixmap(x, y, images_.at(index));
}

} // namespace ui
