#pragma once

#include "framework/VariosMensajes.h"
#include "framework/VariosNavegacion.h"
#include "framework/kxFormContainer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QMenu;
class QLabel;

namespace Ui {
class TFormPrincipalAlmacenesZembrios;
}

// The main window: the menu, the home page of links and the form container
// that hosts every screen of the module.
class TFormPrincipalAlmacenesZembrios : public QMainWindow {
    Q_OBJECT
public:
    // Argumentos: the command line after the program name. Reading it, the
    // session start and the screen asked for by argument 8 run here, as the
    // window is created.
    explicit TFormPrincipalAlmacenesZembrios(const QStringList &Argumentos, QWidget *parent = nullptr);
    ~TFormPrincipalAlmacenesZembrios() override;

    // Start-up refused (no arguments, bad arguments): the program must end
    // with this status instead of showing the window. 0 when it may run.
    int CodigoSalida() const { return Salida; }

    // Openers with a parameter, also called from other screens.
    void AbrirMantenimientoEstanterias(int Modo);
    void AbrirMantenimientoArticuloAlmacen(int IdArticulo);
    void AbrirExistenciasPorUbicaciones(int Modo);
    void AbrirMantenimientoListados(int TipoListado, int IdListado);
    void MostrarMenuVentanas();

    // How one screen is opened (see AbrirPantalla).
    struct PasosApertura {
        bool RelojArena = true;
        std::function<void()> AntesComprobacion;
        std::function<void()> DespuesComprobacion;
        int Colocacion = -1;       // -1: the screen's own ModoMostrar
        bool ErrorGeneral = false; // creation failure shown by MostrarErrorGeneral, else the error box
    };
    // The pattern every opener follows: nothing when the screen is already in
    // front; created once in the container and kept in Referencia (a screen
    // dropped from the container counts as not open); its field set by
    // FijarCampo; shown with its placement.
    template <class T>
    void AbrirPantalla(QPointer<T> &Referencia, const PasosApertura &Pasos,
                       const std::function<void(T &)> &FijarCampo = {});

    TkxFormContainer *FormContainer = nullptr;
    QMenu *PopupMenuVentanas = nullptr;
    Ui::TFormPrincipalAlmacenesZembrios *Formulario() const { return ui; }

    // Handlers, connected in the constructor.
    void FormCreate(const QStringList &Argumentos);
    void FormShow();
    bool FormCloseQuery();
    void SalirClick();
    void FiltrosBusquedaClick();
    void FormulariosClick();
    void ListadosClick();
    void BarraDeEstadoClick();
    void VerClick();
    void VentanasClick();
    void suitempPopupMenuVentanasPopup();
    void AyudaClick();
    void MantenimientoEstanteriasClick();
    void PorArticuloAlmacenesClick();
    void ConfiguraciondeNivelesClick();
    void ListadoExistenciasUbicaciones1Click();
    void Label2MouseEnter(QLabel *Sender);
    void Label2MouseLeave(QLabel *Sender);
    void Label6Click();
    void Label7Click();
    void Label8Click();
    void VentanaElegidaClick(int Tag);
    void CerrarActualClick();

    // The article card before the locations-by-article screen shows: the
    // group's article list loaded, positioned on IdArticulo (appended when it
    // is not among them), and the card query opened on it.
    void PrepararFichaArticulo(int IdArticulo);

protected:
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;
    void showEvent(QShowEvent *Evento) override;
    void closeEvent(QCloseEvent *Evento) override;

private:
    void ConstruirMenuVentanas();
    void Conectar(QAction *Accion, void (TFormPrincipalAlmacenesZembrios::*Manejador)());

    Ui::TFormPrincipalAlmacenesZembrios *ui;
    QList<QLabel *> Enlaces;
    int Salida = 0;
};

extern QPointer<TFormPrincipalAlmacenesZembrios> FormPrincipalAlmacenesZembrios;

template <class T>
void TFormPrincipalAlmacenesZembrios::AbrirPantalla(QPointer<T> &Referencia, const PasosApertura &Pasos,
                                                    const std::function<void(T &)> &FijarCampo) {
    std::optional<ui::WaitCursor> Reloj;
    if (Pasos.RelojArena)
        Reloj.emplace();
    if (Pasos.AntesComprobacion)
        Pasos.AntesComprobacion();
    if (Referencia && FormContainer->CurrentForm() == Referencia.data() && FormContainer->FormCount() > 0)
        return;
    if (Pasos.DespuesComprobacion)
        Pasos.DespuesComprobacion();
    if (!FormContainer->HasForm(Referencia.data())) {
        try {
            Referencia = FormContainer->CreateForm<T>();
        } catch (const std::exception &E) {
            // A half-built screen is already gone with its constructor.
            if (Pasos.ErrorGeneral)
                MostrarErrorGeneral(E, nullptr);
            else
                ui::showMessage(QStringLiteral("Error"), QStringLiteral("Error"), QMessageBox::Critical);
            return;
        }
    }
    if (FijarCampo)
        FijarCampo(*Referencia);
    const int Modo = Pasos.Colocacion >= 0 ? Pasos.Colocacion : ModoMostrarFormulario(Referencia.data());
    FormContainer->MostrarFormulario(Referencia.data(), false, Modo);
}
