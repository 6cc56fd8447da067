/*
 * Each setter stores the new value and emits changed() only when it differs, so listeners refresh
 * only on real changes.
 */
#include "platform/ui/Action.h"

namespace ui {

void Action::setGroupIndex(int value) {
    if (groupIndex_ == value)
        return;
    groupIndex_ = value;
    emit changed();
}

void Action::setImageIndex(int value) {
    if (imageIndex_ == value)
        return;
    imageIndex_ = value;
    emit changed();
}

void Action::setImages(const ImageList *value) {
    if (images_ == value)
        return;
    images_ = value;
    emit changed();
}

} // namespace ui
