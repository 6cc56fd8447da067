#pragma once

#include "platform/ui/KeyFocusHooks.h"

#include <QPushButton>

// The dialogs' push button: Enter moves to the next control, Up to the
// previous one, and Down presses it.
class TkxButton : public ui::KeyFocusHooks<QPushButton> {
public:
    explicit TkxButton(QWidget *Parent = nullptr);

    bool EnterToTab = true;

protected:
    bool keyDown(int &Key, Qt::KeyboardModifiers Shift) override;
};
