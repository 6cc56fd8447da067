/*
 * Enter moves the focus on and still reports the key to OnKeyDown. paintEvent draws only a rounded
 * frame in FBorderColor, which starts as the palette's Dark colour.
 */
#include "framework/kxDBRadioGroup.h"

#include "framework/kxRadioGroup.h"

TkxDBRadioGroup::TkxDBRadioGroup(QWidget *Parent)
    : ui::DBRadioGroup(Parent), FBorderColor(palette().color(QPalette::Dark)) {}

void TkxDBRadioGroup::SetBorderColor(const QColor &C) {
    FBorderColor = C;
    // Repaints so the new colour shows at once.
    update();
}

bool TkxDBRadioGroup::keyDown(int &Key, Qt::KeyboardModifiers Shift) {
    if (EnterToTab && (Key == Qt::Key_Return || Key == Qt::Key_Enter)) {
        moveFocus(true);
        if (OnKeyDown)
            OnKeyDown(this, Key, Shift);
        return true;
    }
    return ui::DBRadioGroup::keyDown(Key, Shift);
}

void TkxDBRadioGroup::paintEvent(QPaintEvent *) {
    DibujarMarcoRedondeado(this, FBorderColor);
}
