/*
 * Handles keys for the dialogs' push button: when EnterToTab is set, Enter, Return, Up and Down
 * are taken here, and all other keys go to the base handler.
 */
#include "framework/kxButton.h"

TkxButton::TkxButton(QWidget *Parent) : ui::KeyFocusHooks<QPushButton>(Parent) {
    setAutoDefault(false);
}

bool TkxButton::keyDown(int &Key, Qt::KeyboardModifiers Shift) {
    const bool Intro = Key == Qt::Key_Return || Key == Qt::Key_Enter;
    if (EnterToTab && (Intro || Key == Qt::Key_Up || Key == Qt::Key_Down)) {
        // Down presses the button. Enter moves the focus forward and Up moves it back, because
        // moveFocus gets Intro.
        if (Key == Qt::Key_Down)
            click();
        else
            moveFocus(Intro);
        if (OnKeyDown)
            OnKeyDown(this, Key, Shift);
        return true;
    }
    return ui::KeyFocusHooks<QPushButton>::keyDown(Key, Shift);
}
