/*
 * Handles Enter, Return, Down and Up in the card's check box when EnterToTab is set, before the
 * base handler sees them.
 */
#include "framework/kxDBCheckBox.h"

TkxDBCheckBox::TkxDBCheckBox(QWidget *Parent) : ui::DBCheckBox(Parent) {}

bool TkxDBCheckBox::keyDown(int &Key, Qt::KeyboardModifiers Shift) {
    const bool Adelante = Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Down;
    // Up is taken without moving the focus. OnKeyDown still runs for each key that is taken.
    if (EnterToTab && (Adelante || Key == Qt::Key_Up)) {
        if (Adelante)
            moveFocus(true);
        if (OnKeyDown)
            OnKeyDown(this, Key, Shift);
        return true;
    }
    return ui::DBCheckBox::keyDown(Key, Shift);
}
