#pragma once

#include "platform/ui/DBRadioGroup.h"

#include <QColor>

// The card's radio group: Enter moves to the next field; rounded frame.
class TkxDBRadioGroup : public ui::DBRadioGroup {
    Q_OBJECT
public:
    explicit TkxDBRadioGroup(QWidget *Parent = nullptr);

    bool EnterToTab = true;
    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor &C);

protected:
    bool keyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    void paintEvent(QPaintEvent *Event) override;

private:
    QColor FBorderColor;
};
