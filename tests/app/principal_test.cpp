/*
 * Tests the main window: startup from the command-line arguments, its menus, links and status bar,
 * the generic screen opener with its check steps, the open-windows menu and the background
 * picture. Each window is built from a seven-element argument list. Startup tests assert how many
 * dialogs the answerer recorded and whether the session connected. The VentanaPrincipal fixture
 * builds its window on an empty database path so that it stands without data, then drops that
 * startup's dialogs. Two small widgets serve as the screens opened: one counts its creations, and
 * one throws from its constructor.
 */
#include "EntornoPruebas.h"

#include "app/principal.h"
#include "framework/kxIBQuery.h"
#include "platform/data/Database.h"
#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"
#include "platform/ui/ProgramFolder.h"
#include "tests/support/TestDatabase.h"

#include "ui_principal.h"

#include <QEnterEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Company, group, database, user id, user name, password and a final 0, with company, group and
// user all set to 1.
QStringList Sesion(const QString &Base, const QString &Clave = QStringLiteral("x")) {
    return {"1", "1", Base, "1", "SYSDBA", Clave, "0"};
}

// The title from the form design, which the window keeps when the session does not start.
const QString TituloDiseno = QStringLiteral("Módulo Almacenes Zembríos");

// A small screen for the opener pattern.
class PantallaPrueba : public QWidget {
    Q_OBJECT
public:
    explicit PantallaPrueba(QWidget *parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("PantallaPrueba"));
        setWindowTitle(QStringLiteral("Pantalla de prueba"));
        resize(200, 100);
        // Counts constructions, so a test can tell a reused screen from a new one.
        ++Creadas;
    }
    // Stays -1 until the opener's field callback sets it.
    int Modo = -1;
    static inline int Creadas = 0;
};

class PantallaFallida : public QWidget {
    Q_OBJECT
public:
    explicit PantallaFallida(QWidget *parent = nullptr) : QWidget(parent) {
        // Throws from the constructor, so the opener's error path runs.
        throw std::runtime_error("no se pudo crear");
    }
};

// With no arguments there is one refusal dialog, a non-zero exit code and no connection.
TEST(Arranque, WithoutArgumentsRefusesOnceAndNeverConnects) {
    ModulosDatos Modulos;
    auto Respuestas = ResponderAceptar();
    TFormPrincipalAlmacenesZembrios Principal({});
    EXPECT_NE(Principal.CodigoSalida(), 0);
    ASSERT_EQ(Respuestas->count(), 1);
    EXPECT_EQ(Respuestas->requests().first().caption, "No se puede ejecutar");
    EXPECT_TRUE(Respuestas->requests().first().text.contains(
        "Esta aplicación sólo puede ejecutarse desde Velquor SQL."));
    EXPECT_FALSE(Modulos.Sesion->BaseDatosVelquor->connected());
}

// Each bad number, and a list that is too short, gives exactly one dialog naming the argument. The
// dialog never echoes the password text, and IdEmpresaSesion stays at the 0 that ModulosDatos set.
TEST(Arranque, BadNumbersRefuseWithAClearMessageAndNoConnection) {
    const QList<QStringList> Casos = {
        {"x", "1", "base.fdb", "1", "SYSDBA", "clave", "0"},
        {"1", "", "base.fdb", "1", "SYSDBA", "clave", "0"},
        {"1", "1", "base.fdb", "uno", "SYSDBA", "clave", "0"},
        {"1", "1", "base.fdb"},
    };
    for (const QStringList &Argumentos : Casos) {
        ModulosDatos Modulos;
        auto Respuestas = ResponderAceptar();
        TFormPrincipalAlmacenesZembrios Principal(Argumentos);
        EXPECT_NE(Principal.CodigoSalida(), 0) << Argumentos.join(' ').toStdString();
        ASSERT_EQ(Respuestas->count(), 1);
        EXPECT_TRUE(Respuestas->requests().first().text.contains("argumento"))
            << Argumentos.join(' ').toStdString();
        EXPECT_FALSE(Respuestas->requests().first().text.contains("clave"));
        EXPECT_FALSE(Modulos.Sesion->BaseDatosVelquor->connected());
        EXPECT_EQ(IdEmpresaSesion, 0) << "nothing is read from a bad command line";
    }
}

// Full startup on the demo database. It shows no dialog and builds the title from the company name
// and the user. The default warehouse is the group's first by CODIGO, the decimals come from the
// company row with null read as 0, and qUsuarios is open.
TEST(Arranque, StartsTheSessionOnTheDemoDatabase) {
    TestDatabase Demo(TestDatabase::Contenido::Demo);
    ModulosDatos Modulos;
    auto Respuestas = ResponderAceptar();
    TFormPrincipalAlmacenesZembrios Principal(Sesion(Demo.path()));
    EXPECT_EQ(Principal.CodigoSalida(), 0);
    EXPECT_EQ(Respuestas->count(), 0)
        << (Respuestas->count() ? Respuestas->requests().first().text.toStdString() : "");

    const QString Empresa =
        ValorBase(Demo, "SELECT NOMBRE FROM EMPRESAS WHERE IDEMPRESAS = 1").toString().trimmed();
    // The spaces are part of the title: two before the module name, three after it, and four
    // before Usuario:.
    EXPECT_EQ(Principal.windowTitle(), "  Módulo Almacenes Zembríos   " + Empresa + "    Usuario: SYSDBA");
    EXPECT_EQ(
        AlmacenDefecto,
        ValorBase(Demo, "SELECT FIRST 1 IDALMACENES FROM ALMACENES WHERE GRUPOEMPRESAS = 1 ORDER BY CODIGO")
            .toInt());
    EXPECT_EQ(
        DecimalesCantidad,
        ValorBase(Demo, "SELECT COALESCE(DECIMALESCANTIDAD, 0) FROM EMPRESAS WHERE IDEMPRESAS = 1").toInt());
    EXPECT_EQ(
        DecimalesPrecio,
        ValorBase(Demo, "SELECT COALESCE(DECIMALESPRECIO, 0) FROM EMPRESAS WHERE IDEMPRESAS = 1").toInt());
    EXPECT_TRUE(Modulos.Comunes->qUsuarios->active());
    EXPECT_FALSE(Modulos.Comunes->qUsuarios->isEmpty());
    EXPECT_EQ(NombreBaseDatos, Demo.path());
    EXPECT_EQ(ClaveUsuario, "x");
}

// A database that cannot be opened still gives exit code 0. A single error dialog appears without
// the password, and the title stays the design title because the session title is never set.
TEST(Arranque, AWrongDatabaseIsReportedOnceAndTheWindowStays) {
    QTemporaryDir Carpeta;
    ModulosDatos Modulos;
    auto Respuestas = ResponderAceptar();
    TFormPrincipalAlmacenesZembrios Principal(Sesion(Carpeta.filePath("no-existe.fdb"), "ClaveSecreta99"));
    EXPECT_EQ(Principal.CodigoSalida(), 0);
    ASSERT_EQ(Respuestas->count(), 1);
    const QString Texto = Respuestas->requests().first().text;
    EXPECT_TRUE(Texto.contains("Error al Abrir las Tablas y cargar el Almacen por defecto:"))
        << Texto.toStdString();
    EXPECT_FALSE(Texto.contains("ClaveSecreta99"));
    EXPECT_EQ(Principal.windowTitle(), TituloDiseno);
}

class VentanaPrincipal : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas = ResponderAceptar();
        // A session without a database behind it: the window still stands.
        Principal =
            std::make_unique<TFormPrincipalAlmacenesZembrios>(QStringList{"1", "1", "", "1", "u", "c", "0"});
        // Dialogs from that startup are dropped, so each test counts only its own.
        Respuestas->clear();
        Principal->show();
    }
    void TearDown() override {
        // The window is deleted first, then pending deferred deletes run, so objects queued with
        // deleteLater are gone before the next test.
        Principal.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Ui::TFormPrincipalAlmacenesZembrios &Ui() { return *Principal->Formulario(); }

    // Declared first, so the modules outlive the answerer and the window, which are destroyed
    // before them.
    ModulosDatos Modulos;
    std::unique_ptr<ui::ModalAnswerer> Respuestas;
    std::unique_ptr<TFormPrincipalAlmacenesZembrios> Principal;
};

TEST_F(VentanaPrincipal, MenuItemsHaveTheirCaptionsAndStates) {
    struct Caso {
        QAction *Accion;
        const char *Texto;
        bool Activo;
        bool Visible;
    };
    const QList<Caso> Casos = {
        {Ui().N1, "  ", true, true},
        {Ui().Mantenimientos->menuAction(), "Ficheros", true, true},
        {Ui().MantenimientoEstanterias, "Mantenimiento de Estanterias", true, true},
        {Ui().PorArticuloAlmacenes, "Estanterias por Articulo", true, true},
        {Ui().ConfiguraciondeNiveles, "Configuración de Niveles", true, true},
        {Ui().Salir1, "Salir", true, true},
        {Ui().PartesAlmacen1->menuAction(), "Partes Almacen", false,
         false}, // a hidden action reads as disabled
        {Ui().Utilidades->menuAction(), "Utilidades", true, true},
        {Ui().FiltrosBusqueda, "Mantenimiento Filtros Busqueda", false, true},
        {Ui().Formularios, "Mantenimiento Formularios", false, true},
        {Ui().Listados, "Mantenimiento Listados", true, true},
        {Ui().Listados1->menuAction(), "Listados", true, true},
        {Ui().ListadoExistenciasUbicaciones1, "Listado Existencias Ubicaciones", true, true},
        {Ui().Ventanas, "Ventanas", true, true},
        {Ui().Ver->menuAction(), "Ver", true, true},
        {Ui().Ayuda, "Ayuda", false, true},
        {Ui().BarraDeEstado, "Ocultar barra de estado", true, true},
        {Ui().Salir, "Salir", true, true},
    };
    // QAction::isVisible reports the action's own flag, not whether a menu is showing on screen.
    for (const Caso &C : Casos) {
        EXPECT_EQ(C.Accion->text(), QString::fromUtf8(C.Texto));
        EXPECT_EQ(C.Accion->isEnabled(), C.Activo)
            << "[" << C.Texto << "] " << C.Accion->objectName().toStdString();
        EXPECT_EQ(C.Accion->isVisible(), C.Visible) << C.Texto;
    }
    EXPECT_EQ(Ui().Ayuda->shortcut(), QKeySequence(Qt::Key_F1));
    // The menu bar in its order.
    QStringList Barra;
    // Reading the menu bar's actions checks order and texts together, including the hidden Partes
    // Almacen.
    for (QAction *Accion : Ui().suiMainMenu1->actions())
        Barra << Accion->text();
    EXPECT_EQ(Barra, (QStringList{"  ", "Ficheros", "Partes Almacen", "Utilidades", "Listados", "Ventanas",
                                  "Ver", "Salir"}));
}

// BarraDeEstado toggles the status bar. VerClick, run as when the Ver menu opens, sets the item's
// text to what the next trigger will do.
TEST_F(VentanaPrincipal, StatusBarTogglesAndTheViewMenuFollows) {
    EXPECT_TRUE(Ui().StatusBar->isVisible());
    Ui().BarraDeEstado->trigger();
    EXPECT_FALSE(Ui().StatusBar->isVisible());
    Principal->VerClick();
    EXPECT_EQ(Ui().BarraDeEstado->text(), "Ver barra de estado");
    Ui().BarraDeEstado->trigger();
    Principal->VerClick();
    EXPECT_TRUE(Ui().StatusBar->isVisible());
    EXPECT_EQ(Ui().BarraDeEstado->text(), "Ocultar barra de estado");
}

// Each link is bold and underlined. An enter event gives it the maroon style (128, 0, 0), and a
// leave event gives it white (255, 255, 255).
TEST_F(VentanaPrincipal, LinksTurnMaroonUnderTheMouse) {
    for (QLabel *Enlace : {Ui().Label2, Ui().Label3, Ui().Label4, Ui().Label6, Ui().Label7, Ui().Label8}) {
        EXPECT_TRUE(Enlace->font().bold() && Enlace->font().underline()) << Enlace->text().toStdString();
        // sendEvent delivers the event synchronously, so the style is already set when it returns.
        QEnterEvent Entrar(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(Enlace, &Entrar);
        EXPECT_TRUE(Enlace->styleSheet().contains("128, 0, 0"));
        QEvent Salir(QEvent::Leave);
        QCoreApplication::sendEvent(Enlace, &Salir);
        EXPECT_TRUE(Enlace->styleSheet().contains("255, 255, 255"));
    }
    EXPECT_EQ(Ui().Label1->text(), "Ficheros");
    EXPECT_EQ(Ui().Label5->text(), "Listados");
}

// Salir closes the window directly; no confirmation dialog is recorded.
TEST_F(VentanaPrincipal, ExitClosesWithoutAQuestion) {
    Ui().Salir->trigger();
    EXPECT_FALSE(Principal->isVisible());
    EXPECT_EQ(Respuestas->count(), 0);
}

// AbrirPantalla creates the screen in the container, stores it in the QPointer and applies the
// field callback; with placement 3 its geometry ends equal to the container's rect.
// AntesComprobacion runs on every call, but DespuesComprobacion runs only when the screen was not
// already in front, as the counts 2 and 1 show.
TEST_F(VentanaPrincipal, OpenerCreatesOnceAndLeavesAScreenInFrontAlone) {
    QPointer<PantallaPrueba> Referencia;
    PantallaPrueba::Creadas = 0;
    int Antes = 0, Despues = 0;
    TFormPrincipalAlmacenesZembrios::PasosApertura Pasos;
    Pasos.AntesComprobacion = [&] { ++Antes; };
    Pasos.DespuesComprobacion = [&] { ++Despues; };
    Pasos.Colocacion = 3;
    // Sets Modo to 1 on the first opening; the later callbacks that set 2 show when the callback
    // runs at all.
    std::function<void(PantallaPrueba &)> Campo = [](PantallaPrueba &P) { P.Modo = 1; };

    Principal->AbrirPantalla(Referencia, Pasos, Campo);
    ASSERT_TRUE(Referencia);
    EXPECT_EQ(Principal->FormContainer->CurrentForm(), Referencia.data());
    EXPECT_EQ(Referencia->Modo, 1);
    EXPECT_EQ(Referencia->geometry(), Principal->FormContainer->rect());

    // Already in front: only the steps before the check run; the mode stays.
    Principal->AbrirPantalla<PantallaPrueba>(Referencia, Pasos, [](PantallaPrueba &P) { P.Modo = 2; });
    EXPECT_EQ(Referencia->Modo, 1);
    EXPECT_EQ(Antes, 2);
    EXPECT_EQ(Despues, 1);
    EXPECT_EQ(PantallaPrueba::Creadas, 1);

    // Dropped from the container: the next opening creates it anew.
    IrAtras(Referencia);
    // After IrAtras the next opening builds a second screen, counted as creation 2. Its Modo is 2,
    // and the container holds only one form.
    Principal->AbrirPantalla<PantallaPrueba>(Referencia, Pasos, [](PantallaPrueba &P) { P.Modo = 2; });
    EXPECT_EQ(PantallaPrueba::Creadas, 2);
    EXPECT_EQ(Referencia->Modo, 2);
    EXPECT_EQ(Principal->FormContainer->FormCount(), 1);
}

TEST_F(VentanaPrincipal, AFailedCreationIsReportedAndNothingShows) {
    QPointer<PantallaFallida> Referencia;
    // With default steps, the failure shows a plain "Error" dialog. With ErrorGeneral set, the
    // dialog carries the exception's text. Neither case leaves a form in the container.
    Principal->AbrirPantalla(Referencia, {});
    ASSERT_EQ(Respuestas->count(), 1);
    EXPECT_EQ(Respuestas->requests().first().text, "Error");
    TFormPrincipalAlmacenesZembrios::PasosApertura General;
    General.ErrorGeneral = true;
    Principal->AbrirPantalla(Referencia, General);
    ASSERT_EQ(Respuestas->count(), 2);
    EXPECT_TRUE(Respuestas->requests().last().text.contains("no se pudo crear"));
    EXPECT_EQ(Principal->FormContainer->FormCount(), 0);
}

TEST_F(VentanaPrincipal, OpenWindowsPopupListsTheHistoryAndClosesScreens) {
    QPointer<PantallaPrueba> Primera, Segunda;
    // The first screen opens through AbrirPantalla; the second is created directly and shown with
    // placement 2. The history then holds both in opening order.
    Principal->AbrirPantalla(Primera, {});
    Segunda = Principal->FormContainer->CreateForm<PantallaPrueba>();
    Segunda->setWindowTitle("Segunda");
    Principal->FormContainer->MostrarFormulario(Segunda, false, 2);

    // Builds the popup: one item per history entry, with &0 and &1 as accelerators, then a
    // separator, then the two close items, the first of which has Ctrl+F4.
    Principal->suitempPopupMenuVentanasPopup();
    QStringList Textos;
    for (QAction *Item : Principal->PopupMenuVentanas->actions())
        Textos << (Item->isSeparator() ? "-" : Item->text());
    EXPECT_EQ(Textos, (QStringList{"&0 Pantalla de prueba", "&1 Segunda", "-", "Cerrar la Actual",
                                   "Cerrar Ventanas Abiertas"}));
    EXPECT_EQ(Principal->PopupMenuVentanas->actions().at(3)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));

    // Choosing the first re-shows it filling the container (not a base form).
    Principal->PopupMenuVentanas->actions().at(0)->trigger();
    EXPECT_EQ(Principal->FormContainer->CurrentForm(), Primera.data());
    EXPECT_EQ(Primera->geometry(), Principal->FormContainer->rect());

    // "Cerrar la Actual" goes back to the other screen.
    Principal->CerrarActualClick();
    EXPECT_EQ(Principal->FormContainer->CurrentForm(), Segunda.data());
    EXPECT_EQ(Principal->FormContainer->FormCount(), 1);

    // The popup is rebuilt after the close; its last item closes every open screen and empties the
    // history.
    Principal->suitempPopupMenuVentanasPopup();
    Principal->PopupMenuVentanas->actions().last()->trigger();
    EXPECT_EQ(Principal->FormContainer->FormCount(), 0);
    EXPECT_TRUE(Principal->FormContainer->Historia().isEmpty());

    // Nothing open: "Cerrar la Actual" does nothing and says nothing.
    Principal->CerrarActualClick();
    EXPECT_EQ(Respuestas->count(), 0);
}

// The program folder is pointed at an empty temporary folder through its environment variable.
// With no picture there, the embedded 1024x700 picture is used. Once a JPG with the expected name
// is saved there, the next window shows that 16x8 picture.
TEST(Fondo, ThePictureBesideTheProgramReplacesTheEmbeddedOne) {
    ModulosDatos Modulos;
    auto Respuestas = ResponderAceptar();
    QTemporaryDir Carpeta;
    qputenv(ui::programFolderVariable, Carpeta.path().toLocal8Bit());
    {
        TFormPrincipalAlmacenesZembrios Principal(QStringList{"1", "1", "", "1", "u", "c", "0"});
        Principal.show();
        EXPECT_EQ(Principal.FormContainer->backgroundPicture().size(), QSize(1024, 700)) << "our own picture";
    }
    QImage Imagen(16, 8, QImage::Format_RGB32);
    Imagen.fill(Qt::red);
    ASSERT_TRUE(Imagen.save(Carpeta.filePath("FondoPrincipalAlmacenesZembrios.jpg"), "JPG"));
    {
        TFormPrincipalAlmacenesZembrios Principal(QStringList{"1", "1", "", "1", "u", "c", "0"});
        Principal.show();
        EXPECT_EQ(Principal.FormContainer->backgroundPicture().size(), QSize(16, 8));
    }
    // Unset before Carpeta is removed, so later tests do not use the deleted folder.
    qunsetenv(ui::programFolderVariable);
}

} // namespace

#include "principal_test.moc"
