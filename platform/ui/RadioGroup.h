#pragma once

#include "platform/ui/KeyFocusHooks.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QList>
#include <QRadioButton>

namespace ui {

// A framed group of radio buttons, one per item, laid out in columns.
class RadioGroup : public KeyFocusHooks<QGroupBox> {
public:
    explicit RadioGroup(QWidget *parent = nullptr);
    ~RadioGroup() override;

    void setItems(const QStringList &items);
    QStringList items() const { return items_; }
    int itemIndex() const;
    void setItemIndex(int index);
    void setColumns(int columns);
    QRadioButton *button(int index) const { return buttons_.value(index); }

    NotifyEvent OnClick, OnChange;

protected:
    // The user picked another item (not called for setItemIndex).
    virtual void userChanged(int index);
    // Arrow keys pick the previous or next item.
    bool keyDown(int &key, Qt::KeyboardModifiers shift) override;

private:
    void rebuild();
    QStringList items_;
    QList<QRadioButton *> buttons_;
    QButtonGroup group_;
    int columns_ = 1;
};

} // namespace ui
