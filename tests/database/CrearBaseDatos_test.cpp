// The crear-base-datos tool: arguments, refusal to overwrite, clear errors.

#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace {

struct Resultado {
    int codigo;
    QString salida; // stdout and stderr
};

// Merged channels put usage and error messages in one string; a crash or kill maps to code -1 so
// only a normal exit reports the tool's own code, and a run over 120 s fails the expectation.
Resultado ejecutar(const QStringList &argumentos) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MAZ_BIN_DIR "/crear-base-datos"), argumentos);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

TEST(CrearBaseDatos, ArgumentosErroneosMuestranElUso) {
    TestDatabase db;
    const QString ruta = db.filePath("nueva.fdb");
    // Each list is malformed: a missing path, --demo without a path, a scale missing one or both
    // numbers, a zero or non-numeric scale, an unknown option, a second path, and --demo combined
    // with --escala.
    const QStringList casos[] = {
        {},
        {"--demo"},
        {ruta, "--escala"},
        {ruta, "--escala", "100"},
        {ruta, "--escala", "0", "10"},
        {ruta, "--escala", "diez", "10"},
        {ruta, "--desconocida"},
        {ruta, "otra.fdb"},
        {ruta, "--demo", "--escala", "10", "10"},
    };
    for (const QStringList &args : casos) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Resultado r = ejecutar(args);
        EXPECT_NE(r.codigo, 0);
        EXPECT_TRUE(r.salida.contains("Uso: crear-base-datos RUTA")) << r.salida.toStdString();
        // A rejected argument list must not leave a database file behind.
        EXPECT_FALSE(QFile::exists(ruta));
    }
}

TEST(CrearBaseDatos, NoSobrescribeSinPermisoYInformaDelError) {
    TestDatabase db;
    // The fixture's own file exists already.
    Resultado r = ejecutar({db.path()});
    // The same code 1 is expected both for a refused overwrite and for a path the tool cannot
    // create.
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.salida.contains("ya existe")) << r.salida.toStdString();

    // The parent directories of this path do not exist.
    r = ejecutar({db.filePath("no/existe/x.fdb")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.salida.contains("no se pudo crear la base de datos")) << r.salida.toStdString();
    EXPECT_FALSE(QFile::exists(db.filePath("no/existe/x.fdb")));
}

TEST(CrearBaseDatos, CreaLaDemoYSobrescribeCuandoSeLePide) {
    TestDatabase db;
    const QString ruta = db.filePath("demo.fdb");
    Resultado r = ejecutar({ruta, "--demo"});
    EXPECT_EQ(r.codigo, 0) << r.salida.toStdString();
    EXPECT_TRUE(QFile::exists(ruta));
    // --sobrescribir lets it replace the demo file; the query below expects 500 movements and 50
    // articles in group 1 from these numbers.
    r = ejecutar({ruta, "--sobrescribir", "--escala", "50", "500"});
    EXPECT_EQ(r.codigo, 0) << r.salida.toStdString();

    fb::Attachment a;
    fb::ConnectParams p;
    p.database = ruta;
    p.user = "SYSDBA";
    a.attach(p);
    fb::Transaction t(a);
    t.start();
    fb::Statement s(a, t,
                    "SELECT COUNT(*), (SELECT COUNT(*) FROM ARTICULOS WHERE GRUPOEMPRESAS = 1) "
                    "FROM MOVIMIENTOSALMACEN");
    s.open();
    ASSERT_TRUE(s.fetch());
    EXPECT_EQ(s.value(0).toInt(), 500);
    EXPECT_EQ(s.value(1).toInt(), 50);
}

} // namespace
