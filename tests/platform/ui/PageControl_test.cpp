/*
 * Tests that ui::PageControl fires OnChanging and OnChange only when the user changes the page.
 * Paginas builds a shown three-tab control, counts both events, and answers OnChanging with the
 * value of Permitir. Mouse clicks on a tab's centre and Ctrl+Tab stand in for the user.
 */
#include "platform/ui/PageControl.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QApplication &app() {
    static int argc = 1;
    static char name[] = "PageControl_test";
    static char *argv[] = {name, nullptr};
    // Kept alive to the end of the process: destroying it among the static
    // destructors at exit tears down Qt's input devices too late.
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

struct Paginas {
    // Declared first so the QApplication exists before Control is built, since members are
    // initialised in declaration order.
    QApplication &App = app();
    ui::PageControl Control;
    int Cambiando = 0, Cambios = 0;
    bool Permitir = true;
    Paginas() {
        Control.addTab(new QWidget, "Lista");
        Control.addTab(new QWidget, "Ficha");
        Control.addTab(new QWidget, "Otros");
        Control.resize(400, 300);
        Control.show();
        Control.OnChanging = [this](QObject *, bool &Allow) {
            ++Cambiando;
            Allow = Permitir;
        };
        Control.OnChange = [this](QObject *) { ++Cambios; };
    }
    void ClickEn(int Index) {
        QTabBar *Barra = Control.tabBar();
        QTest::mouseClick(Barra, Qt::LeftButton, {}, Barra->tabRect(Index).center());
    }
};

} // namespace

TEST(PageControl, CodeChangesFireNoEvents) {
    Paginas P;
    // Two code-driven changes in a row end on page 2 and leave both counters at zero.
    P.Control.setActivePageIndex(1);
    P.Control.setActivePage(P.Control.widget(2));
    EXPECT_EQ(P.Control.activePageIndex(), 2);
    EXPECT_EQ(P.Cambiando, 0);
    EXPECT_EQ(P.Cambios, 0);
}

TEST(PageControl, UserChangesFireBothEventsAndMayBeRefused) {
    Paginas P;
    P.ClickEn(1);
    EXPECT_EQ(P.Control.activePageIndex(), 1);
    EXPECT_EQ(P.Cambiando, 1);
    EXPECT_EQ(P.Cambios, 1);

    P.ClickEn(1); // the page in use: nothing happens
    EXPECT_EQ(P.Cambiando, 1);

    // Refusing keeps page 1 active: OnChanging counts a second time while OnChange stays at 1.
    P.Permitir = false;
    P.ClickEn(2);
    EXPECT_EQ(P.Control.activePageIndex(), 1);
    EXPECT_EQ(P.Cambiando, 2);
    EXPECT_EQ(P.Cambios, 1);

    P.Permitir = true;
    // Ctrl+Tab moves from page 1 to page 2 and counts as a user change, so OnChange reaches 2.
    QTest::keyClick(&P.Control, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(P.Control.activePageIndex(), 2);
    EXPECT_EQ(P.Cambios, 2);
}
