#pragma once

#include "framework/ResaltadoEtiquetas.h"
#include "platform/ui/DBDateTimePicker.h"

// The card's date editor: Enter and Down move to the next field, Up to the
// previous one, F3 opens the calendar; the caption labels light up while it
// has the focus (bold is removed at exit).
class TkxDBDateTimePicker : public ui::DBDateTimePicker, public ResaltadoEtiquetas {
    Q_OBJECT
public:
    explicit TkxDBDateTimePicker(QWidget *Parent = nullptr);

    bool EnterToTab = true;

protected:
    bool keyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    void doEnter() override;
    void doExit() override;
};
