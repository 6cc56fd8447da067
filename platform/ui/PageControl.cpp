/*
 * Separates user page changes from code changes with userChange_. Clicks and arrows on the tab
 * bar, caught by an event filter, and Ctrl+Tab-style keys all go through selectPageAsUser. That
 * method asks OnChanging, then sets the flag around setCurrentIndex so that the currentChanged
 * handler calls OnChange. A setCurrentIndex made anywhere else finds the flag clear and raises no
 * event.
 */
#include "platform/ui/PageControl.h"

#include "platform/ui/Guard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>

namespace ui {

PageControl::PageControl(QWidget *parent) : QTabWidget(parent) {
    tabBar()->installEventFilter(this);
    connect(this, &QTabWidget::currentChanged, this, [this](int) { pageChanged(); });
}

bool PageControl::userMayChange() {
    bool allow = true;
    guard([&] {
        if (OnChanging)
            OnChanging(this, allow);
    });
    return allow;
}

void PageControl::pageChanged() {
    if (!userChange_)
        return;
    // Cleared before OnChange runs, so a setCurrentIndex made inside the handler raises no second
    // OnChange.
    userChange_ = false;
    guard([&] {
        if (OnChange)
            OnChange(this);
    });
}

void PageControl::selectPageAsUser(int index) {
    if (index == currentIndex() || index < 0 || index >= count() || !userMayChange())
        return;
    userChange_ = true;
    setCurrentIndex(index);
    userChange_ = false;
}

bool PageControl::eventFilter(QObject *watched, QEvent *event) {
    if (watched == tabBar()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const int index = tabBar()->tabAt(mouse->position().toPoint());
            // A press on the current tab, or outside every tab (tabAt gives -1), falls through to
            // the tab bar. A press on another tab is consumed, so the tab bar cannot change the
            // page without asking OnChanging.
            if (mouse->button() == Qt::LeftButton && index >= 0 && index != currentIndex()) {
                selectPageAsUser(index);
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            int step = 0;
            if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Up)
                step = -1;
            else if (key->key() == Qt::Key_Right || key->key() == Qt::Key_Down)
                step = 1;
            if (step != 0) {
                // Arrows move one page and do not wrap. At the first or last page selectPageAsUser
                // rejects the out-of-range index, but the key is still consumed.
                selectPageAsUser(currentIndex() + step);
                return true;
            }
        } else if (event->type() == QEvent::Wheel) {
            return true; // the wheel would change pages behind the events' back
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

void PageControl::keyPressEvent(QKeyEvent *event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (ctrl && count() > 0 &&
        (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageDown ||
         event->key() == Qt::Key_PageUp)) {
        const bool back = event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageUp ||
                          (event->key() == Qt::Key_Tab && shift);
        // Adding count() - 1 steps back one page with wrap-around while keeping the sum
        // non-negative. With 4 pages at index 0, (0 + 3) % 4 = 3; going forward from 3, (3 + 1) %
        // 4 = 0.
        selectPageAsUser((currentIndex() + (back ? count() - 1 : 1)) % count());
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}

} // namespace ui
