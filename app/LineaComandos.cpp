/*
 * Turns the program's command line into session state. LeerArgumentosSesion checks the three
 * numeric arguments through LeerEntero before it assigns any session global, then copies the text
 * arguments, which are empty when absent. LeerSeleccionInicial reads the optional eighth argument
 * on its own, and ArgumentosPrograma copies argv after the program name into a QStringList.
 * OcultarClaveLineaComandos zeroes the password inside argv, so the copy must be taken before it
 * runs.
 */
#include "app/LineaComandos.h"

#include "framework/VariosSesion.h"

#include <cstring>

namespace {

// Argument 6 is the password. As a 1-based position in the copied list it is also the 0-based
// index of the same argument in argv, because argv[0] holds the program name.
constexpr int PosicionClave = 6;

int LeerEntero(const QStringList &Argumentos, int Posicion, const QString &Significado) {
    // Posicion is 1-based. With three arguments, position 4 is missing and throws, while position
    // 3 reads at(2).
    if (Argumentos.size() < Posicion)
        throw ErrorLineaComandos(
            QStringLiteral("Falta el argumento %1 (%2).").arg(Posicion).arg(Significado));
    bool Ok = false;
    const QString &Texto = Argumentos.at(Posicion - 1);
    // A text that is not a whole decimal integer in int range, such as "12a" or an empty string,
    // leaves Ok false and throws.
    const int Valor = Texto.toInt(&Ok);
    if (!Ok)
        throw ErrorLineaComandos(QStringLiteral("El argumento %1 (%2) no es un número entero válido: '%3'.")
                                     .arg(Posicion)
                                     .arg(Significado, Texto));
    return Valor;
}

QString LeerTexto(const QStringList &Argumentos, int Posicion) {
    // A missing text argument gives an empty string rather than an error.
    return Argumentos.size() >= Posicion ? Argumentos.at(Posicion - 1) : QString();
}

} // namespace

ErrorLineaComandos::ErrorLineaComandos(const QString &Texto)
    : std::runtime_error(Texto.toStdString()), Mensaje(Texto) {}

void LeerArgumentosSesion(const QStringList &Argumentos) {
    const int Empresa = LeerEntero(Argumentos, 1, QStringLiteral("empresa"));
    const int Grupo = LeerEntero(Argumentos, 2, QStringLiteral("grupo de empresas"));
    const int Usuario = LeerEntero(Argumentos, 4, QStringLiteral("usuario"));
    // The globals are assigned only after all three reads have succeeded, so a throw leaves every
    // one of them unchanged.
    IdEmpresaSesion = Empresa;
    IdGrupoEmpresasSesion = Grupo;
    NombreBaseDatos = LeerTexto(Argumentos, 3);
    IdUsuarioSesion = Usuario;
    NombreUsuario = LeerTexto(Argumentos, 5);
    ClaveUsuario = LeerTexto(Argumentos, PosicionClave);
}

SeleccionInicial LeerSeleccionInicial(const QStringList &Argumentos) {
    SeleccionInicial Seleccion;
    // Index 7 is argument 8. With seven or fewer arguments both fields stay 0.
    if (Argumentos.size() <= 7)
        return Seleccion;
    const QString &Texto = Argumentos.at(7);
    if (Texto == QLatin1String("L1"))
        Seleccion.ModoListado = 1;
    else if (Texto == QLatin1String("L2"))
        Seleccion.ModoListado = 2;
    else
        Seleccion.IdArticulo = Texto.toInt(); // not a number: nothing selected
    return Seleccion;
}

void OcultarClaveLineaComandos(int argc, char **argv) {
    // Nothing is touched when argv has no seventh entry or that entry is null. Otherwise the
    // password's characters are overwritten in place.
    if (argc > PosicionClave && argv[PosicionClave])
        std::memset(argv[PosicionClave], 0, std::strlen(argv[PosicionClave]));
}

QStringList ArgumentosPrograma(int argc, char **argv) {
    QStringList Argumentos;
    for (int i = 1; i < argc; ++i)
        Argumentos.append(QString::fromLocal8Bit(argv[i]));
    return Argumentos;
}
