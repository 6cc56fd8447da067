#pragma once

#include "platform/ui/ControlEvents.h"

#include <QTabWidget>

#include <functional>

namespace ui {

// A tabbed page control whose page events come only from the user: a click on
// a tab or the keyboard. Pages chosen from code change without any event.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

    QWidget *activePage() const { return currentWidget(); }
    void setActivePage(QWidget *page) { setCurrentWidget(page); }
    int activePageIndex() const { return currentIndex(); }
    void setActivePageIndex(int index) { setCurrentIndex(index); }

    // Before a user's change; clearing AllowChange keeps the current page.
    std::function<void(QObject *Sender, bool &AllowChange)> OnChanging;
    // After a user's change.
    NotifyEvent OnChange;

    // Changes to page index as the user does, events included.
    void selectPageAsUser(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool userMayChange();
    void pageChanged();

    bool userChange_ = false;
};

} // namespace ui
