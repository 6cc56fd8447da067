// crear-base-datos: creates a fresh database of the family with the schema,
// the module's procedure and, if asked, the demo data or a large generated
// data set for benchmarks.

#include "database/CreadorBaseDatos.h"
#include "platform/fb/FbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

// Printed to stderr after every usage error, and the program then exits with 2.
const char *const uso =
    "Uso: crear-base-datos RUTA [--demo] [--escala ARTICULOS MOVIMIENTOS] [--sobrescribir]\n";

void error(const QString &texto) {
    std::fprintf(stderr, "crear-base-datos: %s\n", texto.toLocal8Bit().constData());
}

// Accepts only whole numbers above zero: "0", "-3" or "12a" fail. valor is written even when the
// check fails.
bool enteroPositivo(const QString &texto, int &valor) {
    bool ok = false;
    valor = texto.toInt(&ok);
    return ok && valor > 0;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication aplicacion(argc, argv);
    // mid(1) drops the program name.
    const QStringList args = aplicacion.arguments().mid(1);

    QString ruta;
    OpcionesCreacion opciones;
    bool demo = false, escala = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--demo")) {
            demo = true;
        } else if (a == QLatin1String("--sobrescribir")) {
            opciones.sobrescribir = true;
        } else if (a == QLatin1String("--escala")) {
            // Both numbers must follow the option. With "db --escala 10", i is 1 and i + 2 is 3,
            // the size of the list, so the check fails.
            if (i + 2 >= args.size() || !enteroPositivo(args[i + 1], opciones.articulos) ||
                !enteroPositivo(args[i + 2], opciones.movimientos)) {
                error(QStringLiteral("--escala necesita dos números positivos: artículos y movimientos"));
                std::fputs(uso, stderr);
                return 2;
            }
            escala = true;
            // Skips the two numbers just consumed.
            i += 2;
        } else if (a.startsWith(QLatin1String("-"))) {
            error(QStringLiteral("opción desconocida: %1").arg(a));
            std::fputs(uso, stderr);
            return 2;
        } else if (ruta.isEmpty()) {
            ruta = a;
        } else {
            error(QStringLiteral("sobra el argumento %1").arg(a));
            std::fputs(uso, stderr);
            return 2;
        }
    }
    if (ruta.isEmpty()) {
        std::fputs(uso, stderr);
        return 2;
    }
    if (demo && escala) {
        error(QStringLiteral("--demo y --escala no pueden ir juntas"));
        std::fputs(uso, stderr);
        return 2;
    }
    // The two flags were just checked to exclude each other, so at most one kind of data is
    // chosen.
    opciones.datos = escala ? OpcionesCreacion::Datos::Escala
                            : (demo ? OpcionesCreacion::Datos::Demo : OpcionesCreacion::Datos::Ninguno);

    QElapsedTimer reloj;
    reloj.start();
    // fb::Error is caught first so that its own text is printed; any other std::exception reports
    // what(). Both cases exit with 1.
    try {
        CreadorBaseDatos::crear(ruta, opciones);
    } catch (const fb::Error &e) {
        error(QStringLiteral("no se pudo crear la base de datos %1:\n%2").arg(ruta, e.text()));
        return 1;
    } catch (const std::exception &e) {
        error(QStringLiteral("no se pudo crear la base de datos %1: %2")
                  .arg(ruta, QString::fromUtf8(e.what())));
        return 1;
    }
    // elapsed() is in milliseconds, so 2300 prints as 2.3 s.
    std::printf("Base de datos creada: %s (%.1f s)\n", ruta.toLocal8Bit().constData(),
                reloj.elapsed() / 1000.0);
    return 0;
}
