#pragma once

#include <QAction>

namespace ui {

class ImageList;

// An action with the extras that command controls take from it: the group of
// exclusive actions it belongs to and the picture of an image list that shows it.
class Action : public QAction {
    Q_OBJECT
public:
    using QAction::QAction;

    int groupIndex() const { return groupIndex_; }
    void setGroupIndex(int value);
    int imageIndex() const { return imageIndex_; }
    void setImageIndex(int value);
    // The image list of the action's list; not owned.
    const ImageList *images() const { return images_; }
    void setImages(const ImageList *value);

private:
    int groupIndex_ = 0;
    int imageIndex_ = -1;
    const ImageList *images_ = nullptr;
};

} // namespace ui
