// PRASIGNARPTESALMACENZEMBRIO over a whole company group (both code ends
// empty) on a generated large database, against the one set-based
// INSERT ... SELECT that places the same movements (the limit for this
// work). Measured at two sizes to see how the time grows.
//
//   bench-asignacion [ARTICULOS MOVIMIENTOS_1 MOVIMIENTOS_2]
//   (by default 20000 articles, 50000 and 100000 movements)

#include "database/CreadorBaseDatos.h"
#include "platform/fb/FbAttachment.h"
#include "platform/fb/FbError.h"
#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <tuple>

namespace {

// Fixed ids passed both to the procedure and to the INSERT's parameters, so both ways work on the
// same group, company, warehouse and user.
const int grupo = 1, empresa = 1, almacen = 1, usuario = 3;

// Places each movement of the chosen company and warehouse whose article belongs to the group and
// whose type is 1 to 6, 20 or 22. It writes one row for each shelf of that warehouse assigned to
// the article, so an article on two shelves yields two rows per movement.
const char *const insercionConjunto =
    "INSERT INTO MOVIMIENTOESTANTERIAS (IDMOVIMIENTOESTANTERIAS, ID_MOVIMIENTOALMACEN, ID_ESTANTERIAS, "
    "CANTIDADSTOCK1, CANTIDADSTOCK2, TIPOMOVIMIENTO, FECHAMOVIMIENTO, USUARIOMOVIMIENTO, OBSERVACIONES) "
    "SELECT GEN_ID(GENIDMOVIMIENTOESTANTERIAS, 1), M.IDMOVIMIENTOSALMACEN, E.IDESTANTERIAS, "
    "M.CANTIDADSTOCK1, "
    "M.CANTIDADSTOCK2, T.CODIGO, M.FECHAMOVIMIENTO, :USUARIO, M.DESCRIPCION "
    "FROM ARTICULOS A "
    "JOIN MOVIMIENTOSALMACEN M ON M.ARTICULO = A.IDARTICULOS AND M.ALMACEN = :ALMACEN AND M.EMPRESA = "
    ":EMPRESA "
    "JOIN ALMACENESTANTERIA AE ON AE.ID_ARTICULO = A.IDARTICULOS "
    "JOIN ESTANTERIAS E ON E.IDESTANTERIAS = AE.ID_ESTANTERIAS AND E.ID_ALMACEN = :ALMACEN "
    "JOIN TIPOSMOVIMIENTOSALMACEN T ON T.IDTIPOSMOVIMIENTOSALMACEN = M.TIPOMOVIMIENTO "
    "WHERE A.GRUPOEMPRESAS = :GRUPO AND M.TIPOMOVIMIENTO IN (1, 2, 3, 4, 5, 6, 20, 22)";

fb::Attachment conectar(const QString &ruta) {
    fb::ConnectParams p;
    p.database = ruta;
    p.user = QStringLiteral("SYSDBA");
    fb::Attachment a;
    a.attach(p);
    return a;
}

// Returns the first column of the first row. It is used only with COUNT(*), which yields exactly
// one row.
long long contar(fb::Attachment &a, fb::Transaction &t, const QString &sql) {
    fb::Statement s(a, t, sql);
    s.open();
    s.fetch();
    return s.value(0).toLongLong();
}

struct Medida {
    int movimientos = 0;
    long long colocadosProcedimiento = 0, colocadosConjunto = 0;
    double segundosProcedimiento = 0, segundosConjunto = 0;
};

// Runs one statement on its own copy of the database, cold, and returns its
// time and the rows it placed.
std::pair<double, long long> ejecutarSobreCopia(const QString &ruta, const QString &sql) {
    fb::Attachment a = conectar(ruta);
    fb::Transaction t(a);
    t.start();
    fb::Statement s(a, t, sql);
    s.setParam(QStringLiteral("EMPRESA"), empresa);
    s.setParam(QStringLiteral("GRUPO"), grupo);
    s.setParam(QStringLiteral("ALMACEN"), almacen);
    s.setParam(QStringLiteral("USUARIO"), usuario);
    QElapsedTimer reloj;
    reloj.start();
    // Only execute is timed. The count that follows lies outside the measure.
    s.execute();
    const double segundos = reloj.nsecsElapsed() / 1e9;
    // The count runs in the same transaction, so it sees the rows just inserted. Since the table
    // was emptied beforehand, it equals the rows placed.
    const long long filas = contar(a, t, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOESTANTERIAS"));
    // Rolled back so that the measured work leaves the file as it was.
    t.rollback();
    a.detach();
    return {segundos, filas};
}

Medida medir(const QString &ruta, int articulos, int movimientos) {
    OpcionesCreacion opciones;
    opciones.datos = OpcionesCreacion::Datos::Escala;
    opciones.articulos = articulos;
    opciones.movimientos = movimientos;
    opciones.escrituraForzada = false;
    std::printf("Creando %d artículos y %d movimientos...\n", articulos, movimientos);
    std::fflush(stdout);
    CreadorBaseDatos::crear(ruta, opciones);
    {
        // Every movement unplaced, so that both ways place the same ones.
        fb::Attachment a = conectar(ruta);
        fb::Transaction t(a);
        t.start();
        fb::executeImmediate(a, t, QStringLiteral("DELETE FROM MOVIMIENTOESTANTERIAS"));
        t.commit();
        // Sweep the deleted rows now, not during the measures.
        t.start();
        contar(a, t, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOESTANTERIAS"));
        t.commit();
        a.detach();
    }
    // The copy is taken after the table is emptied, so the procedure runs on the original and the
    // INSERT runs on an identical separate file.
    const QString copia = ruta + QStringLiteral(".copia");
    // QFile::copy also fails when the target file already exists.
    if (!QFile::copy(ruta, copia))
        throw std::runtime_error("no se puede copiar la base de datos");

    Medida m;
    m.movimientos = movimientos;
    // The procedure's time and rows come first. The ratio column later divides its time by the
    // INSERT's.
    std::tie(m.segundosProcedimiento, m.colocadosProcedimiento) = ejecutarSobreCopia(
        ruta, QStringLiteral(
                  "EXECUTE PROCEDURE PRASIGNARPTESALMACENZEMBRIO(\"\", \"\", :EMPRESA, :GRUPO, :ALMACEN, "
                  ":USUARIO)"));
    std::tie(m.segundosConjunto, m.colocadosConjunto) =
        ejecutarSobreCopia(copia, QString::fromLatin1(insercionConjunto));
    return m;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication aplicacion(argc, argv);
    // mid(1) drops the program name.
    const QStringList args = aplicacion.arguments().mid(1);
    int articulos = 20000, tamanos[2] = {50000, 100000};
    if (!args.isEmpty()) {
        bool ok1 = false, ok2 = false, ok3 = false;
        // Any argument count other than 0 or 3 leaves the ok flags false and prints usage.
        // Non-numbers and values of 0 or less also print usage.
        if (args.size() == 3) {
            articulos = args[0].toInt(&ok1);
            tamanos[0] = args[1].toInt(&ok2);
            tamanos[1] = args[2].toInt(&ok3);
        }
        if (!ok1 || !ok2 || !ok3 || articulos <= 0 || tamanos[0] <= 0 || tamanos[1] <= 0) {
            std::fputs("Uso: bench-asignacion [ARTICULOS MOVIMIENTOS_1 MOVIMIENTOS_2]\n", stderr);
            return 2;
        }
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fputs("bench-asignacion: no se puede crear la carpeta temporal\n", stderr);
        return 1;
    }
    try {
        Medida m[2];
        // Each size gets its own freshly generated database file in the temporary folder,
        // escala0.fdb and escala1.fdb.
        for (int i = 0; i < 2; ++i)
            m[i] = medir(dir.filePath(QStringLiteral("escala%1.fdb").arg(i)), articulos, tamanos[i]);
        std::printf("\n%12s %12s %14s %14s %8s\n", "movimientos", "colocados", "procedimiento",
                    "INSERT SELECT", "razón");
        for (const Medida &x : m) {
            // The ratio is procedure time over INSERT time, so 6 s against 2 s prints 3.00x.
            // Differing row counts are flagged, because then the two ways did not place the same
            // movements.
            std::printf(
                "%12d %12lld %12.3f s %12.3f s %7.2fx%s\n", x.movimientos, x.colocadosProcedimiento,
                x.segundosProcedimiento, x.segundosConjunto, x.segundosProcedimiento / x.segundosConjunto,
                x.colocadosProcedimiento == x.colocadosConjunto ? "" : "  (¡distinto número de filas!)");
        }
        // Compares how much the procedure's time grows between the two sizes with how much the
        // movement count grows. With the defaults the linear figure is 2.00x, so 2.00 s followed
        // by 4.50 s prints 2.25x.
        std::printf(
            "\nCrecimiento del procedimiento al pasar de %d a %d movimientos: %.2fx (lineal: %.2fx)\n",
            m[0].movimientos, m[1].movimientos, m[1].segundosProcedimiento / m[0].segundosProcedimiento,
            double(m[1].movimientos) / m[0].movimientos);
        std::printf("Objetivo: procedimiento a 3x o menos del INSERT ... SELECT.\n");
    } catch (const fb::Error &e) {
        // Firebird errors are reported through their own text().
        std::fprintf(stderr, "bench-asignacion: %s\n", e.text().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench-asignacion: %s\n", e.what());
        return 1;
    }
    return 0;
}
