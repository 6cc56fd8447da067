/*
 * Builds and drives the main window. The constructor loads the form, centres it and wires each
 * menu action and home-page link through ui::guarded wrappers. It then registers the container for
 * navigation and finally runs FormCreate, which reads the command line, starts the session and
 * opens any screen asked for by argument 8. Salida records a refused start so that main can exit
 * before showing the window. The Windows popup is rebuilt from the container's history each time
 * it is about to show. The home-page labels act as links through eventFilter.
 */
#include "app/principal.h"

#include "app/LineaComandos.h"
#include "framework/ModuloDatosComunes.h"
#include "framework/VariosRutinas.h"
#include "framework/kxIBQuery.h"
#include "framework/kxRxMemoryData.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ProgramFolder.h"

#include "ui_principal.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>

// Global pointer to the live main window, set in the constructor. QPointer turns it null once the
// window is destroyed.
QPointer<TFormPrincipalAlmacenesZembrios> FormPrincipalAlmacenesZembrios;

// The window's pictures live in a library: their resource is registered by hand.
static void RegistrarImagenes() {
    Q_INIT_RESOURCE(principal);
}

namespace {

const QString TituloNoSePuedeEjecutar = QStringLiteral("No se puede ejecutar");
const QString TextoNoSePuedeEjecutar =
    QStringLiteral("Esta aplicación sólo puede ejecutarse desde Velquor SQL.");
// Normal and hover styles of the link labels, swapped by Label2MouseEnter and Label2MouseLeave for
// all six links.
const QString EstiloEnlace = QStringLiteral("color: rgb(255, 255, 255);");
const QString EstiloEnlaceResaltado = QStringLiteral("color: rgb(128, 0, 0);"); // maroon

QString Mensaje(const std::exception &E) {
    // what() is read as UTF-8 so that accented text in exception messages survives.
    return QString::fromUtf8(E.what());
}

// The card of a base maintenance form: posted and committed before the screen
// closes; a card still in edit, insert or set-key state keeps it open.
// Connected to TFormMantenimientoFacturacion (ConfirmarFicha, FuenteFicha)
// when the base maintenance form is built.
void ConfirmarFichaFormulario(QWidget *Formulario) {
    Q_UNUSED(Formulario);
}
bool FichaPendiente(QWidget *Formulario) {
    Q_UNUSED(Formulario);
    return false;
}

} // namespace

TFormPrincipalAlmacenesZembrios::TFormPrincipalAlmacenesZembrios(const QStringList &Argumentos,
                                                                 QWidget *parent)
    : QMainWindow(parent), ui(new Ui::TFormPrincipalAlmacenesZembrios) {
    RegistrarImagenes();
    ui->setupUi(this);
    // The global is published before FormCreate runs, so code reached from the session start can
    // already find the window through it.
    FormPrincipalAlmacenesZembrios = this;
    FormContainer = ui->FormContainer;
    FormContainer->setBackgroundColor(QColor(0x43, 0x63, 0xA0));
    FormContainer->setBackgroundPicture(QPixmap(QStringLiteral(":/imagenes/FondoPrincipal.jpg")));
    setStatusBar(ui->StatusBar);
    // Centres the window on the available area of the primary screen. With no primary screen the
    // window keeps its default position.
    if (const QScreen *Pantalla = QGuiApplication::primaryScreen())
        move(Pantalla->availableGeometry().center() - rect().center());

    PopupMenuVentanas = new QMenu(this);
    PopupMenuVentanas->setObjectName(QStringLiteral("PopupMenuVentanas"));
    // The popup's entries are rebuilt every time it is about to show, so they follow the
    // container's current history.
    connect(PopupMenuVentanas, &QMenu::aboutToShow, this,
            ui::guarded([this] { suitempPopupMenuVentanasPopup(); }));

    // Each action's handler is wrapped by Conectar. Both Salir actions share one handler.
    Conectar(ui->Salir, &TFormPrincipalAlmacenesZembrios::SalirClick);
    Conectar(ui->Salir1, &TFormPrincipalAlmacenesZembrios::SalirClick);
    Conectar(ui->FiltrosBusqueda, &TFormPrincipalAlmacenesZembrios::FiltrosBusquedaClick);
    Conectar(ui->Formularios, &TFormPrincipalAlmacenesZembrios::FormulariosClick);
    Conectar(ui->Listados, &TFormPrincipalAlmacenesZembrios::ListadosClick);
    Conectar(ui->BarraDeEstado, &TFormPrincipalAlmacenesZembrios::BarraDeEstadoClick);
    Conectar(ui->Ventanas, &TFormPrincipalAlmacenesZembrios::VentanasClick);
    Conectar(ui->Ayuda, &TFormPrincipalAlmacenesZembrios::AyudaClick);
    Conectar(ui->MantenimientoEstanterias, &TFormPrincipalAlmacenesZembrios::MantenimientoEstanteriasClick);
    Conectar(ui->PorArticuloAlmacenes, &TFormPrincipalAlmacenesZembrios::PorArticuloAlmacenesClick);
    Conectar(ui->ConfiguraciondeNiveles, &TFormPrincipalAlmacenesZembrios::ConfiguraciondeNivelesClick);
    Conectar(ui->ListadoExistenciasUbicaciones1,
             &TFormPrincipalAlmacenesZembrios::ListadoExistenciasUbicaciones1Click);
    // The View menu relabels the status-bar toggle just before it opens, so the text matches the
    // current visibility.
    connect(ui->Ver, &QMenu::aboutToShow, this, ui::guarded([this] { VerClick(); }));
    connect(ui->BotonSalir, &QToolButton::clicked, this, ui::guarded([this] { SalirClick(); }));
    // The spacer at the start of the menu bar (blank texts do not survive the form file).
    ui->N1->setText(QStringLiteral("  "));
    // Nothing in the program shows the warehouse-parts menu.
    ui->PartesAlmacen1->menuAction()->setVisible(false);

    // The six home-page labels that act as links. eventFilter reacts only to labels in this list.
    Enlaces = {ui->Label2, ui->Label3, ui->Label4, ui->Label6, ui->Label7, ui->Label8};
    for (QLabel *Enlace : std::as_const(Enlaces))
        Enlace->installEventFilter(this);

    // Lets the navigation layer show the Windows popup for this container. The destructor undoes
    // this registration.
    RegistrarNavegacion(FormContainer, [this] { MostrarMenuVentanas(); });
    // Runs last, once all widgets and connections exist, so any opener FormCreate calls finds the
    // window fully built.
    ui::guard([&] { FormCreate(Argumentos); });
}

TFormPrincipalAlmacenesZembrios::~TFormPrincipalAlmacenesZembrios() {
    // Unregisters only when the navigation layer still points at this window's container, so
    // another registration is left untouched.
    if (ContenedorPrincipal() == FormContainer)
        RegistrarNavegacion(nullptr, {});
    delete ui;
}

void TFormPrincipalAlmacenesZembrios::Conectar(QAction *Accion,
                                               void (TFormPrincipalAlmacenesZembrios::*Manejador)()) {
    // The handler is a member-function pointer invoked on this window.
    connect(Accion, &QAction::triggered, this, ui::guarded([this, Manejador] { (this->*Manejador)(); }));
}

void TFormPrincipalAlmacenesZembrios::FormCreate(const QStringList &Argumentos) {
    // A start with no arguments at all is refused with exit status 1 (2 means unreadable
    // arguments), and no session is started.
    if (Argumentos.isEmpty()) {
        MostrarMensaje(TituloNoSePuedeEjecutar, TextoNoSePuedeEjecutar, QStringLiteral("Stop"), 1);
        Salida = 1;
        return;
    }
    try {
        LeerArgumentosSesion(Argumentos);
    } catch (const ErrorLineaComandos &E) {
        MostrarMensaje(TituloNoSePuedeEjecutar, E.Texto(), QStringLiteral("Stop"), 1);
        Salida = 2;
        return;
    }
    // Read only after the session globals are set. An eighth argument it cannot use selects
    // nothing.
    const SeleccionInicial Seleccion = LeerSeleccionInicial(Argumentos);
    try {
        // Without the common data module the session is not started, but the requested screen is
        // still opened.
        if (DatosComunes)
            DatosComunes->IniciarSesion(this);
        // Modes 1 and 2 open the stock-by-location listing. Otherwise a non-zero article id opens
        // the locations-by-article screen, and 0 opens nothing.
        if (Seleccion.ModoListado == 1 || Seleccion.ModoListado == 2)
            AbrirExistenciasPorUbicaciones(Seleccion.ModoListado);
        else if (Seleccion.IdArticulo != 0)
            AbrirMantenimientoArticuloAlmacen(Seleccion.IdArticulo);
    } catch (const ui::SilentAbort &) {
        // already reported
    } catch (const std::exception &E) {
        // A failure here shows the standard message with the exception text appended. Salida stays
        // 0, so the window still shows.
        MostrarMensaje(TituloNoSePuedeEjecutar, TextoNoSePuedeEjecutar + Mensaje(E), QStringLiteral("Stop"),
                       1);
    }
}

void TFormPrincipalAlmacenesZembrios::FormShow() {
    QPixmap Imagen;
    // A picture file in the program folder replaces the built-in background. If it cannot be
    // loaded, the resource picture set in the constructor stays.
    if (Imagen.load(ui::programFile(QStringLiteral("FondoPrincipalAlmacenesZembrios.jpg"))))
        FormContainer->setBackgroundPicture(Imagen);
}

bool TFormPrincipalAlmacenesZembrios::FormCloseQuery() {
    return true;
}

void TFormPrincipalAlmacenesZembrios::showEvent(QShowEvent *Evento) {
    QMainWindow::showEvent(Evento);
    // Spontaneous show events come from the window system, for example when the window is
    // restored. Only shows started by the program reload the background.
    if (!Evento->spontaneous())
        ui::guard([this] { FormShow(); });
}

void TFormPrincipalAlmacenesZembrios::closeEvent(QCloseEvent *Evento) {
    if (ui::guardValue([this] { return FormCloseQuery(); }, true))
        Evento->accept();
    else
        Evento->ignore();
}

void TFormPrincipalAlmacenesZembrios::SalirClick() {
    close();
}

void TFormPrincipalAlmacenesZembrios::BarraDeEstadoClick() {
    ui->StatusBar->setVisible(!ui->StatusBar->isVisible());
}

void TFormPrincipalAlmacenesZembrios::VerClick() {
    ui->BarraDeEstado->setText(ui->StatusBar->isVisible() ? QStringLiteral("Ocultar barra de estado")
                                                          : QStringLiteral("Ver barra de estado"));
}

void TFormPrincipalAlmacenesZembrios::AyudaClick() {}

void TFormPrincipalAlmacenesZembrios::VentanasClick() {
    MostrarMenuVentanas();
}

void TFormPrincipalAlmacenesZembrios::MostrarMenuVentanas() {
    // The popup opens at the mouse pointer, whether it was asked for from the menu or through
    // navigation.
    PopupMenuVentanas->popup(QCursor::pos());
}

void TFormPrincipalAlmacenesZembrios::suitempPopupMenuVentanasPopup() {
    ConstruirMenuVentanas();
}

void TFormPrincipalAlmacenesZembrios::ConstruirMenuVentanas() {
    // The menu is cleared first because it is rebuilt on every show.
    PopupMenuVentanas->clear();
    const QList<QWidget *> &Historia = FormContainer->Historia();
    // Lists only as many history entries as there are hosted forms, and never more than the
    // history holds. For example, a history of 5 with 3 forms lists entries 0 to 2.
    const int Posiciones = std::min<int>(FormContainer->FormCount(), Historia.size());
    for (int i = 0; i < Posiciones; ++i) {
        QWidget *Formulario = Historia.at(i);
        // Forms with no object name are skipped but keep their index, so the numbering can show
        // gaps.
        if (Formulario->objectName().isEmpty())
            continue;
        QAction *Item =
            PopupMenuVentanas->addAction(QStringLiteral("&%1 %2").arg(i).arg(Formulario->windowTitle()));
        Item->setData(i);
        connect(Item, &QAction::triggered, this, ui::guarded([this, i] { VentanaElegidaClick(i); }));
    }
    // Items that are not windows, the separator included, carry -1 in their data.
    PopupMenuVentanas->addSeparator()->setData(-1);
    QAction *CerrarActual = PopupMenuVentanas->addAction(QStringLiteral("Cerrar la Actual"));
    CerrarActual->setData(-1);
    CerrarActual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(CerrarActual, &QAction::triggered, this, ui::guarded([this] { CerrarActualClick(); }));
    QAction *CerrarTodas = PopupMenuVentanas->addAction(QStringLiteral("Cerrar Ventanas Abiertas"));
    CerrarTodas->setData(-1);
    // Passing -1 makes VentanaElegidaClick close every hosted form.
    connect(CerrarTodas, &QAction::triggered, this, ui::guarded([this] { VentanaElegidaClick(-1); }));
}

void TFormPrincipalAlmacenesZembrios::VentanaElegidaClick(int Tag) {
    try {
        if (Tag >= 0) {
            // value() returns null for an index outside the history, and that null becomes the
            // exception below.
            QWidget *Formulario = FormContainer->Historia().value(Tag);
            if (!Formulario)
                throw std::out_of_range("Índice de la lista de formularios fuera de rango.");
            // Choosing the form already in front does nothing.
            if (Formulario == FormContainer->CurrentForm())
                return;
            // Base maintenance forms are shown in their own display mode, and any other form is
            // shown in client mode.
            const int Modo = EsMantenimientoFacturacion(Formulario) ? ModoMostrarFormulario(Formulario)
                                                                    : int(TkxFormContainer::ModoCliente);
            FormContainer->MostrarFormulario(Formulario, false, Modo);
        } else if (FormContainer->FormCount() > 0) {
            FormContainer->CloseAll();
        }
    } catch (const ui::SilentAbort &) {
    } catch (const std::exception &E) {
        MostrarError(QStringLiteral("Error con los formularios:"), Mensaje(E));
    }
}

void TFormPrincipalAlmacenesZembrios::CerrarActualClick() {
    if (FormContainer->FormCount() < 1)
        return;
    QWidget *Actual = FormContainer->CurrentForm();
    if (!Actual)
        return;
    // A failure while confirming the card is held back so that the close-or-warn step below still
    // runs. The failure is rethrown at the end.
    std::exception_ptr Fallo;
    if (EsMantenimientoFacturacion(Actual)) {
        try {
            ConfirmarFichaFormulario(Actual);
        } catch (...) {
            Fallo = std::current_exception();
        }
    }
    // A base maintenance form whose card is still pending stays open with a warning. Any other
    // form goes back through IrAtras.
    if (EsMantenimientoFacturacion(Actual) && FichaPendiente(Actual))
        MostrarAviso(
            QStringLiteral("Error"),
            QStringLiteral("El formulario no puede cerrarse sin confirmar o rechazar los cambios ..."));
    else
        IrAtras(Actual);
    if (Fallo)
        std::rethrow_exception(Fallo);
}

bool TFormPrincipalAlmacenesZembrios::eventFilter(QObject *Objeto, QEvent *Evento) {
    auto *Enlace = qobject_cast<QLabel *>(Objeto);
    // Only the registered link labels are handled here. Every event still reaches QMainWindow at
    // the end unless a click was consumed.
    if (Enlace && Enlaces.contains(Enlace)) {
        switch (Evento->type()) {
        case QEvent::Enter:
            ui::guard([&] { Label2MouseEnter(Enlace); });
            break;
        case QEvent::Leave:
            ui::guard([&] { Label2MouseLeave(Enlace); });
            break;
        case QEvent::MouseButtonRelease:
            // A click counts only when the left button is released inside the label, so pressing
            // and dragging off cancels it.
            if (static_cast<QMouseEvent *>(Evento)->button() == Qt::LeftButton &&
                Enlace->rect().contains(static_cast<QMouseEvent *>(Evento)->position().toPoint())) {
                ui::guard([&] {
                    if (Enlace == ui->Label2)
                        MantenimientoEstanteriasClick();
                    else if (Enlace == ui->Label3)
                        PorArticuloAlmacenesClick();
                    else if (Enlace == ui->Label4)
                        ConfiguraciondeNivelesClick();
                    else if (Enlace == ui->Label6)
                        Label6Click();
                    else if (Enlace == ui->Label7)
                        Label7Click();
                    else if (Enlace == ui->Label8)
                        Label8Click();
                });
                // The release is consumed so that no one else handles it.
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(Objeto, Evento);
}

void TFormPrincipalAlmacenesZembrios::Label2MouseEnter(QLabel *Sender) {
    // Shared by all six links despite its name. Sender is the label the pointer entered.
    Sender->setStyleSheet(EstiloEnlaceResaltado);
}

void TFormPrincipalAlmacenesZembrios::Label2MouseLeave(QLabel *Sender) {
    Sender->setStyleSheet(EstiloEnlace);
}

// --- openers

void TFormPrincipalAlmacenesZembrios::MantenimientoEstanteriasClick() {
    // Mode 0 comes from the menu and the Label2 link, and mode 1 comes from the Label8 link.
    AbrirMantenimientoEstanterias(0);
}

void TFormPrincipalAlmacenesZembrios::Label8Click() {
    AbrirMantenimientoEstanterias(1);
}

void TFormPrincipalAlmacenesZembrios::PorArticuloAlmacenesClick() {
    AbrirMantenimientoArticuloAlmacen(0);
}

void TFormPrincipalAlmacenesZembrios::ListadoExistenciasUbicaciones1Click() {
    // The menu uses mode 0, and the Label6 and Label7 links pass 1 and 2. These are the same
    // values argument 8 gives as L1 and L2.
    AbrirExistenciasPorUbicaciones(0);
}

void TFormPrincipalAlmacenesZembrios::Label6Click() {
    AbrirExistenciasPorUbicaciones(1);
}

void TFormPrincipalAlmacenesZembrios::Label7Click() {
    AbrirExistenciasPorUbicaciones(2);
}

void TFormPrincipalAlmacenesZembrios::PrepararFichaArticulo(int IdArticulo) {
    // The article list is reloaded even when IdArticulo is 0, in which case nothing is positioned
    // or reopened.
    DatosComunes->CargarFichaArticulos();
    if (IdArticulo == 0)
        return;
    TkxRxMemoryData &Ficha = *DatosComunes->kxRxFichaArticulos;
    Ficha.first();
    if (!Ficha.locate(QStringLiteral("IDARTICULOS"), IdArticulo)) {
        // CargandoFichaArticulos is true only while the missing article is appended and posted. It
        // is cleared on both the normal and the failing path, before the exception is rethrown.
        DatosComunes->CargandoFichaArticulos = true;
        try {
            Ficha.append();
            Ficha.fieldByName(QStringLiteral("IDARTICULOS")).setAsInteger(IdArticulo);
            Ficha.post();
        } catch (...) {
            DatosComunes->CargandoFichaArticulos = false;
            throw;
        }
        DatosComunes->CargandoFichaArticulos = false;
    }
    // The card query is closed and reopened so that it is opened again after the list has been
    // positioned on the article.
    DatosComunes->qArticuloFicha->close();
    DatosComunes->qArticuloFicha->open();
}

// The screens connect here as they are built, each through AbrirPantalla with
// the steps of its own opening.

void TFormPrincipalAlmacenesZembrios::AbrirMantenimientoEstanterias(int Modo) {
    // Locations screen: hourglass; after the check CargarFichaArticulos;
    // ModoApertura := Modo; placement 3.
    Q_UNUSED(Modo);
}

void TFormPrincipalAlmacenesZembrios::AbrirMantenimientoArticuloAlmacen(int IdArticulo) {
    // Locations-by-article screen: no hourglass; after the check
    // PrepararFichaArticulo(IdArticulo); Modo := 2; its own placement;
    // creation failure through MostrarErrorGeneral.
    Q_UNUSED(IdArticulo);
}

void TFormPrincipalAlmacenesZembrios::ConfiguraciondeNivelesClick() {
    // Level configuration screen: hourglass; after the check tIndicesUbicaciones
    // closed and opened again; placement 2.
}

void TFormPrincipalAlmacenesZembrios::AbrirExistenciasPorUbicaciones(int Modo) {
    // Stock-by-location listing: hourglass; ModoListado := Modo; placement 3.
    Q_UNUSED(Modo);
}

void TFormPrincipalAlmacenesZembrios::FiltrosBusquedaClick() {
    // Saved-filter maintenance: hourglass; before the check
    // ReabrirFiltrosBusquedas; placement 3.
}

void TFormPrincipalAlmacenesZembrios::FormulariosClick() {
    // Form-template maintenance: hourglass; before the check ReabrirFormularios;
    // placement 3.
}

void TFormPrincipalAlmacenesZembrios::ListadosClick() {
    // Listing-template maintenance: hourglass; before the check ReabrirListados;
    // placement 3.
}

void TFormPrincipalAlmacenesZembrios::AbrirMantenimientoListados(int TipoListado, int IdListado) {
    // Listing-template maintenance from the print dialog: no hourglass; after
    // the check ReabrirListados; the screen's own mode; MostrarErrorGeneral.
    // The two values change nothing on the screen.
    Q_UNUSED(TipoListado);
    Q_UNUSED(IdListado);
}
