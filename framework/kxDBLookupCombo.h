#pragma once

#include "framework/ResaltadoEtiquetas.h"
#include "platform/ui/DBLookupCombo.h"

// The card's lookup combo: Enter moves to the next field; the caption labels light up while it has the focus.
class TkxDBLookupCombo : public ui::DBLookupCombo, public ResaltadoEtiquetas {
    Q_OBJECT
public:
    explicit TkxDBLookupCombo(QWidget *Parent = nullptr);

    bool EnterToTab = true;

protected:
    bool keyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    void doEnter() override;
    void doExit() override;
};
