#pragma once

#include <QString>

#include <exception>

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
