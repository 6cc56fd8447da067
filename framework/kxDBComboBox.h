#pragma once

#include "framework/ResaltadoEtiquetas.h"
#include "platform/ui/DBComboBox.h"

// The card's combo box: Enter moves to the next field; the caption labels light up while it has the focus.
class TkxDBComboBox : public ui::DBComboBox, public ResaltadoEtiquetas {
    Q_OBJECT
public:
    explicit TkxDBComboBox(QWidget *Parent = nullptr);

    bool EnterToTab = true;

protected:
    bool keyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    void doEnter() override;
    void doExit() override;
};
