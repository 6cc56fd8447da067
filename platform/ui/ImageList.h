#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>

class QPainter;

namespace ui {

// A list of pictures of one size, shared by menus, buttons and actions.
class ImageList {
public:
    ImageList() = default;
    ImageList(int width, int height) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int count() const { return int(images_.size()); }

    // Adds a picture, scaled to the list's size when it differs; returns its index.
    int add(const QPixmap &image);
    QPixmap image(int index) const;
    // Draws picture index at (x, y); an index out of range draws nothing.
    void draw(QPainter &painter, int x, int y, int index) const;

private:
    int width_ = 16;
    int height_ = 16;
    QList<QPixmap> images_;
};

} // namespace ui
