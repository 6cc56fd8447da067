/*
 * Tests TkxFormContainer, which keeps screens as hidden child widgets, shows one at a time in a
 * placement mode and records the order they were shown in, together with the free navigation
 * functions around it. The fixture puts a 1000 x 700 container in a window and registers it
 * through RegistrarNavegacion, with a callback that counts menu requests. Forms that are dropped
 * are deleted later, so tests hold QPointers and check that they are null after
 * EliminarPendientes. The geometry checks show that the container keeps each form's mode and
 * applies it again when the container is resized or when a form is shown again.
 */
#include "framework/VariosNavegacion.h"
#include "framework/kxFormContainer.h"
#include "platform/ui/ModalAnswerer.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QVariant>

#include <memory>

#include <gtest/gtest.h>

namespace prueba {

// Stand-ins for the screens: a plain screen and a base maintenance form with
// its own placement mode.
class PantallaSimple : public QWidget {
    Q_OBJECT
public:
    explicit PantallaSimple(QWidget *parent = nullptr) : QWidget(parent) { resize(300, 200); }
};

// Its class name is what EsMantenimientoFacturacion recognises. ModoMostrarFormulario reads its
// ModoMostrar property: with the default it returns 2, and after the property is set to 3 it
// returns 3.
class TFormMantenimientoFacturacion : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ModoMostrar MEMBER ModoMostrar)
public:
    explicit TFormMantenimientoFacturacion(QWidget *parent = nullptr) : QWidget(parent) { resize(400, 300); }
    int ModoMostrar = TkxFormContainer::ModoCentrado;
};

} // namespace prueba

namespace {

QApplication &Aplicacion() {
    static int argc = 1;
    static char nombre[] = "prueba";
    static char *argv[] = {nombre, nullptr};
    // Kept alive to the end of the process: destroying it among the static
    // destructors at exit tears down Qt's input devices too late.
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

// Dropped forms are deleted later. Sending the pending DeferredDelete events deletes them now, so
// the QPointer checks can see it.
void EliminarPendientes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Contenedor : public ::testing::Test {
protected:
    void SetUp() override {
        Aplicacion();
        Ventana = std::make_unique<QWidget>();
        Ventana->resize(1000, 700);
        Fc = new TkxFormContainer(Ventana.get());
        Fc->setGeometry(0, 0, 1000, 700);
        Ventana->show();
        // Every MenuVentanas call is expected to run this callback once.
        RegistrarNavegacion(Fc, [this] { ++MenusMostrados; });
    }
    void TearDown() override {
        // Unregisters first, so no later code calls into a fixture that is gone, then deletes the
        // forms still waiting for deletion while the window still exists.
        RegistrarNavegacion(nullptr, {});
        EliminarPendientes();
    }

    std::unique_ptr<QWidget> Ventana;
    TkxFormContainer *Fc = nullptr;
    int MenusMostrados = 0;
};

TEST_F(Contenedor, PlacementModesAreKeptAndReappliedOnResize) {
    // A created form is a hidden child of the container until it is shown.
    auto *Lleno = Fc->CreateForm<prueba::PantallaSimple>();
    auto *Centrado = Fc->CreateForm<prueba::PantallaSimple>();
    EXPECT_FALSE(Lleno->isVisible());
    EXPECT_EQ(Lleno->parentWidget(), Fc);

    Fc->MostrarFormulario(Lleno, false, TkxFormContainer::ModoCliente);
    EXPECT_EQ(Lleno->geometry(), Fc->rect());
    Fc->MostrarFormulario(Centrado, false, TkxFormContainer::ModoCentrado);
    // Centred: (1000 - 300) / 2 = 350 and (700 - 200) / 2 = 250.
    EXPECT_EQ(Centrado->geometry(), QRect(350, 250, 300, 200));
    EXPECT_FALSE(Lleno->isVisible()) << "the previous screen is only hidden";
    EXPECT_TRUE(Fc->HasForm(Lleno));

    Fc->resize(800, 600);
    // After the resize: (800 - 300) / 2 = 250 and (600 - 200) / 2 = 200.
    EXPECT_EQ(Centrado->geometry(), QRect(250, 200, 300, 200));
    EXPECT_EQ(Lleno->geometry(), QRect(0, 0, 800, 600)) << "hidden forms keep their mode too";
}

TEST_F(Contenedor, HistoryMovesAReshownFormToTheEndAndNeverHoldsItTwice) {
    auto *A = Fc->CreateForm<prueba::PantallaSimple>();
    auto *B = Fc->CreateForm<prueba::PantallaSimple>();
    EXPECT_EQ(Fc->UltimoFormulario(), nullptr);
    // Mode 3 is the one the going-back test shows filling the container.
    Fc->MostrarFormulario(A, false, 3);
    Fc->MostrarFormulario(B, false, 3);
    // Showing A again moves it to the end of the history instead of adding a second entry.
    Fc->MostrarFormulario(A, false, 3);
    EXPECT_EQ(Fc->Historia(), (QList<QWidget *>{B, A}));
    EXPECT_EQ(Fc->CurrentForm(), A);
    EXPECT_EQ(Fc->UltimoFormulario(), A);
    EXPECT_EQ(Fc->FormCount(), 2);
}

TEST_F(Contenedor, FreeCurrentDropsThePreviousForm) {
    QPointer<QWidget> A = Fc->CreateForm<prueba::PantallaSimple>();
    auto *B = Fc->CreateForm<prueba::PantallaSimple>();
    Fc->MostrarFormulario(A, false, 3);
    // Passing true drops the form that was current, A, which is then deleted later.
    Fc->MostrarFormulario(B, true, 3);
    EXPECT_FALSE(Fc->HasForm(A));
    EXPECT_EQ(Fc->Historia(), (QList<QWidget *>{B}));
    EliminarPendientes();
    EXPECT_TRUE(A.isNull());
}

TEST_F(Contenedor, DroppingAFormNotHeldIsAnError) {
    prueba::PantallaSimple Fuera;
    // The container throws for any form it does not hold, and HasForm(nullptr) is false.
    EXPECT_THROW(Fc->DropForm(&Fuera), std::runtime_error);
    EXPECT_THROW(Fc->ShowForm(&Fuera, false, 3), std::runtime_error);
    EXPECT_FALSE(Fc->HasForm(nullptr));
}

TEST_F(Contenedor, GoingBackReshowsThePreviousScreenInItsOwnMode) {
    // Level-configuration-like screen (own mode 2) first, then a plain one.
    auto *Niveles = Fc->CreateForm<prueba::TFormMantenimientoFacturacion>();
    QPointer<QWidget> Simple = Fc->CreateForm<prueba::PantallaSimple>();
    Fc->MostrarFormulario(Niveles, false, 2);
    Fc->MostrarFormulario(Simple, false, 3);
    // Moves it away, so the geometry check below proves that going back places it again.
    Niveles->move(0, 0); // only re-showing may place it again

    // Simple is dropped at once, and Niveles comes back in its own mode 2, centred: (1000 - 400) /
    // 2 = 300 and (700 - 300) / 2 = 200.
    IrAtras(Simple);
    EXPECT_FALSE(Fc->HasForm(Simple)) << "a dropped screen counts as not open at once";
    EXPECT_EQ(Fc->CurrentForm(), Niveles);
    EXPECT_EQ(Niveles->geometry(), QRect(300, 200, 400, 300));
    EXPECT_TRUE(Niveles->isVisible());
    EliminarPendientes();
    EXPECT_TRUE(Simple.isNull());

    // The other way round: the plain screen comes back filling the container.
    auto *Otra = Fc->CreateForm<prueba::PantallaSimple>();
    Fc->MostrarFormulario(Otra, false, 3);
    // Shrinks it, so filling the container again proves that going back placed it again.
    Otra->resize(10, 10);
    Fc->MostrarFormulario(Niveles, false, 2);
    IrAtras(Niveles);
    EXPECT_EQ(Fc->CurrentForm(), Otra);
    EXPECT_EQ(Otra->geometry(), Fc->rect());
}

TEST_F(Contenedor, GoingBackFromAScreenNotInFrontKeepsTheCurrentOne) {
    QPointer<QWidget> A = Fc->CreateForm<prueba::PantallaSimple>();
    auto *B = Fc->CreateForm<prueba::PantallaSimple>();
    Fc->MostrarFormulario(A, false, 3);
    Fc->MostrarFormulario(B, false, 3);
    // A is not in front: it is dropped and B stays current.
    IrAtras(A);
    EXPECT_EQ(Fc->CurrentForm(), B);
    EXPECT_EQ(Fc->Historia(), (QList<QWidget *>{B}));
    EliminarPendientes();
    EXPECT_TRUE(A.isNull());
}

TEST_F(Contenedor, ClosingTheOnlyScreenLeavesTheContainerEmpty) {
    auto *A = Fc->CreateForm<prueba::PantallaSimple>();
    Fc->MostrarFormulario(A, false, 3);
    IrAtras(A);
    EXPECT_EQ(Fc->FormCount(), 0);
    EXPECT_EQ(Fc->CurrentForm(), nullptr);
    EXPECT_EQ(Fc->UltimoFormulario(), nullptr);
}

TEST_F(Contenedor, AFormDestroyedElsewhereLeavesContainerAndHistory) {
    auto *A = Fc->CreateForm<prueba::PantallaSimple>();
    auto *B = Fc->CreateForm<prueba::PantallaSimple>();
    Fc->MostrarFormulario(A, false, 3);
    Fc->MostrarFormulario(B, false, 3);
    // A form deleted from outside is removed from the list and the history, and no form is current
    // afterwards.
    delete B;
    EXPECT_EQ(Fc->CurrentForm(), nullptr);
    EXPECT_EQ(Fc->Historia(), (QList<QWidget *>{A}));
    EXPECT_EQ(Fc->FormCount(), 1);
}

TEST_F(Contenedor, CloseAllDropsEveryFormAndClearsTheHistory) {
    QList<QPointer<QWidget>> Formas;
    for (int i = 0; i < 3; ++i) {
        Formas.append(Fc->CreateForm<prueba::PantallaSimple>());
        Fc->MostrarFormulario(Formas.last(), false, 3);
    }
    Fc->CloseAll();
    EXPECT_EQ(Fc->FormCount(), 0);
    EXPECT_TRUE(Fc->Historia().isEmpty());
    EliminarPendientes();
    for (const auto &F : Formas)
        EXPECT_TRUE(F.isNull());
}

TEST_F(Contenedor, ShowModeOfAScreenDependsOnItsClass) {
    prueba::TFormMantenimientoFacturacion Base;
    prueba::PantallaSimple Simple;
    EXPECT_EQ(ModoMostrarFormulario(&Base), 2);
    Base.ModoMostrar = 3;
    EXPECT_EQ(ModoMostrarFormulario(&Base), 3);
    EXPECT_EQ(ModoMostrarFormulario(&Simple), 3);
    EXPECT_TRUE(EsMantenimientoFacturacion(&Base));
    EXPECT_FALSE(EsMantenimientoFacturacion(&Simple));
}

TEST_F(Contenedor, GoingBackFromAFormNotHeldIsReportedAndChangesNothing) {
    auto *A = Fc->CreateForm<prueba::PantallaSimple>();
    Fc->MostrarFormulario(A, false, 3);
    prueba::PantallaSimple Fuera;
    // Closes the error dialog. Exactly one request is expected, with "Error en Ir atrás" in its
    // caption or its text, and nothing else changes.
    ui::ModalAnswerer Respuestas([](QDialog &D, const ui::ModalRequest &) { ui::closeWindow(D); });
    IrAtras(&Fuera);
    ASSERT_EQ(Respuestas.count(), 1);
    EXPECT_TRUE(Respuestas.requests().first().caption.contains("Error en Ir atrás") ||
                Respuestas.requests().first().text.contains("Error en Ir atrás"));
    EXPECT_EQ(Fc->CurrentForm(), A);
    EXPECT_EQ(Fc->Historia(), (QList<QWidget *>{A}));
}

TEST_F(Contenedor, MenuVentanasAsksTheMainWindow) {
    MenuVentanas();
    EXPECT_EQ(MenusMostrados, 1);
}

} // namespace

#include "kxFormContainer_test.moc"
