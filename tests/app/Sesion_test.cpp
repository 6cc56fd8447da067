/*
 * Tests the session data module. Connecting opens one long transaction, and the stored procedure
 * is installed only on the exact upper-case administrator login. A failed installation still
 * connects, and a bad path throws. Pending work is committed when the modules end or on request.
 * Each test has a fresh database and fresh modules, and counts go through ValorBase on a separate
 * connection, so uncommitted session changes do not show there.
 */
#include "EntornoPruebas.h"

#include "platform/data/Database.h"
#include "platform/data/SqlStatement.h"
#include "platform/data/Transaction.h"
#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"
#include "tests/support/TestDatabase.h"

#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

int Contar(const TestDatabase &Base, const QString &Sql) {
    return ValorBase(Base, Sql).toInt();
}

// Counts the named procedure in the system catalogue: 1 when installed, 0 when absent.
const QString Procedimiento = QStringLiteral(
    "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PRASIGNARPTESALMACENZEMBRIO'");
// Counts the test currency 9999 that InsertarSinConfirmar inserts.
const QString MonedaPrueba = QStringLiteral("SELECT COUNT(*) FROM MONEDAS WHERE IDMONEDAS = 9999");

// A change made in the session's transaction and not yet committed.
void InsertarSinConfirmar(TDatosSesion &Sesion) {
    // Bound to the session's database and transaction, so the row stays uncommitted until the
    // session commits.
    data::SqlStatement Insercion;
    Insercion.setDatabase(Sesion.BaseDatosVelquor);
    Insercion.setTransaction(Sesion.IBTransaccion);
    Insercion.setSqlText("INSERT INTO MONEDAS (IDMONEDAS, CODIGO, NOMBRE) VALUES (9999, 'ZZZ', 'Prueba')");
    Insercion.execQuery();
}

TEST(Sesion, ConnectsWithItsOneLongTransaction) {
    TestDatabase Base;
    ModulosDatos Modulos;
    Modulos.Sesion->Conectar(Base.path(), "SYSDBA", "x");
    EXPECT_TRUE(Modulos.Sesion->BaseDatosVelquor->connected());
    EXPECT_TRUE(Modulos.Sesion->IBTransaccion->inTransaction());
    EXPECT_EQ(Modulos.Sesion->BaseDatosVelquor->paramValue("USER_NAME"), "SYSDBA");
    // A read-committed transaction that reads the latest committed version of each row and fails
    // at once on a lock conflict instead of waiting.
    EXPECT_EQ(Modulos.Sesion->IBTransaccion->params(),
              (QStringList{"read_committed", "rec_version", "nowait"}));
    // Connecting again replaces the connection.
    Modulos.Sesion->Conectar(Base.path(), "SYSDBA", "x");
    EXPECT_TRUE(Modulos.Sesion->IBTransaccion->inTransaction());
}

TEST(Sesion, OnlyTheExactAdministratorLoginInstallsTheProcedure) {
    TestDatabase Base;
    // Dropping the procedure first means its presence afterwards depends only on what Conectar
    // installed.
    EjecutarEnBase(Base, "DROP PROCEDURE PRASIGNARPTESALMACENZEMBRIO");
    ASSERT_EQ(Contar(Base, Procedimiento), 0);
    {
        ModulosDatos Modulos;
        // A lower-case login connects without installing. Each scope ends its modules before the
        // count is read.
        Modulos.Sesion->Conectar(Base.path(), "sysdba", "x");
    }
    EXPECT_EQ(Contar(Base, Procedimiento), 0);
    {
        ModulosDatos Modulos;
        Modulos.Sesion->Conectar(Base.path(), "SYSDBA", "x");
        EXPECT_TRUE(Modulos.Sesion->IBTransaccion->inTransaction());
    }
    EXPECT_EQ(Contar(Base, Procedimiento), 1);
}

TEST(Sesion, AFailingInstallationStillConnects) {
    TestDatabase Base;
    // The procedure is in use by another procedure: altering it is refused.
    EjecutarEnBase(Base, "CREATE PROCEDURE PRUEBAUSO AS DECLARE VARIABLE N INTEGER; BEGIN "
                         "EXECUTE PROCEDURE PRASIGNARPTESALMACENZEMBRIO('', '', 0, 0, 0, 0); END");
    // Conectar must neither throw nor leave the transaction closed, even though the procedure
    // could not be replaced.
    ModulosDatos Modulos;
    EXPECT_NO_THROW(Modulos.Sesion->Conectar(Base.path(), "SYSDBA", "x"));
    EXPECT_TRUE(Modulos.Sesion->IBTransaccion->inTransaction());
}

TEST(Sesion, AWrongDatabaseRaisesTheConnectionError) {
    ModulosDatos Modulos;
    // After the error, the database reports itself as not connected.
    EXPECT_ANY_THROW(Modulos.Sesion->Conectar("/no/existe/base.fdb", "SYSDBA", "x"));
    EXPECT_FALSE(Modulos.Sesion->BaseDatosVelquor->connected());
}

TEST(Sesion, PendingWorkIsCommittedWhenTheProgramEnds) {
    TestDatabase Base;
    ModulosDatos Modulos;
    Modulos.Sesion->Conectar(Base.path(), "SYSDBA", "x");
    InsertarSinConfirmar(*Modulos.Sesion);
    EXPECT_EQ(Contar(Base, MonedaPrueba), 0) << "not yet committed";
    // Terminar destroys the modules in reverse order. The pending insert is committed on the way
    // out, as the outside count shows.
    Modulos.Terminar();
    EXPECT_EQ(Contar(Base, MonedaPrueba), 1);
}

TEST(Sesion, ConfirmarCambiosCommitsOnlyWhenAllowed) {
    TestDatabase Base;
    ModulosDatos Modulos;
    ui::ModalAnswerer Respuestas([](QDialog &D, const ui::ModalRequest &) { ui::clickButton(D, "No"); });
    // Before connecting there is no transaction, so false comes back without a question.
    EXPECT_FALSE(Modulos.Sesion->ConfirmarCambios(false)) << "no transaction yet";
    Modulos.Sesion->Conectar(Base.path(), "SYSDBA", "x");
    InsertarSinConfirmar(*Modulos.Sesion);

    // Asked and answered No: one question with this text, false returned, and nothing committed.
    EXPECT_FALSE(Modulos.Sesion->ConfirmarCambios(true));
    ASSERT_EQ(Respuestas.count(), 1);
    EXPECT_EQ(Respuestas.requests().first().text, "¿ Confirmar cambios ?");
    EXPECT_EQ(Contar(Base, MonedaPrueba), 0);

    // Without asking, the change is committed at once and true comes back.
    EXPECT_TRUE(Modulos.Sesion->ConfirmarCambios(false));
    EXPECT_EQ(Respuestas.count(), 1) << "no question";
    EXPECT_EQ(Contar(Base, MonedaPrueba), 1);
    EXPECT_TRUE(Modulos.Sesion->IBTransaccion->inTransaction()) << "commit-retaining keeps it";

    // Answered Sí, the question leads to a commit and true.
    Respuestas.setAnswer([](QDialog &D, const ui::ModalRequest &) { ui::clickButton(D, "Sí"); });
    EXPECT_TRUE(Modulos.Sesion->ConfirmarCambios(true));
}

} // namespace
