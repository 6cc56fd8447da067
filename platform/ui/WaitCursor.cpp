/*
 * Pushes the wait cursor onto the application's override stack on construction and pops it on
 * destruction, but only when a GUI application exists.
 */
#include "platform/ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {

WaitCursor::WaitCursor() {
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        active_ = true;
    }
}

WaitCursor::~WaitCursor() {
    // The application is checked again because it may be gone by now; active_ keeps a guard from
    // popping a cursor it never pushed.
    if (active_ && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

} // namespace ui
