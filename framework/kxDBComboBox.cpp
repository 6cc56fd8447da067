/*
 * Makes Enter move the focus onward in the card's combo box, and lights its caption labels in
 * colour and style while it has the focus.
 */
#include "framework/kxDBComboBox.h"

TkxDBComboBox::TkxDBComboBox(QWidget *Parent) : ui::DBComboBox(Parent) {}

bool TkxDBComboBox::keyDown(int &Key, Qt::KeyboardModifiers Shift) {
    // Only Enter and Return are taken, so Up and Down still reach the base handler.
    if (EnterToTab && (Key == Qt::Key_Return || Key == Qt::Key_Enter)) {
        moveFocus(true);
        if (OnKeyDown)
            OnKeyDown(this, Key, Shift);
        return true;
    }
    return ui::DBComboBox::keyDown(Key, Shift);
}

void TkxDBComboBox::doEnter() {
    // The labels are highlighted before the base doEnter runs, and restored before the base doExit
    // runs.
    ResaltarEtiquetas(ColorYEstilo);
    ui::DBComboBox::doEnter();
}

void TkxDBComboBox::doExit() {
    RestaurarEtiquetas(ColorYEstilo);
    ui::DBComboBox::doExit();
}
