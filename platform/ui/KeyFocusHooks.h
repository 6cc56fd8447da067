#pragma once

#include "platform/ui/ControlEvents.h"
#include "platform/ui/Guard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace ui {

// The key and focus steps of the original's windowed controls, over any Qt
// widget W: keyDown (OnKeyDown, then the widget's own handling unless the key
// was taken), keyPress (OnKeyPress; a null character refuses the key), and
// doEnter / doExit (OnEnter / OnExit). Subclasses override the steps and call
// the base step to pass a key on.
template <class W> class KeyFocusHooks : public W {
public:
    using W::W;

    NotifyEvent OnEnter, OnExit;
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;

    // Moves the focus to the next (or previous) control of the window's tab
    // order once the current event is over, as a Tab key would.
    void moveFocus(bool next) {
        QPointer<W> self(this);
        QTimer::singleShot(0, this, [self, next] {
            if (self && self->hasFocus())
                // The widget's own focusNextPrevChild may walk inside it
                // (a date editor's sections); the tab order is QWidget's.
                static_cast<KeyFocusHooks *>(self.data())->QWidget::focusNextPrevChild(next);
        });
    }

protected:
    // Returns true when the key was taken: the widget's own handling is skipped.
    virtual bool keyDown(int &key, Qt::KeyboardModifiers shift) {
        if (OnKeyDown)
            OnKeyDown(this, key, shift);
        return key == 0;
    }
    virtual void keyPress(QChar &key) {
        if (OnKeyPress)
            OnKeyPress(this, key);
    }
    virtual void doEnter() {
        if (OnEnter)
            OnEnter(this);
    }
    virtual void doExit() {
        if (OnExit)
            OnExit(this);
    }
    // Types a character the key press step replaced (default: nothing).
    virtual void typeReplaced(QChar, QKeyEvent *) {}

    void keyPressEvent(QKeyEvent *event) override {
        int key = event->key();
        bool taken = false;
        guard([&] { taken = keyDown(key, event->modifiers()); });
        if (taken) {
            event->accept();
            return;
        }
        const QString text = event->text();
        if (!text.isEmpty() && text.at(0).isPrint()) {
            QChar c = text.at(0);
            guard([&] { keyPress(c); });
            if (c.isNull()) {
                event->accept();
                return;
            }
            if (c != text.at(0)) {
                typeReplaced(c, event);
                event->accept();
                return;
            }
        }
        W::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override {
        W::focusInEvent(event);
        guard([&] { doEnter(); });
    }
    void focusOutEvent(QFocusEvent *event) override {
        guard([&] { doExit(); });
        W::focusOutEvent(event);
    }
};

} // namespace ui
