// The in-house datasets on a real embedded database: commit points, questions,
// rollback, audit stamps, stored procedures, query reopening.

#include "framework/kxIBDataSet.h"
#include "framework/kxIBQuery.h"
#include "framework/kxIBStoredProc.h"
#include "platform/data/DataError.h"
#include "platform/fb/FbError.h"
#include "platform/ui/ModalAnswerer.h"
#include "tests/platform/data/DataTestDatabase.h"
#include "tests/platform/ui/TestApplication.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

::testing::Environment *const qtEnv =
    ::testing::AddGlobalTestEnvironment(new testsupport::QtApplicationEnvironment);

// Answers every message box with the given button and records its text.
struct Respuesta {
    QMessageBox::StandardButton boton;
    QStringList textos;
    // Records every modal request's text. If the box has the chosen button, it clicks that button;
    // otherwise it clicks the box's first button. A dialog that is not a message box is recorded
    // but not clicked.
    ui::ModalAnswerer answerer{[this](QDialog &d, const ui::ModalRequest &r) {
        textos << r.text;
        if (auto *mb = qobject_cast<QMessageBox *>(&d); mb && mb->button(boton))
            mb->button(boton)->click();
        else if (auto *mb2 = qobject_cast<QMessageBox *>(&d); mb2 && !mb2->buttons().isEmpty())
            mb2->buttons().front()->click();
    }};
    explicit Respuesta(QMessageBox::StandardButton b) : boton(b) {}
};

class KxTest : public datatest::DataDatabaseTest {
protected:
    // ESTANTERIAS has the insert and change stamp columns. SINFECHA has USUARIOALTA but no date
    // column, for the audit test. PRFALLA raises EXFALLO when A is negative and otherwise returns
    // B = A * 2. Two rows are seeded, with keys 1 and 2.
    QStringList schema() const override {
        return {
            "CREATE TABLE ESTANTERIAS (IDESTANTERIAS INTEGER NOT NULL PRIMARY KEY, ESTANTERIA VARCHAR(20), "
            "CANTIDAD DOUBLE PRECISION, USUARIOALTA INTEGER, FECHAALTA DATE, USUARIOMODIFICACION INTEGER, "
            "FECHAMODIFICACION DATE)",
            "CREATE TABLE SINFECHA (ID INTEGER NOT NULL PRIMARY KEY, USUARIOALTA INTEGER)",
            "CREATE GENERATOR GENIDESTANTERIAS",
            "CREATE EXCEPTION EXFALLO 'fallo del servidor'",
            "CREATE PROCEDURE PRFALLA (A INTEGER) RETURNS (B INTEGER) AS BEGIN IF (A < 0) THEN EXCEPTION "
            "EXFALLO; B = A * 2; END",
            "INSERT INTO ESTANTERIAS (IDESTANTERIAS, ESTANTERIA, CANTIDAD) VALUES (1, 'UNO', 1)",
            "INSERT INTO ESTANTERIAS (IDESTANTERIAS, ESTANTERIA, CANTIDAD) VALUES (2, 'DOS', 2)"};
    }
    void SetUp() override {
        datatest::DataDatabaseTest::SetUp();
        // The generator starts at 50, so the first new record gets key 51 when the step is 1.
        exec("SET GENERATOR GENIDESTANTERIAS TO 50");
    }
    void configurar(TkxIBDataSet &t) {
        t.setName("tEstanterias");
        t.setDatabase(&database);
        t.setTransaction(&transaction);
        t.setSqlText("SELECT * FROM ESTANTERIAS ORDER BY IDESTANTERIAS");
        t.setInsertSql(
            {"INSERT INTO ESTANTERIAS (IDESTANTERIAS, ESTANTERIA, CANTIDAD, USUARIOALTA, FECHAALTA,",
             " USUARIOMODIFICACION, FECHAMODIFICACION) VALUES (:IDESTANTERIAS, :ESTANTERIA, :CANTIDAD,",
             " :USUARIOALTA, :FECHAALTA, :USUARIOMODIFICACION, :FECHAMODIFICACION)"});
        t.setModifySql({"UPDATE ESTANTERIAS SET ESTANTERIA = :ESTANTERIA, CANTIDAD = :CANTIDAD,",
                        " USUARIOMODIFICACION = :USUARIOMODIFICACION, FECHAMODIFICACION = :FECHAMODIFICACION",
                        " WHERE IDESTANTERIAS = :OLD_IDESTANTERIAS"});
        t.setDeleteSql({"DELETE FROM ESTANTERIAS WHERE IDESTANTERIAS = :OLD_IDESTANTERIAS"});
        t.setRefreshSql({"SELECT * FROM ESTANTERIAS WHERE IDESTANTERIAS = :IDESTANTERIAS"});
        // Fills IDESTANTERIAS from GENIDESTANTERIAS with step 1 when a record is appended.
        t.generatorField() = {"IDESTANTERIAS", "GENIDESTANTERIAS", 1,
                              data::GeneratorLink::ApplyEvent::OnNewRecord};
        // Commits after every post and every delete, and stamps the audit columns with user 7.
        t.ControlTransacciones = true;
        t.CommitOnPost = true;
        t.CommitOnDelete = true;
        t.ControlAuditoria = true;
        t.IdUsuarioActivo = 7;
        t.TextoAvisoRollback = "¿Confirma la cancelación?";
    }
    // Counts rows through otherScalar. The tests use these counts to tell committed work from work
    // still waiting in this dataset's transaction.
    int otros(const QString &where) {
        return otherScalar("SELECT COUNT(*) FROM ESTANTERIAS WHERE " + where).toInt();
    }
};

TEST_F(KxTest, CommitOnPostIsSeenByAnotherAttachmentWithStampsAndKey) {
    TkxIBDataSet t;
    configurar(t);
    t.open();
    t.append();
    // A new record's float field reads 0, not null.
    EXPECT_DOUBLE_EQ(t.fieldByName("CANTIDAD").asFloat(), 0.0); // float zero on a new record
    t.fieldByName("ESTANTERIA").setValue("NUEVA");
    t.post();
    EXPECT_FALSE(t.Pendiente());
    EXPECT_EQ(t.UltimoCambio(), 1);
    // The committed row has the generated key 51, user 7 from IdUsuarioActivo, and an insert date.
    EXPECT_EQ(
        otros("IDESTANTERIAS = 51 AND USUARIOALTA = 7 AND FECHAALTA IS NOT NULL AND ESTANTERIA = 'NUEVA'"),
        1);
    t.edit();
    t.fieldByName("ESTANTERIA").setValue("EDITADA");
    t.post();
    // Editing fills the change stamps and leaves the insert stamps as they were.
    EXPECT_EQ(otros("IDESTANTERIAS = 51 AND USUARIOMODIFICACION = 7 AND FECHAMODIFICACION IS NOT NULL"), 1);
}

TEST_F(KxTest, DeclinedQuestionRollsBackAndRemovesTheInsertedRow) {
    TkxIBDataSet t;
    configurar(t);
    t.AvisoCommit = true;
    t.TextoAvisoCommit = "¿Confirma los cambios para la Estanteria?";
    t.open();
    Respuesta no(QMessageBox::No);
    t.append();
    t.fieldByName("ESTANTERIA").setValue("RECHAZADA");
    // Only one question is expected. Answering No rolls back, so the count goes back to 2 and the
    // row is missing both here and in the database.
    t.post();
    ASSERT_EQ(no.textos.size(), 1);
    EXPECT_TRUE(no.textos.front().contains("¿Confirma los cambios para la Estanteria?"));
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_FALSE(t.locate("ESTANTERIA", "RECHAZADA"));
    EXPECT_EQ(otros("ESTANTERIA = 'RECHAZADA'"), 0);
    // Reopening reads from the database, so it proves the row was not kept anywhere.
    t.close();
    t.open();
    EXPECT_FALSE(t.locate("ESTANTERIA", "RECHAZADA")); // not in this session either

    // A declined edit shows again what the database holds.
    ASSERT_TRUE(t.locate("IDESTANTERIAS", 1));
    t.edit();
    t.fieldByName("ESTANTERIA").setValue("CAMBIO");
    // A declined edit leaves the field with the database value "UNO" again.
    t.post();
    EXPECT_EQ(t.fieldByName("ESTANTERIA").asString(), "UNO");
}

TEST_F(KxTest, QuestionWithoutTextCommitsWithoutAsking) {
    TkxIBDataSet t;
    configurar(t);
    t.AvisoCommit = true;
    t.open();
    Respuesta no(QMessageBox::No);
    t.append();
    // AvisoCommit is set but TextoAvisoCommit is empty, so no question is asked and the commit
    // goes ahead.
    t.post();
    EXPECT_TRUE(no.textos.isEmpty());
    EXPECT_EQ(otros("IDESTANTERIAS > 2"), 1);
}

TEST_F(KxTest, WithoutTransactionControlNothingIsCommitted) {
    TkxIBDataSet t;
    configurar(t);
    // Without transaction control, the post and the delete stay uncommitted and the count seen
    // through otherScalar stays at 2.
    t.ControlTransacciones = false;
    t.open();
    t.append();
    t.post();
    t.first();
    t.remove();
    EXPECT_EQ(otros("1 = 1"), 2);
    // Confirming is expected to return true and undoing false, and the count still does not
    // change.
    EXPECT_TRUE(t.ConfirmarTransaccion(false)); // nothing to do
    EXPECT_FALSE(t.DeshacerTransaccion(false));
    EXPECT_EQ(otros("1 = 1"), 2);
}

TEST_F(KxTest, DeleteDuringEditCancelsItAndCommitsEarlierWork) {
    TkxIBDataSet t;
    configurar(t);
    t.CommitOnPost = false;
    t.open();
    // Goes into the test transaction without a commit and stands for earlier work that is still
    // waiting.
    exec("INSERT INTO ESTANTERIAS (IDESTANTERIAS, ESTANTERIA) VALUES (10, 'PREVIA')"); // pending session work
    t.first();
    t.edit();
    t.fieldByName("ESTANTERIA").setValue("SIN GUARDAR");
    // Removing while editing cancels the edit and deletes row 1. CommitOnDelete then commits the
    // whole transaction, so row 10 becomes visible and the unsaved name never reaches the
    // database.
    t.remove();
    EXPECT_EQ(t.state(), data::DataSetState::Browse);
    EXPECT_FALSE(t.Borrando());
    EXPECT_EQ(otros("IDESTANTERIAS = 10"), 1);
    EXPECT_EQ(otros("IDESTANTERIAS = 1"), 0);
    EXPECT_EQ(otros("ESTANTERIA = 'SIN GUARDAR'"), 0);
}

TEST_F(KxTest, AuditStampNeedsItsDateField) {
    TkxIBDataSet t;
    t.setDatabase(&database);
    t.setTransaction(&transaction);
    t.setSqlText("SELECT * FROM SINFECHA");
    t.setInsertSql({"INSERT INTO SINFECHA (ID, USUARIOALTA) VALUES (:ID, :USUARIOALTA)"});
    // With audit stamps on, post needs a FECHAALTA field; it is expected to throw a DataError
    // naming 'FechaAlta'.
    t.ControlAuditoria = true;
    t.open();
    t.append();
    t.fieldByName("ID").setValue(1);
    try {
        t.post();
        FAIL() << "posted without FECHAALTA";
    } catch (const data::DataError &e) {
        EXPECT_TRUE(e.message().contains("Field 'FechaAlta' not found"));
    }
}

TEST_F(KxTest, StoredProcErrorReachesTheCallerUnprepared) {
    TkxIBStoredProc p;
    p.setDatabase(&database);
    p.setTransaction(&transaction);
    p.setStoredProcName("PRFALLA");
    // Ejecutar leaves the procedure unprepared, so every run needs its own Preparar. Here B is 21
    // * 2 = 42.
    p.Preparar();
    p.paramByName("A").setValue(21);
    p.Ejecutar();
    EXPECT_EQ(p.paramByName("B").asInteger(), 42);
    EXPECT_FALSE(p.prepared());
    p.Preparar();
    p.paramByName("A").setValue(-1);
    // A negative A raises EXFALLO. The fb::Error carries the server's message, and the procedure
    // is unprepared after the failure too.
    try {
        p.Ejecutar();
        FAIL() << "no error";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.text().contains("fallo del servidor"));
    }
    EXPECT_FALSE(p.prepared());
}

TEST_F(KxTest, QueryReopensWithNewSqlKeepingItsDescriptors) {
    TkxIBQuery q;
    q.setDatabase(&database);
    q.setTransaction(&transaction);
    // Two SQL lines; setSqlLine(1, ...) later replaces only the WHERE line.
    q.setSqlText("SELECT IDESTANTERIAS, ESTANTERIA FROM ESTANTERIAS\nWHERE IDESTANTERIAS = 1");
    q.open();
    ASSERT_NE(q.ListaCampos(), nullptr);
    const int descriptores = q.ListaCampos()->Count();
    EXPECT_EQ(descriptores, 2);
    // BuscarCampo finds the TkxCampo descriptor of a field.
    TkxCampo *c = q.BuscarCampo(&q.fieldByName("ESTANTERIA"));
    ASSERT_NE(c, nullptr);
    // Closing unprepares the query, so the new SQL is prepared on the next open.
    q.close();
    EXPECT_FALSE(q.prepared());
    q.setSqlLine(1, "WHERE IDESTANTERIAS = 2");
    q.open();
    EXPECT_EQ(q.fieldByName("ESTANTERIA").asString(), "DOS");
    // After the reopen, the number of descriptors and the descriptor object for ESTANTERIA are
    // expected to stay the same.
    EXPECT_EQ(q.ListaCampos()->Count(), descriptores);
    EXPECT_EQ(q.BuscarCampo(&q.fieldByName("ESTANTERIA")), c);
}

TEST_F(KxTest, UnknownParameterInBeforeOpenIsShownOnceAndTheQueryOpens) {
    TkxIBQuery q;
    q.setName("qEstanterias");
    q.setDatabase(&database);
    q.setTransaction(&transaction);
    q.setSqlText("SELECT * FROM ESTANTERIAS WHERE IDESTANTERIAS = :ID OR :ID IS NULL");
    // The missing parameter is expected to be shown once in a message box answered with Ok, and
    // the open still goes ahead.
    q.BeforeOpen = [](data::DataSet &d) { static_cast<TkxIBQuery &>(d).paramByName("NOEXISTE").setValue(1); };
    Respuesta ok(QMessageBox::Ok);
    q.open();
    ASSERT_EQ(ok.textos.size(), 1);
    EXPECT_TRUE(ok.textos.front().contains("Parameter 'NOEXISTE' not found"));
    EXPECT_TRUE(q.active());
    // :ID is never set, so "OR :ID IS NULL" is true and both rows come back.
    EXPECT_EQ(q.recordCount(), 2); // :ID left unset
}

} // namespace
