#pragma once

#include <QChar>
#include <QObject>
#include <Qt>

#include <functional>

namespace ui {

// Event handler types of the program's controls. The sender comes first, as
// forms bind one handler to several controls.
using NotifyEvent = std::function<void(QObject *Sender)>;
using KeyEvent = std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)>;
using KeyPressEvent = std::function<void(QObject *Sender, QChar &Key)>;
using MouseEvent =
    std::function<void(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using MouseMoveEvent = std::function<void(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;

} // namespace ui
