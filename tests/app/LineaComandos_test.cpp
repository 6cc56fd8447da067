/*
 * Tests command-line handling. The first seven arguments are read into the session globals, and an
 * optional eighth picks the first screen. The password is blanked in the process's argument
 * memory, which is checked both on a char array and on a running copy of the program. Error
 * messages count arguments from 1, so "argumento 4" is the user id.
 */
#include "app/LineaComandos.h"
#include "framework/VariosSesion.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(LineaComandos, ReadsTheSessionIntoTheGlobals) {
    LeerArgumentosSesion({"3", "2", "servidor:/datos/base.fdb", "7", "ana", "secreto", "0"});
    EXPECT_EQ(IdEmpresaSesion, 3);
    EXPECT_EQ(IdGrupoEmpresasSesion, 2);
    EXPECT_EQ(NombreBaseDatos, "servidor:/datos/base.fdb");
    EXPECT_EQ(IdUsuarioSesion, 7);
    EXPECT_EQ(NombreUsuario, "ana");
    EXPECT_EQ(ClaveUsuario, "secreto");

    // Missing texts are empty; only the three numbers are required.
    LeerArgumentosSesion({"1", "1", "b", "1"});
    // The user name and password are overwritten with empty strings, not kept from the previous
    // call.
    EXPECT_EQ(NombreUsuario, "");
    EXPECT_EQ(ClaveUsuario, "");
}

TEST(LineaComandos, ABadNumberChangesNothingAndSaysWhichArgument) {
    // Known values go in first, so each failing case can show that nothing was assigned when any
    // number is bad.
    LeerArgumentosSesion({"5", "5", "b", "5", "u", "c", "0"});
    const struct {
        QStringList Argumentos;
        const char *Texto;
    } Casos[] = {
        {{"x", "1", "b", "1"}, "argumento 1"},
        {{"1", "1.5", "b", "1"}, "argumento 2"},
        {{"1", "1", "b", ""}, "argumento 4"},
        {{"1", "1", "b"}, "argumento 4"},
        {{"1"}, "argumento 2"},
    };
    // A short list names the first missing required number: with one argument that is the second,
    // with three the fourth. '1.5' and an empty text fail as whole numbers.
    for (const auto &Caso : Casos) {
        try {
            LeerArgumentosSesion(Caso.Argumentos);
            ADD_FAILURE() << "accepted " << Caso.Argumentos.join(' ').toStdString();
        } catch (const ErrorLineaComandos &E) {
            EXPECT_TRUE(E.Texto().contains(QString::fromUtf8(Caso.Texto))) << E.Texto().toStdString();
        }
        EXPECT_EQ(IdEmpresaSesion, 5);
        EXPECT_EQ(ClaveUsuario, "c");
    }
}

// L1 and L2, case-sensitive, pick listing modes 1 and 2. A positive all-digit text picks that
// article id. Anything else, including 0, l1, L3 and 12a, gives mode 0 and article 0.
TEST(LineaComandos, TheEighthArgumentChoosesTheFirstScreen) {
    const QStringList Base = {"1", "1", "b", "1", "u", "c", "0"};
    const struct {
        QStringList Octavo;
        int Modo;
        int Articulo;
    } Casos[] = {
        {{}, 0, 0},    {{"L1"}, 1, 0},      {{"L2"}, 2, 0}, {{"l1"}, 0, 0},
        {{"0"}, 0, 0}, {{"1234"}, 0, 1234}, {{"L3"}, 0, 0}, {{"12a"}, 0, 0},
    };
    for (const auto &Caso : Casos) {
        const SeleccionInicial S = LeerSeleccionInicial(Base + Caso.Octavo);
        EXPECT_EQ(S.ModoListado, Caso.Modo) << Caso.Octavo.join(' ').toStdString();
        EXPECT_EQ(S.IdArticulo, Caso.Articulo) << Caso.Octavo.join(' ').toStdString();
    }
}

TEST(LineaComandos, ThePasswordIsBlankedInTheArgumentMemory) {
    char Programa[] = "programa", A1[] = "1", A2[] = "1", A3[] = "base", A4[] = "1", A5[] = "SYSDBA",
         A6[] = "masterkey", A7[] = "0";
    char *Argv[] = {Programa, A1, A2, A3, A4, A5, A6, A7, nullptr};
    // The copy is made before blanking, so the password is still readable in it afterwards. Index
    // 5 of the copy is argv[6], because the copy leaves out argv[0].
    const QStringList Copia = ArgumentosPrograma(8, Argv);
    OcultarClaveLineaComandos(8, Argv);
    EXPECT_EQ(Copia.at(5), "masterkey");
    // Every byte of A6 is zero, terminator included, not just the first, and the neighbouring
    // arguments are untouched.
    EXPECT_EQ(std::memcmp(A6, "\0\0\0\0\0\0\0\0\0", sizeof A6), 0);
    EXPECT_STREQ(A5, "SYSDBA");
    EXPECT_STREQ(A7, "0");
    // Fewer arguments: nothing to blank, nothing touched.
    OcultarClaveLineaComandos(5, Argv);
    // With a count of 5, the password slot argv[6] is outside the count, so nothing is blanked and
    // A5 stays as it was.
    EXPECT_STREQ(A5, "SYSDBA");
}

// The running program, as other users see it in the process list.
TEST(LineaComandos, TheRunningProgramDoesNotShowThePassword) {
    // Runs the built program offscreen on a database path that does not exist, then polls
    // /proc/<pid>/cmdline, which exists on Linux, up to 50 times at 100 ms intervals.
    QTemporaryDir Carpeta;
    QProcess Programa;
    QProcessEnvironment Entorno = QProcessEnvironment::systemEnvironment();
    Entorno.insert("QT_QPA_PLATFORM", "offscreen");
    Programa.setProcessEnvironment(Entorno);
    // A database that does not exist: the program stays on its error message.
    Programa.start(QStringLiteral(MAZ_PROGRAMA),
                   {"1", "1", Carpeta.filePath("no-existe.fdb"), "1", "SYSDBA", "ClaveMuySecreta", "0"});
    ASSERT_TRUE(Programa.waitForStarted(5000));
    QByteArray Linea;
    for (int i = 0; i < 50 && Programa.state() == QProcess::Running; ++i) {
        QThread::msleep(100);
        QFile Fichero(QStringLiteral("/proc/%1/cmdline").arg(Programa.processId()));
        if (Fichero.open(QIODevice::ReadOnly))
            Linea = Fichero.readAll();
        // Stops once the user name is visible and the password is not. A read taken before the
        // program blanks it would still show the password.
        if (Linea.contains("SYSDBA") && !Linea.contains("ClaveMuySecreta"))
            break;
    }
    // Proves the line was actually read, so an empty read cannot pass the next check.
    EXPECT_TRUE(Linea.contains("SYSDBA")) << "the program's command line was read";
    EXPECT_FALSE(Linea.contains("ClaveMuySecreta"));
    // The program is still waiting on its error dialog, so it is killed instead of awaited.
    Programa.kill();
    Programa.waitForFinished(5000);
}

} // namespace
