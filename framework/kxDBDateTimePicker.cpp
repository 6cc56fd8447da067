/*
 * Sets up the date editor's year popup and catches F3, Enter, Down and Up before the base key
 * handler sees them. The caption labels are lit in colour only, with no bold.
 */
#include "framework/kxDBDateTimePicker.h"

#include <QDate>

TkxDBDateTimePicker::TkxDBDateTimePicker(QWidget *Parent) : ui::DBDateTimePicker(Parent) {
    setEpoch(2015);
    // The year popup shows ten years per column and starts ten years before the current year.
    yearPopupPerColumn = 10;
    yearPopupStart = QDate::currentDate().year() - 10;
}

bool TkxDBDateTimePicker::keyDown(int &Key, Qt::KeyboardModifiers Shift) {
    // F3 opens the calendar even when EnterToTab is off, and it never reaches the base handler.
    if (Key == Qt::Key_F3) {
        openCalendar();
        if (OnKeyDown)
            OnKeyDown(this, Key, Shift);
        return true;
    }
    const bool Adelante = Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Down;
    if (EnterToTab && (Adelante || Key == Qt::Key_Up)) {
        // Up moves the focus back because Adelante is false for it. Enter, Return and Down move it
        // forward.
        moveFocus(Adelante);
        if (OnKeyDown)
            OnKeyDown(this, Key, Shift);
        return true;
    }
    return ui::DBDateTimePicker::keyDown(Key, Shift);
}

void TkxDBDateTimePicker::doEnter() {
    ResaltarEtiquetas(ColorSinNegrita);
    ui::DBDateTimePicker::doEnter();
}

void TkxDBDateTimePicker::doExit() {
    RestaurarEtiquetas(ColorSinNegrita);
    ui::DBDateTimePicker::doExit();
}
