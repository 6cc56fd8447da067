#pragma once

#include "platform/ui/DBCheckBox.h"

// The card's check box: Enter and Down move to the next field; Up is taken
// and goes nowhere.
class TkxDBCheckBox : public ui::DBCheckBox {
    Q_OBJECT
public:
    explicit TkxDBCheckBox(QWidget *Parent = nullptr);

    bool EnterToTab = true;

protected:
    bool keyDown(int &Key, Qt::KeyboardModifiers Shift) override;
};
