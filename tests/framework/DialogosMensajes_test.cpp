/*
 * Exercises the message dialogs (notice, error with details, confirmation, generic message box)
 * through a ModalAnswerer. The answerer intercepts each modal dialog, checks its caption, text,
 * buttons and layout, then closes it in a chosen way. Each test compares the function's boolean
 * result with the one expected for that way of closing. It also checks that the form's global
 * pointer refers to the dialog while it is shown and is null afterwards. The shared `Cierre`
 * lambdas are the ways of closing, and the ConInforme fixture swaps in an error reporter that
 * collects exception messages.
 */
#include "framework/DialogoAviso.h"
#include "framework/DialogoAvisoError.h"
#include "framework/DialogoConfirmarProceso.h"
#include "framework/VariosMensajes.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalAnswerer.h"
#include "tests/platform/ui/TestApplication.h"
#include "ui_DialogoAviso.h"
#include "ui_DialogoAvisoError.h"
#include "ui_DialogoConfirmarProceso.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace {

using Cierre = std::function<void(QDialog &)>;

// One way of closing, its trace name, and the result the dialog function must return after it.
struct FormaDeCerrar {
    const char *Nombre;
    Cierre Cerrar;
    bool Resultado;
};

// `clickButton` matches the button text including its mnemonic ampersand; the EXPECT flags a
// dialog with no such button.
const Cierre PulsarAceptar = [](QDialog &d) { EXPECT_TRUE(ui::clickButton(d, QStringLiteral("&Aceptar"))); };
const Cierre PulsarCancelar = [](QDialog &d) {
    EXPECT_TRUE(ui::clickButton(d, QStringLiteral("&Cancelar")));
};
// Esc and closing the window are the rejecting paths, while Return presses the default button.
const Cierre PulsarEsc = [](QDialog &d) { ui::pressKey(d, Qt::Key_Escape); };
const Cierre PulsarIntro = [](QDialog &d) { ui::pressKey(d, Qt::Key_Return); };
const Cierre CerrarVentana = [](QDialog &d) { ui::closeWindow(d); };

// For the notice, Return accepts like Aceptar, while Esc and closing the window both return false.
TEST(MostrarAviso, CadaFormaDeCerrarDaSuResultado) {
    const FormaDeCerrar Formas[] = {{"Aceptar", PulsarAceptar, true},
                                    {"Intro", PulsarIntro, true},
                                    {"Esc", PulsarEsc, false},
                                    {"cierre de ventana", CerrarVentana, false}};
    for (const FormaDeCerrar &F : Formas) {
        SCOPED_TRACE(F.Nombre);
        bool GlobalMientras = false;
        // The callback runs while the dialog is modal, so GlobalMientras records whether
        // FormDialogoAviso pointed at this dialog during display.
        ui::ModalAnswerer Respuesta([&](QDialog &d, const ui::ModalRequest &r) {
            GlobalMientras = FormDialogoAviso == &d;
            EXPECT_EQ(r.caption, QStringLiteral("Título"));
            EXPECT_EQ(r.text, QStringLiteral("Línea 1\nLínea 2"));
            EXPECT_EQ(r.buttons, QStringList{QStringLiteral("Aceptar")});
            F.Cerrar(d);
        });
        // The caller passes "\r\n", and the request text shows "\n", so line breaks are normalised
        // before display.
        EXPECT_EQ(MostrarAviso(QStringLiteral("Título"), QStringLiteral("Línea 1\r\nLínea 2")), F.Resultado);
        EXPECT_TRUE(GlobalMientras);
        EXPECT_EQ(FormDialogoAviso, nullptr);
        EXPECT_EQ(Respuesta.count(), 1);
    }
}

// With only one button shown, Aceptar sits at x 428 of a 555 by 292 form, Cancelar stays hidden
// and the message memo does not take focus.
TEST(MostrarAviso, ElBotonUnicoQuedaALaDerechaYElTamanoEsElDelFormulario) {
    ui::ModalAnswerer Respuesta([](QDialog &d, const ui::ModalRequest &) {
        auto &F = static_cast<TFormDialogoAviso &>(d);
        EXPECT_EQ(F.size(), QSize(555, 292));
        EXPECT_EQ(F.ui->BotonAceptar->x(), 428);
        EXPECT_FALSE(F.ui->BotonCancelar->isVisible());
        EXPECT_NE(F.focusWidget(), F.ui->MemoMensaje);
        EXPECT_EQ(F.ui->Imagen->pixmap().size(), QSize(48, 48));
        ui::closeWindow(d);
    });
    // MostrarAvisoSimple supplies the caption "Aviso"; closing the window returns false.
    EXPECT_FALSE(MostrarAvisoSimple(QStringLiteral("Texto")));
    ASSERT_EQ(Respuesta.count(), 1);
    EXPECT_EQ(Respuesta.requests()[0].caption, QStringLiteral("Aviso"));
}

TEST(MostrarAvisoIcono, ElTipoEligeLaImagenYElTextoEmpiezaTrasUnaLineaVacia) {
    // Each pair maps a type to the image index it selects: 1 gives 4, 2 and 4 give 2, 3 gives 1,
    // and every other value (0, 5, -1) gives 0.
    const std::pair<int, int> Casos[] = {{1, 4}, {2, 2}, {4, 2}, {3, 1}, {0, 0}, {5, 0}, {-1, 0}};
    for (const auto &[Tipo, Imagen] : Casos) {
        SCOPED_TRACE(Tipo);
        int Vista = -1;
        ui::ModalAnswerer Respuesta([&](QDialog &d, const ui::ModalRequest &r) {
            Vista = static_cast<TFormDialogoAviso &>(d).IndiceImagen;
            // A leading empty line is added before the message whatever the type.
            EXPECT_EQ(r.text, QStringLiteral("\nCuidado"));
            PulsarAceptar(d);
        });
        EXPECT_TRUE(MostrarAvisoIcono(QStringLiteral("T"), QStringLiteral("Cuidado"), Tipo));
        EXPECT_EQ(Vista, Imagen);
    }
}

// For the error dialog, only Aceptar returns true: Cancelar, Esc and closing the window all return
// false.
TEST(MostrarError, CadaFormaDeCerrarDaSuResultado) {
    const FormaDeCerrar Formas[] = {{"Aceptar", PulsarAceptar, true},
                                    {"Cancelar", PulsarCancelar, false},
                                    {"Esc", PulsarEsc, false},
                                    {"cierre de ventana", CerrarVentana, false}};
    for (const FormaDeCerrar &F : Formas) {
        SCOPED_TRACE(F.Nombre);
        ui::ModalAnswerer Respuesta([&](QDialog &d, const ui::ModalRequest &r) {
            EXPECT_EQ(&d, FormDialogoAvisoError);
            EXPECT_EQ(r.caption, QStringLiteral("Aviso"));
            EXPECT_EQ(r.text, QStringLiteral("Corto\nLargo\nsegunda"));
            EXPECT_EQ(r.buttons, (QStringList{QStringLiteral("<< Detalles"), QStringLiteral("Aceptar"),
                                              QStringLiteral("Cancelar")}));
            F.Cerrar(d);
        });
        // A lone "\r" in the long text is also shown as a line break.
        EXPECT_EQ(MostrarError(QStringLiteral("Corto"), QStringLiteral("Largo\rsegunda")), F.Resultado);
        EXPECT_EQ(FormDialogoAvisoError, nullptr);
    }
}

// The details section starts open at height 300. One click collapses it to 140, flips the arrow,
// hides the long memo and moves focus to Aceptar. A second click restores height 300 and the "<<"
// arrow.
TEST(MostrarError, LosDetallesSeRecogenYSeMuestran) {
    ui::ModalAnswerer Respuesta([](QDialog &d, const ui::ModalRequest &) {
        auto &F = static_cast<TFormDialogoAvisoError &>(d);
        EXPECT_EQ(F.AltoFormulario(), 300);
        EXPECT_EQ(F.ui->BotonDetalles->text(), QStringLiteral("<< D&etalles"));
        EXPECT_TRUE(F.ui->MemoMensajeLargo->isVisible());
        F.ui->BotonDetalles->click();
        EXPECT_EQ(F.AltoFormulario(), 140);
        EXPECT_EQ(F.ui->BotonDetalles->text(), QStringLiteral(">> D&etalles"));
        EXPECT_FALSE(F.ui->MemoMensajeLargo->isVisible());
        EXPECT_EQ(F.focusWidget(), F.ui->BotonAceptar);
        EXPECT_TRUE(F.ui->BotonAceptar->isVisible());
        F.ui->BotonDetalles->click();
        EXPECT_EQ(F.AltoFormulario(), 300);
        EXPECT_EQ(F.ui->BotonDetalles->text(), QStringLiteral("<< D&etalles"));
        PulsarAceptar(d);
    });
    EXPECT_TRUE(
        MostrarErrorTitulo(QStringLiteral("Título"), QStringLiteral("Corto"), QStringLiteral("Largo")));
    EXPECT_EQ(Respuesta.requests().at(0).caption, QStringLiteral("Título"));
}

// Icon names are matched exactly and case-sensitively: "peligro", "Aviso" and an empty string all
// give no icon.
TEST(MostrarMensaje, BotonesEIconosPorSuNombreExacto) {
    struct Caso {
        QString Icono;
        QMessageBox::Icon Esperado;
    };
    const Caso Casos[] = {{"Ayuda", QMessageBox::Question}, {"Peligro", QMessageBox::Warning},
                          {"Stop", QMessageBox::Critical},  {"Info", QMessageBox::Information},
                          {"peligro", QMessageBox::NoIcon}, {"Aviso", QMessageBox::NoIcon},
                          {"", QMessageBox::NoIcon}};
    for (const Caso &C : Casos) {
        SCOPED_TRACE(C.Icono.toStdString());
        ui::ModalAnswerer Respuesta([&](QDialog &d, const ui::ModalRequest &r) {
            EXPECT_EQ(qobject_cast<QMessageBox *>(&d)->icon(), C.Esperado);
            EXPECT_EQ(r.caption, QStringLiteral("Borrar"));
            EXPECT_EQ(r.text, QStringLiteral("¿Borrar?"));
            EXPECT_EQ(r.buttons, (QStringList{QStringLiteral("Aceptar"), QStringLiteral("Cancelar")}));
            PulsarAceptar(d);
        });
        EXPECT_TRUE(MostrarMensaje(QStringLiteral("Borrar"), QStringLiteral("¿Borrar?"), C.Icono, 2));
    }
}

// With two buttons, Esc cancels and Return accepts. With only Aceptar, that button also acts as
// the cancel button, so Esc returns true.
TEST(MostrarMensaje, CadaFormaDeCerrarDaSuResultado) {
    struct Caso {
        const char *Nombre;
        int Botones;
        Cierre Cerrar;
        bool Resultado;
    };
    const Caso Casos[] = {
        {"Aceptar de dos", 2, PulsarAceptar, true}, {"Cancelar de dos", 2, PulsarCancelar, false},
        {"Esc con dos", 2, PulsarEsc, false},       {"Intro con dos", 2, PulsarIntro, true},
        {"Aceptar solo", 1, PulsarAceptar, true},   {"Esc con uno (Aceptar cancela)", 1, PulsarEsc, true}};
    for (const Caso &C : Casos) {
        SCOPED_TRACE(C.Nombre);
        ui::ModalAnswerer Respuesta([&](QDialog &d, const ui::ModalRequest &r) {
            EXPECT_EQ(r.buttons.size(), C.Botones);
            C.Cerrar(d);
        });
        EXPECT_EQ(MostrarMensaje(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("Info"), C.Botones),
                  C.Resultado);
    }
}

// SetUp installs a reporter that collects each exception's what() and keeps the previous reporter,
// which TearDown puts back so later tests are unaffected.
class ConInforme : public ::testing::Test {
protected:
    void SetUp() override {
        Anterior = ui::setErrorReporter(
            [this](const std::exception &E) { Informados << QString::fromUtf8(E.what()); });
    }
    void TearDown() override { ui::setErrorReporter(Anterior); }
    QStringList Informados;
    ui::ErrorReporter Anterior;
};

// All five ways of closing must pass without any exception reaching the reporter, which is checked
// once after the loop.
TEST_F(ConInforme, ConfirmarProcesoCadaFormaDeCerrar) {
    const FormaDeCerrar Formas[] = {{"Aceptar", PulsarAceptar, true},
                                    {"Intro", PulsarIntro, true},
                                    {"Cancelar", PulsarCancelar, false},
                                    {"Esc", PulsarEsc, false},
                                    {"cierre de ventana", CerrarVentana, false}};
    for (const FormaDeCerrar &F : Formas) {
        SCOPED_TRACE(F.Nombre);
        ui::ModalAnswerer Respuesta([&](QDialog &d, const ui::ModalRequest &r) {
            auto &C = static_cast<TFormConfirmarProceso &>(d);
            EXPECT_EQ(&C, FormConfirmarProceso);
            // The form is 443 - 8 by 163 - 27, the image sits at y 8 and the empty memo has zero
            // height.
            EXPECT_EQ(C.size(), QSize(443 - 8, 163 - 27));
            EXPECT_EQ(C.ui->Imagen->y(), 8);
            EXPECT_FALSE(C.ui->Imagen->pixmap().isNull());
            EXPECT_EQ(C.ui->Memo->height(), 0);
            EXPECT_EQ(r.caption, QStringLiteral("Confirmar borrado"));
            EXPECT_EQ(r.text, QStringLiteral("¿Desea borrar\nla ubicación?"));
            EXPECT_EQ(r.buttons, (QStringList{QStringLiteral("Aceptar"), QStringLiteral("Cancelar")}));
            F.Cerrar(d);
        });
        EXPECT_EQ(ConfirmarProceso(QStringLiteral("Confirmar borrado"),
                                   QStringLiteral("¿Desea borrar\rla ubicación?")),
                  F.Resultado);
        EXPECT_EQ(FormConfirmarProceso, nullptr);
    }
    EXPECT_TRUE(Informados.isEmpty());
}

// When showing the dialog throws, ConfirmarProceso sends the exception to the reporter, returns
// false and still clears FormConfirmarProceso.
TEST_F(ConInforme, ConfirmarProcesoQueNoPudoMostrarseNoConfirma) {
    ui::ModalAnswerer Respuesta(
        [](QDialog &, const ui::ModalRequest &) { throw std::runtime_error("no se pudo mostrar"); });
    EXPECT_FALSE(ConfirmarProceso(QStringLiteral("T"), QStringLiteral("¿Seguir?")));
    EXPECT_EQ(Informados, QStringList{QStringLiteral("no se pudo mostrar")});
    EXPECT_EQ(FormConfirmarProceso, nullptr);
}

// MostrarErrorGeneral deletes the object it is given, which the QPointer observes as null, and it
// also accepts nullptr. Both calls show a notice whose text is "Error General" followed by the
// exception message.
TEST(MostrarErrorGeneral, LiberaElObjetoYMuestraElError) {
    QPointer<QObject> Objeto = new QObject;
    ui::ModalAnswerer Respuesta([](QDialog &d, const ui::ModalRequest &) { PulsarAceptar(d); });
    EXPECT_TRUE(MostrarErrorGeneral(std::runtime_error("falló la creación"), Objeto));
    EXPECT_TRUE(Objeto.isNull());
    EXPECT_TRUE(MostrarErrorGeneral(std::runtime_error("sin objeto"), nullptr));
    ASSERT_EQ(Respuesta.count(), 2);
    EXPECT_EQ(Respuesta.requests()[0].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(Respuesta.requests()[0].text, QStringLiteral("Error General\nfalló la creación"));
}

} // namespace
