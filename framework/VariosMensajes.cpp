/*
 * Shows the program's notice, error and confirmation dialogs and turns exceptions into them. Each
 * custom dialog is created per call through DialogoEnCurso, which keeps the matching unit-global
 * pointer set only while the dialog exists, and is run modally. MostrarExcepcion chooses its
 * dialog and text from the exception's type, and MostrarErrorBaseDatos from the last entry of an
 * ErrorMotorBaseDatos. InstalarInformeErrores sends UI-layer errors to MostrarErrorBaseDatos and
 * hands dataset-layer errors to ui::reportError.
 */
#include "framework/VariosMensajes.h"

#include "framework/DialogoAviso.h"
#include "framework/DialogoAvisoError.h"
#include "framework/DialogoConfirmarProceso.h"
#include "platform/data/ErrorReporter.h"
#include "platform/fb/FbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/SilentAbort.h"
#include "ui_DialogoConfirmarProceso.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

// Keeps the unit-global variable of a dialog pointing at it while it is shown.
template <class T> class DialogoEnCurso {
public:
    // The dialog is created on ui::dialogParent() and owned by the unique_ptr; the global is set
    // at once, so code that reaches the dialog through it while it runs finds it.
    DialogoEnCurso(T *&Global) : Global_(Global), Dialogo_(new T(ui::dialogParent())) {
        Global_ = Dialogo_.get();
    }
    // The destructor body runs before the unique_ptr member is destroyed, so the global is cleared
    // before the dialog is deleted and never points at a freed dialog.
    ~DialogoEnCurso() { Global_ = nullptr; }
    T &operator*() const { return *Dialogo_; }
    T *operator->() const { return Dialogo_.get(); }

private:
    T *&Global_;
    std::unique_ptr<T> Dialogo_;
};

bool MostrarDialogoAviso(const QString &Titulo, const QString &Texto, int Indice) {
    DialogoEnCurso<TFormDialogoAviso> Dialogo(FormDialogoAviso);
    Dialogo->setWindowTitle(Titulo);
    Dialogo->PonerMensaje(Texto);
    Dialogo->IndiceImagen = Indice;
    // True only when the dialog was accepted.
    return ui::execModal(*Dialogo) == QDialog::Accepted;
}

QString Numero(long long N) {
    return QString::number(N);
}

// Dash rules of fixed widths, set between the explanation and the technical detail in error texts.
const QString Separador39(39, QLatin1Char('-'));
const QString Separador40(40, QLatin1Char('-'));
const QString Separador53(53, QLatin1Char('-'));

} // namespace

// The base class is initialised before Entradas_, so what() takes the last entry's message before
// the vector is moved in; with no entries what() is empty.
ErrorMotorBaseDatos::ErrorMotorBaseDatos(std::vector<Entrada> Entradas)
    : std::runtime_error(Entradas.empty() ? std::string() : Entradas.back().Mensaje.toStdString()),
      Entradas_(std::move(Entradas)) {}

QString MensajeExcepcion(const std::exception &E) {
    // A Firebird error with text shows that text; any other exception, or one with empty text,
    // shows what() decoded as UTF-8.
    if (auto *Fb = dynamic_cast<const fb::Error *>(&E); Fb && !Fb->text().isEmpty())
        return Fb->text();
    return QString::fromUtf8(E.what());
}

bool MostrarAviso(const QString &Titulo, const QString &Texto) {
    return MostrarDialogoAviso(Titulo, Texto, TFormDialogoAviso::ImagenChincheta);
}

bool MostrarAvisoSimple(const QString &Texto) {
    return MostrarAviso(QStringLiteral("Aviso"), Texto);
}

// 1 picks the question image, 2 and 4 the warning image and 3 the error image; any other value
// keeps the pin. A leading line break pushes the text down one line.
bool MostrarAvisoIcono(const QString &Titulo, const QString &Texto, int TipoAviso) {
    int Indice = TFormDialogoAviso::ImagenChincheta;
    switch (TipoAviso) {
    case 1:
        Indice = TFormDialogoAviso::ImagenPregunta;
        break;
    case 2:
    case 4:
        Indice = TFormDialogoAviso::ImagenAdvertencia;
        break;
    case 3:
        Indice = TFormDialogoAviso::ImagenError;
        break;
    default:
        break;
    }
    return MostrarDialogoAviso(Titulo, QStringLiteral("\r\n") + Texto, Indice);
}

bool MostrarError(const QString &TextoCorto, const QString &TextoLargo) {
    return MostrarErrorTitulo(QStringLiteral("Aviso"), TextoCorto, TextoLargo);
}

bool MostrarErrorTitulo(const QString &Titulo, const QString &TextoCorto, const QString &TextoLargo) {
    bool Resultado = false;
    {
        DialogoEnCurso<TFormDialogoAvisoError> Dialogo(FormDialogoAvisoError);
        Dialogo->setWindowTitle(Titulo);
        Dialogo->MensajeCorto = TextoCorto;
        Dialogo->MensajeLargo = TextoLargo;
        Resultado = ui::execModal(*Dialogo) == QDialog::Accepted;
    }
    QApplication::beep();
    return Resultado;
}

bool MostrarMensaje(const QString &Titulo, const QString &Texto, const QString &Icono, int Botones) {
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    // Icono is compared exactly, and an unknown name gives no icon.
    if (Icono == QLatin1String("Ayuda"))
        Icon = QMessageBox::Question;
    else if (Icono == QLatin1String("Peligro"))
        Icon = QMessageBox::Warning;
    else if (Icono == QLatin1String("Stop"))
        Icon = QMessageBox::Critical;
    else if (Icono == QLatin1String("Info"))
        Icon = QMessageBox::Information;

    QMessageBox Caja(Icon, Titulo, ui::normalizeLineBreaks(Texto), QMessageBox::NoButton, ui::dialogParent());
    // Plain text format, so any markup in Texto is shown literally.
    Caja.setTextFormat(Qt::PlainText);
    QPushButton *Aceptar = Caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    Caja.setDefaultButton(Aceptar);
    // With Botones below 2 only Aceptar is offered; with 2 or more, Cancelar is added and Escape
    // triggers it.
    if (Botones >= 2) {
        QPushButton *Cancelar = Caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        Caja.setEscapeButton(Cancelar);
    }
    ui::execModal(Caja);
    // True only if Aceptar was the button clicked.
    return Caja.clickedButton() == Aceptar;
}

bool ConfirmarProceso(const QString &Titulo, const QString &Pregunta) {
    // A dialog that could not be shown has confirmed nothing: the failure is
    // reported and the answer is no.
    try {
        DialogoEnCurso<TFormConfirmarProceso> Dialogo(FormConfirmarProceso);
        Dialogo->setWindowTitle(Titulo);
        Dialogo->ui->LabelMensaje->setText(ui::normalizeLineBreaks(Pregunta));
        return ui::execModal(*Dialogo) == QDialog::Accepted;
    } catch (const ui::SilentAbort &) {
    } catch (const std::exception &E) {
        ui::reportError(E);
    }
    return false;
}

bool MostrarErrorGeneral(const std::exception &E, QObject *Objeto) {
    // The message is taken before Objeto is deleted; a null Objeto is allowed, since deleting null
    // does nothing.
    const QString Mensaje = MensajeExcepcion(E);
    delete Objeto;
    return MostrarError(QStringLiteral("Error General"), Mensaje);
}

void MostrarExcepcion(const std::exception &E) {
    try {
        const QString Mensaje = MensajeExcepcion(E);
        // A Firebird record-in-use error gets its own notice, with the server's message under a
        // 39-dash rule.
        if (auto *Fb = dynamic_cast<const fb::Error *>(&E); Fb && Fb->isRecordInUse()) {
            MostrarError(
                QStringLiteral("Aviso"),
                QStringLiteral("Coincidencia en el uso del registro.\rOtro usuario lo tiene en uso.\r"
                               "Inténtelo de nuevo.    -No es un error-\r") +
                    Separador39 + QStringLiteral("\rError InterBase: (") + Mensaje + QStringLiteral(")"));
        }
        // bad_alloc is shown as a system error, ui::SilentAbort gets no dialog, and every other
        // exception gets a simple notice.
        if (dynamic_cast<const std::bad_alloc *>(&E)) {
            MostrarError(QStringLiteral("Error de sistema"),
                         QStringLiteral("No hay memoria suficiente\r\r") + Mensaje);
        } else if (!dynamic_cast<const ui::SilentAbort *>(&E)) {
            MostrarAvisoSimple(QStringLiteral("Aviso\r\n") + Mensaje);
        }
    } catch (const ui::SilentAbort &) {
    } catch (const std::exception &Fallo) {
        // A failure while showing a dialog is caught and written to stderr with both messages, so
        // it does not escape in place of the silent abort below.
        std::fprintf(stderr, "error: %s\nwhile showing it: %s\n", E.what(), Fallo.what());
    } catch (...) {
        std::fprintf(stderr, "error: %s\nwhile showing it: unknown exception\n", E.what());
    }
    // Every path ends here, abandoning the caller's work with ui::SilentAbort.
    ui::abortSilently();
}

void MostrarErrorBaseDatos(const std::exception &E) {
    // Only ErrorMotorBaseDatos is decoded here. Anything else goes to MostrarExcepcion, which is
    // declared noreturn, so the code below only runs with Motor set.
    auto *Motor = dynamic_cast<const ErrorMotorBaseDatos *>(&E);
    if (!Motor)
        MostrarExcepcion(E);

    // With no entries, the default entry has codes 0 and an empty message, so it falls to the
    // generic dialog and shows "(0)" for both codes.
    ErrorMotorBaseDatos::Entrada Ultima;
    if (!Motor->Entradas().empty())
        Ultima = Motor->Entradas().back();
    const QString Codigo = Numero(Ultima.Codigo);
    const QString Nativo = Numero(Ultima.CodigoNativo);
    const QString &Mensaje = Ultima.Mensaje;

    // Each code selects a fixed explanation, and most add the code and the engine's message below
    // it.
    switch (Ultima.Codigo) {
    case 9729:
        MostrarError(
            QStringLiteral("Error BDE: Clave duplicada"),
            QStringLiteral("Error BDE: Clave duplicada\r\nYa hay un registro igual al selecionado."));
        return;
    case 10014:
        MostrarError(
            QStringLiteral("Error de conexión. No se encuentra la Base de Datos"),
            QStringLiteral("Revise el equipo Servidor, el Tipo de Motor, el Nombre de Usuario,Password y la "
                           "Base de Datos que quiere utilizar.") +
                QStringLiteral("\r\nError BDE: (") + Codigo + QStringLiteral(")") + QStringLiteral("\r") +
                Mensaje);
        return;
    case 10015:
        MostrarError(QStringLiteral("Error de conexión."),
                     QStringLiteral("El Nombre de Usuario o el Password no son correctos") +
                         QStringLiteral("\r\nError BDE: (") + Codigo + QStringLiteral(")") +
                         QStringLiteral("\r") + Mensaje);
        return;
    case 10036:
        MostrarError(QStringLiteral("No es posible establecer conexión con el servidor InterBase"),
                     QStringLiteral("Compruebe que el servidor de InterBase está activado\r\nError BDE: (") +
                         Codigo + QStringLiteral(")") + QStringLiteral("\r") + Mensaje);
        // The program cannot go on without its server: it ends here.
        QCoreApplication::quit();
        // std::_Exit runs no atexit handlers or static destructors, so open C streams are flushed
        // first.
        std::fflush(nullptr);
        std::_Exit(0);
    case 10259:
        MostrarError(
            QStringLiteral("Error BDE"),
            QStringLiteral("Otro usuario ha modificado o borrado el registro mientras usted lo editaba."));
        return;
    case 13059:
        // For 13059 the server's native code picks the text; an entry {13059, -803, message} shows
        // "Clave duplicada" with "(-803)" and the message below.
        switch (Ultima.CodigoNativo) {
        case -901:
            MostrarError(
                QStringLiteral("Error InterBase"),
                QStringLiteral("Registro bloqueado por otro usuario.\r\rEspere mientras se libera o consulte "
                               "a otros usuarios\r\r") +
                    Separador53 + QStringLiteral("\r\rError InterBase: (") + Nativo + QStringLiteral(")") +
                    QStringLiteral("\r") + Mensaje);
            return;
        case -803:
            MostrarError(
                QStringLiteral("Clave duplicada"),
                QStringLiteral("Ya hay un registro igual al selecionado.\r\n\r\nError InterBase: (") +
                    Nativo + QStringLiteral(")") + QStringLiteral("\r") + Mensaje);
            return;
        case -530:
            MostrarError(
                QStringLiteral("Error al eliminar clave externa"),
                QStringLiteral("Error InterBase: (") + Nativo + QStringLiteral(")") + QStringLiteral("\r") +
                    Mensaje + QStringLiteral("\r") +
                    QStringLiteral("Es posible que el registro que intenta borrar esté enlazado en otra "
                                   "tabla,") +
                    QStringLiteral("\r") + QStringLiteral("\n") +
                    QStringLiteral("debe asegurarse antes de eliminarlo que no se utiliza en otras tablas"));
            return;
        case 0:
            MostrarError(
                QStringLiteral("Aviso"),
                QStringLiteral("Coincidencia en el uso del registro.\rOtro usuario lo tiene en uso.\r"
                               "Inténtelo de nuevo.    -No es un error-\r") +
                    Separador40 + QStringLiteral("\rError InterBase: (") + Nativo + QStringLiteral(")") +
                    QStringLiteral("\r") + Mensaje);
            return;
        default:
            MostrarError(QStringLiteral("Error InterBase"), QStringLiteral("Error InterBase: (") + Nativo +
                                                                QStringLiteral(")") + QStringLiteral("\r") +
                                                                Mensaje);
            return;
        }
    default:
        MostrarError(QStringLiteral("Error genérico de Base de Datos"),
                     QStringLiteral("Codigo Error BDE: (") + Codigo + QStringLiteral(")") +
                         QStringLiteral("\r") + QStringLiteral("Código Error Nativo: (") + Nativo +
                         QStringLiteral(")") + QStringLiteral("\r") + Mensaje);
        return;
    }
}

void InstalarInformeErrores() {
    // A UI-layer error is decoded as an engine error when it is one; otherwise it ends in
    // MostrarExcepcion.
    ui::setErrorReporter([](const std::exception &E) { MostrarErrorBaseDatos(E); });
    // The dataset layer's own reports (from item-model calls) go the same way.
    data::setErrorReporter([](const std::exception &E) { ui::reportError(E); });
}
