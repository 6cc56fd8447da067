/*
 * Enter becomes a move to the next field, and the caption labels are highlighted with ColorYEstilo
 * from doEnter until doExit.
 */
#include "framework/kxDBLookupCombo.h"

TkxDBLookupCombo::TkxDBLookupCombo(QWidget *Parent) : ui::DBLookupCombo(Parent) {}

bool TkxDBLookupCombo::keyDown(int &Key, Qt::KeyboardModifiers Shift) {
    if (EnterToTab && (Key == Qt::Key_Return || Key == Qt::Key_Enter)) {
        moveFocus(true);
        if (OnKeyDown)
            OnKeyDown(this, Key, Shift);
        // True marks Enter as handled, so the base combo's keyDown never runs for it.
        return true;
    }
    return ui::DBLookupCombo::keyDown(Key, Shift);
}

void TkxDBLookupCombo::doEnter() {
    ResaltarEtiquetas(ColorYEstilo);
    ui::DBLookupCombo::doEnter();
}

void TkxDBLookupCombo::doExit() {
    RestaurarEtiquetas(ColorYEstilo);
    ui::DBLookupCombo::doExit();
}
