// A row that another transaction is changing, on a real database: the user
// reads that the record is in use (not an error) and the action stops there.

#include "framework/VariosMensajes.h"
#include "platform/fb/FbAttachment.h"
#include "platform/fb/FbError.h"
#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalAnswerer.h"
#include "tests/platform/ui/TestApplication.h"

#include <QTemporaryDir>

namespace {

// Builds a throwaway database in a temporary folder holding one ESTANTERIAS row, then makes a real
// lock conflict on it. ProvocarConflicto updates that row from two transactions, and the second
// update throws fb::Error. The tests pass that error to MostrarErrorBaseDatos, either directly or
// inside ui::guard, and check the dialogs and that the action stops. The transactions are kept in
// unique_ptrs so TearDown can end them, second then first, before the database is dropped. The
// database is dropped only if it is still attached.
class RegistroEnUso : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Carpeta.isValid());
        fb::ConnectParams P;
        P.database = Carpeta.filePath(QStringLiteral("uso.fdb"));
        P.user = QStringLiteral("SYSDBA");
        // The database is created in the temporary folder, so nothing outlives the fixture.
        Base.create(P);
        fb::Transaction Tr(Base);
        fb::executeImmediate(Base, Tr,
                             QStringLiteral("CREATE TABLE ESTANTERIAS (ID INTEGER NOT NULL PRIMARY KEY, "
                                            "NOMBRE VARCHAR(30))"));
        // The table is committed before the insert so the row can be added to it; the same
        // Transaction object is then reused.
        Tr.commit();
        fb::executeImmediate(Base, Tr, QStringLiteral("INSERT INTO ESTANTERIAS VALUES (1, \"A-01\")"));
        Tr.commit();
    }
    void TearDown() override {
        Segunda.reset();
        Primera.reset();
        if (Base.isAttached())
            Base.dropDatabase();
    }

    // Two no-wait transactions change the same row: the second one fails.
    void ProvocarConflicto() {
        Primera = std::make_unique<fb::Transaction>(Base);
        Segunda = std::make_unique<fb::Transaction>(Base);
        fb::executeImmediate(Base, *Primera,
                             QStringLiteral("UPDATE ESTANTERIAS SET NOMBRE = \"A-02\" WHERE ID = 1"));
        // This update throws, so ProvocarConflicto never returns normally, and Primera keeps its
        // change pending until TearDown.
        fb::executeImmediate(Base, *Segunda,
                             QStringLiteral("UPDATE ESTANTERIAS SET NOMBRE = \"A-03\" WHERE ID = 1"));
    }

    QTemporaryDir Carpeta;
    fb::Attachment Base;
    std::unique_ptr<fb::Transaction> Primera, Segunda;
};

// The "record in use" notice comes first, followed by the plain notice with the server's message.
// Only the start and end of the first text are checked, because the code in parentheses comes from
// the server.
TEST_F(RegistroEnUso, SeAvisaQueNoEsUnErrorYLaAccionTermina) {
    ui::ModalAnswerer Respuesta([](QDialog &d, const ui::ModalRequest &) { ui::clickButton(d, "Aceptar"); });
    bool Siguio = false;
    try {
        ProvocarConflicto();
        // Reached only if the second update did not conflict.
        FAIL() << "no hubo conflicto";
    } catch (const fb::Error &E) {
        ASSERT_TRUE(E.isRecordInUse());
        EXPECT_THROW(
            {
                MostrarErrorBaseDatos(E);
                Siguio = true;
            },
            ui::SilentAbort);
    }
    EXPECT_FALSE(Siguio);
    ASSERT_EQ(Respuesta.count(), 2);
    const ui::ModalRequest &EnUso = Respuesta.requests()[0];
    EXPECT_EQ(EnUso.caption, QStringLiteral("Aviso"));
    EXPECT_TRUE(EnUso.text.startsWith(
        QStringLiteral("Aviso\nCoincidencia en el uso del registro.\nOtro usuario lo tiene en uso.\n"
                       "Inténtelo de nuevo.    -No es un error-\n") +
        QString(39, QLatin1Char('-')) + QStringLiteral("\nError InterBase: (")))
        << EnUso.text.toStdString();
    EXPECT_TRUE(EnUso.text.endsWith(QLatin1Char(')')));
    // Then the plain notice with the server's own message.
    EXPECT_TRUE(Respuesta.requests()[1].text.startsWith(QStringLiteral("Aviso\n")));
    EXPECT_EQ(Respuesta.requests()[1].buttons, QStringList{QStringLiteral("Aceptar")});
}

// Inside ui::guard with the installed reporter, the SilentAbort is caught by the guard. Siguio
// staying false shows the handler stopped right after the notices.
TEST_F(RegistroEnUso, DesdeUnManejadorNoSaleNingunaExcepcion) {
    const ui::ErrorReporter Anterior = ui::setErrorReporter({});
    InstalarInformeErrores();
    ui::ModalAnswerer Respuesta([](QDialog &d, const ui::ModalRequest &) { ui::clickButton(d, "Aceptar"); });
    bool Siguio = false;
    EXPECT_NO_THROW(ui::guard([&] {
        try {
            ProvocarConflicto();
        } catch (const fb::Error &E) {
            MostrarErrorBaseDatos(E);
        }
        Siguio = true;
    }));
    ui::setErrorReporter(Anterior);
    EXPECT_FALSE(Siguio);
    ASSERT_EQ(Respuesta.count(), 2);
    EXPECT_TRUE(Respuesta.requests()[0].text.contains(QStringLiteral("-No es un error-")));
}

} // namespace
