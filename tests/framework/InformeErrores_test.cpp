/*
 * Tests how exceptions and database errors become user dialogs. MostrarExcepcion shows a notice
 * for the exception and then always throws ui::SilentAbort to stop the current action, showing
 * nothing for a SilentAbort itself. MostrarErrorBaseDatos turns a server error into that same
 * path, maps engine errors to fixed texts by their last entry, and can end the program.
 * InstalarInformeErrores routes both ui::guard and data::reportError to these dialogs. Aceptador
 * accepts every dialog and records them.
 */
#include "framework/VariosMensajes.h"
#include "platform/data/ErrorReporter.h"
#include "platform/fb/FbError.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalAnswerer.h"
#include "tests/platform/ui/TestApplication.h"

#include <new>

namespace {

// Answers every dialog with "Aceptar" and keeps what each one said.
struct Aceptador {
    // As a member, the answerer is active for the whole lifetime of the Aceptador.
    ui::ModalAnswerer Respuesta{[](QDialog &d, const ui::ModalRequest &) { ui::clickButton(d, "Aceptar"); }};
    const QList<ui::ModalRequest> &Dialogos() const { return Respuesta.requests(); }
};

// Siguio staying false shows that the abort is thrown as soon as the notice closes, so code after
// the call never runs.
TEST(MostrarExcepcion, MuestraElAvisoYTerminaSiempreEnElAbortoSilencioso) {
    Aceptador A;
    bool Siguio = false;
    EXPECT_THROW(
        {
            MostrarExcepcion(std::runtime_error("El artículo no existe"));
            Siguio = true;
        },
        ui::SilentAbort);
    EXPECT_FALSE(Siguio);
    ASSERT_EQ(A.Dialogos().size(), 1);
    EXPECT_EQ(A.Dialogos()[0].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(A.Dialogos()[0].text, QStringLiteral("Aviso\nEl artículo no existe"));
}

// A SilentAbort passed in is thrown again with no dialog.
TEST(MostrarExcepcion, ElAbortoSilenciosoNoMuestraNada) {
    Aceptador A;
    EXPECT_THROW(MostrarExcepcion(ui::SilentAbort()), ui::SilentAbort);
    EXPECT_TRUE(A.Dialogos().isEmpty());
}

// Running out of memory is shown under a system-error heading, followed by more text after the
// blank line.
TEST(MostrarExcepcion, FaltaDeMemoria) {
    Aceptador A;
    EXPECT_THROW(MostrarExcepcion(std::bad_alloc()), ui::SilentAbort);
    ASSERT_EQ(A.Dialogos().size(), 1);
    EXPECT_TRUE(
        A.Dialogos()[0].text.startsWith(QStringLiteral("Error de sistema\nNo hay memoria suficiente\n\n")));
}

// Even when showing the notice fails, the failure does not escape; the call still ends in
// SilentAbort.
TEST(MostrarExcepcion, UnDialogoQueFallaTambienTerminaEnElAborto) {
    ui::ModalAnswerer Respuesta(
        [](QDialog &, const ui::ModalRequest &) { throw std::runtime_error("sin pantalla"); });
    EXPECT_THROW(MostrarExcepcion(std::runtime_error("x")), ui::SilentAbort);
}

// A server error is shown as a plain notice with the server's own message, and then the action
// stops like any other exception.
TEST(MostrarErrorBaseDatos, UnErrorDelServidorVaAMostrarExcepcion) {
    Aceptador A;
    const fb::Error Duplicado({335544665, 335544382}, -803, QStringLiteral("23000"),
                              QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"));
    bool Siguio = false;
    EXPECT_THROW(
        {
            MostrarErrorBaseDatos(Duplicado);
            Siguio = true;
        },
        ui::SilentAbort);
    EXPECT_FALSE(Siguio);
    ASSERT_EQ(A.Dialogos().size(), 1);
    EXPECT_EQ(A.Dialogos()[0].text, QStringLiteral("Aviso\nviolation of PRIMARY or UNIQUE KEY constraint"));
}

// Each case pairs an engine code and a native code with the expected short and long text. The
// dialog shows the short text, a line break, then the long text, all under the caption "Aviso".
// These errors return normally instead of aborting.
TEST(MostrarErrorBaseDatos, ErroresDelMotorPorSuUltimaEntrada) {
    struct Caso {
        int Codigo, Nativo;
        QString Corto, Largo;
    };
    const Caso Casos[] = {
        {9729, 5, "Error BDE: Clave duplicada",
         "Error BDE: Clave duplicada\nYa hay un registro igual al selecionado."},
        {10014, 0, "Error de conexión. No se encuentra la Base de Datos",
         "Revise el equipo Servidor, el Tipo de Motor, el Nombre de Usuario,Password y la Base de Datos que "
         "quiere "
         "utilizar.\nError BDE: (10014)\nmensaje"},
        {10015, 0, "Error de conexión.",
         "El Nombre de Usuario o el Password no son correctos\nError BDE: (10015)\nmensaje"},
        {10259, 0, "Error BDE",
         "Otro usuario ha modificado o borrado el registro mientras usted lo editaba."},
        {13059, -901, "Error InterBase",
         "Registro bloqueado por otro usuario.\n\nEspere mientras se libera o consulte a otros usuarios\n\n" +
             QString(53, '-') + "\n\nError InterBase: (-901)\nmensaje"},
        {13059, -803, "Clave duplicada",
         "Ya hay un registro igual al selecionado.\n\nError InterBase: (-803)\nmensaje"},
        {13059, -530, "Error al eliminar clave externa",
         "Error InterBase: (-530)\nmensaje\nEs posible que el registro que intenta borrar esté enlazado en "
         "otra "
         "tabla,\ndebe asegurarse antes de eliminarlo que no se utiliza en otras tablas"},
        {13059, 0, "Aviso",
         "Coincidencia en el uso del registro.\nOtro usuario lo tiene en uso.\nInténtelo de nuevo.    -No es "
         "un "
         "error-\n" +
             QString(40, '-') + "\nError InterBase: (0)\nmensaje"},
        {13059, -204, "Error InterBase", "Error InterBase: (-204)\nmensaje"},
        {8450, -1, "Error genérico de Base de Datos",
         "Codigo Error BDE: (8450)\nCódigo Error Nativo: (-1)\nmensaje"},
    };
    for (const Caso &C : Casos) {
        // The trace value combines both codes, e.g. 13059 and -803 give 130590000 - 803 =
        // 130589197.
        SCOPED_TRACE(C.Codigo * 10000 + C.Nativo);
        Aceptador A;
        // Only the last entry counts.
        EXPECT_NO_THROW(MostrarErrorBaseDatos(ErrorMotorBaseDatos(
            {{10036, 0, QStringLiteral("primera")}, {C.Codigo, C.Nativo, QStringLiteral("mensaje")}})));
        ASSERT_EQ(A.Dialogos().size(), 1);
        EXPECT_EQ(A.Dialogos()[0].caption, QStringLiteral("Aviso"));
        EXPECT_EQ(A.Dialogos()[0].text, C.Corto + "\n" + C.Largo);
    }
}

// The "threadsafe" style runs the child in a fresh process. An exit code of 0 rather than 3 shows
// MostrarErrorBaseDatos ended the program itself before std::exit(3) was reached.
TEST(MostrarErrorBaseDatosMuerte, SinServidorElProgramaTermina) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Aceptador A;
            MostrarErrorBaseDatos(ErrorMotorBaseDatos({{10036, 0, QStringLiteral("sin servidor")}}));
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

// The reporter is cleared first so InstalarInformeErrores installs its own. Both routes show their
// errors, but the SilentAbort shows nothing, which leaves exactly two dialogs. Both reporters are
// reset before the assertions.
TEST(InstalarInformeErrores, ElGuardianMuestraLosErroresConLosDialogos) {
    const ui::ErrorReporter Anterior = ui::setErrorReporter({});
    InstalarInformeErrores();
    Aceptador A;
    ui::guard([] { throw std::runtime_error("fallo en un manejador"); });
    data::reportError(std::runtime_error("fallo en una rejilla"));
    data::reportError(ui::SilentAbort());
    ui::setErrorReporter(Anterior);
    data::setErrorReporter({});
    ASSERT_EQ(A.Dialogos().size(), 2);
    EXPECT_EQ(A.Dialogos()[0].text, QStringLiteral("Aviso\nfallo en un manejador"));
    EXPECT_EQ(A.Dialogos()[1].text, QStringLiteral("Aviso\nfallo en una rejilla"));
}

} // namespace
