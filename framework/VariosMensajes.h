#pragma once

#include "platform/ui/SilentAbort.h"

#include <QString>

#include <exception>
#include <stdexcept>
#include <vector>

class QObject;

// The program's message dialogs. All run on the main thread and return only
// after the dialog has closed.
bool MostrarAviso(const QString &Titulo, const QString &Texto);
bool MostrarAvisoSimple(const QString &Texto);
bool MostrarAvisoIcono(const QString &Titulo, const QString &Texto, int TipoAviso);
bool MostrarError(const QString &TextoCorto, const QString &TextoLargo);
bool MostrarErrorTitulo(const QString &Titulo, const QString &TextoCorto, const QString &TextoLargo);
bool MostrarMensaje(const QString &Titulo, const QString &Texto, const QString &Icono, int Botones);
bool ConfirmarProceso(const QString &Titulo, const QString &Pregunta);
// Deletes Objeto (may be null) and then shows the error.
bool MostrarErrorGeneral(const std::exception &E, QObject *Objeto);
// Reports E and always ends by throwing ui::SilentAbort.
[[noreturn]] void MostrarExcepcion(const std::exception &E);
// Reports a database error: a server error returns after its dialog, anything
// else goes on to MostrarExcepcion.
void MostrarErrorBaseDatos(const std::exception &E);

// The error of a database engine that reports a list of entries, each with
// its error code (category in the high byte, subcode in the low byte), the
// server's native code and a message. MostrarErrorBaseDatos decodes it by its
// last entry. (The Firebird layer raises fb::Error instead, which goes on to
// MostrarExcepcion.)
class ErrorMotorBaseDatos : public std::runtime_error {
public:
    struct Entrada {
        int Codigo = 0;
        int CodigoNativo = 0;
        QString Mensaje;
    };
    explicit ErrorMotorBaseDatos(std::vector<Entrada> Entradas);
    const std::vector<Entrada> &Entradas() const { return Entradas_; }

private:
    std::vector<Entrada> Entradas_;
};

// The text of an exception as the dialogs show it.
QString MensajeExcepcion(const std::exception &E);

// Installs the program's error reporting into the guard of every slot and
// event handler (ui::guard) and into the dataset layer: errors are shown with
// MostrarErrorBaseDatos and its dialogs. Called once at start-up.
void InstalarInformeErrores();
