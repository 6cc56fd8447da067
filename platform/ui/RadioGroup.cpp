/*
 * Builds one QRadioButton per item into a grid. The buttons are added to an exclusive QButtonGroup
 * whose ids are the item indexes, so the checked id is the item index. The group box itself takes
 * the focus. Arrow keys and button clicks both end in userChanged, which fires OnClick and then
 * OnChange; setItemIndex changes the check without either event.
 */
#include "platform/ui/RadioGroup.h"

#include <QGridLayout>

namespace ui {

RadioGroup::RadioGroup(QWidget *parent) : KeyFocusHooks<QGroupBox>(parent) {
    group_.setExclusive(true);
    new QGridLayout(this);
    setFocusPolicy(Qt::StrongFocus);
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) { guard([&] { userChanged(id); }); });
}

RadioGroup::~RadioGroup() = default;

void RadioGroup::userChanged(int) {
    if (OnClick)
        OnClick(this);
    if (OnChange)
        OnChange(this);
}

bool RadioGroup::keyDown(int &key, Qt::KeyboardModifiers shift) {
    if (KeyFocusHooks<QGroupBox>::keyDown(key, shift))
        return true;
    const int step = (key == Qt::Key_Down || key == Qt::Key_Right) ? 1
                     : (key == Qt::Key_Up || key == Qt::Key_Left)  ? -1
                                                                   : 0;
    if (step == 0 || buttons_.isEmpty())
        return false;
    // Clamped, not wrapped: on the last item Down changes nothing, yet the key is still taken.
    const int index = std::clamp(itemIndex() + step, 0, int(buttons_.size()) - 1);
    if (index != itemIndex()) {
        setItemIndex(index);
        userChanged(index);
    }
    return true;
}

void RadioGroup::setItems(const QStringList &items) {
    items_ = items;
    rebuild();
}

void RadioGroup::setColumns(int columns) {
    columns_ = std::max(1, columns);
    rebuild();
}

void RadioGroup::rebuild() {
    const int index = itemIndex();
    qDeleteAll(buttons_);
    buttons_.clear();
    auto *grid = static_cast<QGridLayout *>(layout());
    // Fills columns from top to bottom. For example, 5 items in 2 columns give 3 rows: items 0 to
    // 2 go to column 0 and items 3 to 4 to column 1.
    const int rows = (int(items_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto *b = new QRadioButton(items_.at(i), this);
        b->setFocusPolicy(Qt::NoFocus); // the group takes the focus and the keys
        group_.addButton(b, i);
        grid->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
        buttons_.append(b);
    }
    // Restores the previous choice by index. When that index lies past the new items, no item is
    // checked.
    setItemIndex(index);
}

int RadioGroup::itemIndex() const {
    return group_.checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (index >= 0 && index < buttons_.size()) {
        buttons_.at(index)->setChecked(true);
    } else if (QAbstractButton *b = group_.checkedButton()) {
        // An exclusive group will not uncheck its only checked button, so exclusivity is lifted
        // briefly to leave no item chosen.
        group_.setExclusive(false);
        b->setChecked(false);
        group_.setExclusive(true);
    }
}

} // namespace ui
