#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

// The session on the command line, as the family's main program passes it
// (arguments counted after the program name):
//   1 company id, 2 company-group id, 3 database, 4 user id, 5 login name,
//   6 password, 7 not used, 8 (optional) "L1", "L2" or an article id.

// A bad command line: argument 1, 2 or 4 missing or not an integer.
class ErrorLineaComandos : public std::runtime_error {
public:
    explicit ErrorLineaComandos(const QString &Texto);
    const QString &Texto() const { return Mensaje; }

private:
    QString Mensaje;
};

// Reads arguments 1 to 6 into the session globals. Throws ErrorLineaComandos
// before changing any global when a number cannot be read.
void LeerArgumentosSesion(const QStringList &Argumentos);

// What argument 8 asks to open once the session has started: a listing mode
// (1 or 2) or an article id; nothing (both 0) when absent or not understood.
struct SeleccionInicial {
    int ModoListado = 0;
    int IdArticulo = 0;
};
SeleccionInicial LeerSeleccionInicial(const QStringList &Argumentos);

// Overwrites the password argument in the process's own argument memory, so
// that the process list no longer shows it. Call after copying the arguments.
void OcultarClaveLineaComandos(int argc, char **argv);

// The arguments after the program name, copied from argv.
QStringList ArgumentosPrograma(int argc, char **argv);
