/*
 * Puts data-bound controls on one form and checks how they behave with focus, keys and data. The
 * fixture fills a three-row memory dataset and shares one data source. Fila adds a caption label
 * and a control in the next grid row, records the label in Etiquetas, and binds the control only
 * when it has setDataField. Focus checks need Mostrar first, which shows the form and makes it the
 * active window. The tests cover label highlighting, Enter and arrow keys moving focus, decimal
 * entry, the F3 calendar, showing and storing field values, and a saved screenshot.
 */
#include "framework/kxBoton.h"
#include "framework/kxButton.h"
#include "framework/kxDBCheckBox.h"
#include "framework/kxDBComboBox.h"
#include "framework/kxDBDateTimePicker.h"
#include "framework/kxDBEdit.h"
#include "framework/kxDBGrid.h"
#include "framework/kxDBImage.h"
#include "framework/kxDBLookupCombo.h"
#include "framework/kxDBRadioGroup.h"
#include "framework/kxRadioGroup.h"

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One QApplication for the whole test binary. argc and argv are static because Qt keeps referring
// to them for as long as the application lives.
QApplication &app() {
    static int argc = 1;
    static char name[] = "kxControles_test";
    static char *argv[] = {name, nullptr};
    // Kept alive to the end of the process: destroying it among the static
    // destructors at exit tears down Qt's input devices too late.
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

class Controles : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Datos.addField("CODIGO", data::FieldType::String, 10).setDisplayLabel("Código");
        Datos.addField("NOMBRE", data::FieldType::String, 30).setDisplayLabel("Nombre");
        Datos.addField("PRECIO", data::FieldType::Float).setDisplayLabel("Precio");
        Datos.addField("ACTIVO", data::FieldType::Integer).setDisplayLabel("Activo");
        Datos.addField("FECHA", data::FieldType::DateTime).setDisplayLabel("Fecha");
        Datos.addField("TIPO", data::FieldType::String, 1).setDisplayLabel("Tipo");
        Datos.open();
        // Rows A1 to A3: prices 1.25, 2.5 and 3.75; ACTIVO 1, 0, 1; TIPO N, E, N; dates 1 to 3
        // March.
        for (int i = 1; i <= 3; ++i) {
            Datos.append();
            Datos.fieldByName("CODIGO").setAsString(QString("A%1").arg(i));
            Datos.fieldByName("NOMBRE").setAsString(QString("Artículo %1").arg(i));
            Datos.fieldByName("PRECIO").setAsFloat(i * 1.25);
            Datos.fieldByName("ACTIVO").setAsInteger(i % 2);
            Datos.fieldByName("FECHA").setAsDateTime(QDateTime(QDate(2024, 3, i), QTime(0, 0)));
            Datos.fieldByName("TIPO").setAsString(i % 2 ? "N" : "E");
            Datos.post();
        }
        // Goes back to the first row, so controls bound afterwards show A1.
        Datos.first();
        Fuente.setDataSet(&Datos);
        Form.setObjectName("FormPrueba");
        Rejilla = new QGridLayout(&Form);
    }

    // Adds a caption label and a control in the next row of the form.
    template <class C> C *Fila(const QString &Titulo, const QString &Campo = {}) {
        auto *L = new QLabel(Titulo, &Form);
        auto *Control = new C(&Form);
        const int Fila = Rejilla->rowCount();
        Rejilla->addWidget(L, Fila, 0);
        Rejilla->addWidget(Control, Fila, 1);
        Etiquetas[Control] = L;
        // Controls without setDataField, such as TkxButton added with an empty field, are only
        // placed and not bound.
        if constexpr (requires { Control->setDataField(Campo); }) {
            Control->setDataSource(&Fuente);
            Control->setDataField(Campo);
        }
        return Control;
    }

    void Mostrar() {
        Form.show();
        // Keyboard focus only reaches widgets of the active window, so setFocus in the tests
        // depends on this call.
        QApplication::setActiveWindow(&Form);
        QApplication::processEvents();
    }

    static void Enfocar(QWidget *W) {
        W->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    static void Pulsar(QWidget *W, Qt::Key Tecla, Qt::KeyboardModifiers Shift = {}) {
        QTest::keyClick(W, Tecla, Shift);
        QApplication::processEvents(); // the posted focus move
    }

    // Declared before the widget members so the QApplication exists before Form is constructed,
    // since members are built in declaration order.
    QApplication &App = app();
    data::MemoryDataSet Datos;
    data::DataSource Fuente;
    QWidget Form;
    QGridLayout *Rejilla = nullptr;
    std::map<QWidget *, QLabel *> Etiquetas;
};

QColor ColorDe(const QLabel *L) {
    return L->palette().color(QPalette::WindowText);
}

} // namespace

TEST_F(Controles, CaptionLabelDuringAndAfterFocusByControlKind) {
    auto *Edit = Fila<TkxDBEdit>("Código", "CODIGO");
    auto *Combo = Fila<TkxDBComboBox>("Tipo", "TIPO");
    auto *Lookup = Fila<TkxDBLookupCombo>("Artículo", "CODIGO");
    auto *Fecha = Fila<TkxDBDateTimePicker>("Fecha", "FECHA");
    auto *Imagen = Fila<TkxDBImage>("Foto", "NOMBRE");
    auto *Fin = Fila<TkxDBEdit>("Nombre", "NOMBRE");
    // The edit takes its label through SetEtiqueta1, while the other controls have Etiqueta1
    // assigned directly. The next test shows that an edit given its label this way drops it when
    // the label is deleted.
    Edit->SetEtiqueta1(Etiquetas[Edit]);
    Combo->Etiqueta1 = Etiquetas[Combo];
    Lookup->Etiqueta1 = Etiquetas[Lookup];
    Fecha->Etiqueta1 = Etiquetas[Fecha];
    Imagen->Etiqueta1 = Etiquetas[Imagen];
    for (ResaltadoEtiquetas *R :
         std::initializer_list<ResaltadoEtiquetas *>{Edit, Combo, Lookup, Fecha, Imagen})
        R->Etiqueta = true;
    Mostrar();

    // Focus starts on Fin, which has no label attached, so the first Enfocar in the loop is a real
    // focus change.
    Enfocar(Fin);
    const QColor Azul(0, 0, 255);
    struct Caso {
        const char *nombre;
        QWidget *control;
        bool negritaAntes;
        QColor colorDurante;
        bool negritaDespues;
    } Casos[] = {
        {"edit", Edit, false, Qt::red, false},
        {"edit keeps a bold label bold", Edit, true, Qt::red, true},
        {"combo", Combo, false, Qt::red, false},
        {"lookup combo", Lookup, true, Qt::red, true},
        {"date editor", Fecha, false, Qt::red, false},
        {"date editor removes bold", Fecha, true, Qt::red, false},
        {"picture only turns bold", Imagen, false, Azul, false},
    };
    // Each case sets the label to blue with the given boldness, then focuses the control. While it
    // has focus every label is bold and red, except the picture's, which stays blue. Afterwards
    // the colour returns to blue. Edit, combo and lookup restore the earlier boldness; the date
    // editor always clears it.
    for (const Caso &C : Casos) {
        SCOPED_TRACE(C.nombre);
        QLabel *L = Etiquetas[C.control];
        QPalette P = L->palette();
        P.setColor(QPalette::WindowText, Azul);
        L->setPalette(P);
        QFont F = L->font();
        F.setBold(C.negritaAntes);
        L->setFont(F);

        Enfocar(C.control);
        ASSERT_TRUE(C.control->hasFocus());
        EXPECT_EQ(ColorDe(L), C.colorDurante);
        EXPECT_TRUE(L->font().bold());
        Enfocar(Fin);
        EXPECT_EQ(ColorDe(L), Azul);
        EXPECT_EQ(L->font().bold(), C.negritaDespues);
    }
}

// Deleting the label clears both Etiqueta1 and Etiqueta, so a later focus has no label to touch.
TEST_F(Controles, EditForgetsAFreedLabel) {
    auto *Edit = Fila<TkxDBEdit>("Código", "CODIGO");
    Edit->SetEtiqueta1(Etiquetas[Edit]);
    Edit->Etiqueta = true;
    delete Etiquetas[Edit];
    EXPECT_EQ(Edit->Etiqueta1, nullptr);
    EXPECT_FALSE(Edit->Etiqueta);
    Mostrar();
    Enfocar(Edit); // nothing to light up, nothing to crash on
    EXPECT_TRUE(Edit->hasFocus());
}

TEST_F(Controles, EnterDownAndUpMoveAlongTheFocusChain) {
    auto *Primero = Fila<TkxDBEdit>("Código", "CODIGO");
    auto *Edit = Fila<TkxDBEdit>("Nombre", "NOMBRE");
    auto *Fecha = Fila<TkxDBDateTimePicker>("Fecha", "FECHA");
    auto *Check = Fila<TkxDBCheckBox>("Activo", "ACTIVO");
    auto *Boton = Fila<TkxButton>("");
    auto *Ultimo = Fila<TkxDBEdit>("Precio", "PRECIO");
    Mostrar();
    int Vistas = 0;
    for (auto *C : std::initializer_list<ui::KeyFocusHooks<QLineEdit> *>{Primero, Edit, Ultimo})
        C->OnKeyDown = [&](QObject *, int &, Qt::KeyboardModifiers) { ++Vistas; };
    Check->OnKeyDown = [&](QObject *, int &, Qt::KeyboardModifiers) { ++Vistas; };
    int Clicks = 0;
    QObject::connect(Boton, &QPushButton::clicked, [&] { ++Clicks; });

    struct Caso {
        const char *nombre;
        QWidget *desde;
        Qt::Key tecla;
        Qt::KeyboardModifiers shift;
        QWidget *hasta;
    } Casos[] = {
        {"Enter goes forward", Edit, Qt::Key_Return, {}, Fecha},
        {"Shift+Enter goes forward too", Edit, Qt::Key_Return, Qt::ShiftModifier, Fecha},
        {"Down goes forward", Primero, Qt::Key_Down, {}, Edit},
        {"Up goes back", Edit, Qt::Key_Up, {}, Primero},
        {"date editor: Down goes forward", Fecha, Qt::Key_Down, {}, Check},
        {"date editor: Up goes back", Fecha, Qt::Key_Up, {}, Edit},
        {"check box: Enter goes forward", Check, Qt::Key_Return, {}, Boton},
        {"check box: Up stays", Check, Qt::Key_Up, {}, Check},
        {"button: Enter goes forward", Boton, Qt::Key_Return, {}, Ultimo},
        {"button: Up goes back", Boton, Qt::Key_Up, {}, Check},
    };
    // Vistas adds up to 7: four cases start on an edit (Edit twice, Primero, Edit), two start on
    // the check box, and the Shift key press before Shift+Enter adds one more.
    for (const Caso &C : Casos) {
        SCOPED_TRACE(C.nombre);
        Enfocar(C.desde);
        Pulsar(C.desde, C.tecla, C.shift);
        EXPECT_EQ(QApplication::focusWidget(), C.hasta);
    }
    // OnKeyDown saw every move of the edits and the check box, and the Shift
    // key itself going down before Shift+Enter.
    EXPECT_EQ(Vistas, 7);
    // Enter on the button moves focus on without clicking it.
    EXPECT_EQ(Clicks, 0);

    // Down on the button clicks it once and leaves focus where it is.
    Enfocar(Boton);
    Pulsar(Boton, Qt::Key_Down);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), Boton);

    // Without EnterToTab the keys stay with the control and reach OnKeyDown.
    Edit->EnterToTab = false;
    // With EnterToTab off, Return and Down each reach OnKeyDown once, giving 2, and focus stays on
    // the edit.
    Vistas = 0;
    Enfocar(Edit);
    Pulsar(Edit, Qt::Key_Return);
    Pulsar(Edit, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), Edit);
    EXPECT_EQ(Vistas, 2);
}

// In the float field, a typed dot becomes a comma, and a second separator or a non-digit is
// dropped. The text field keeps every character as typed.
TEST_F(Controles, DecimalEntryInFloatAndTextFields) {
    auto *Precio = Fila<TkxDBEdit>("Precio", "PRECIO");
    auto *Nombre = Fila<TkxDBEdit>("Nombre", "NOMBRE");
    Mostrar();
    struct Caso {
        TkxDBEdit *edit;
        const char *tecleado, *esperado;
    } Casos[] = {
        {Precio, "3.5", "3,5"}, {Precio, "3,5", "3,5"},  {Precio, "3.5.", "3,5"},    {Precio, "3,5,", "3,5"},
        {Precio, "3x5", "3,5"}, {Precio, "3,5x", "3,5"}, {Nombre, "a.b,c", "a.b,c"},
    };
    for (const Caso &C : Casos) {
        SCOPED_TRACE(C.tecleado);
        Enfocar(C.edit);
        // Clearing gives each case empty text before typing.
        C.edit->clear();
        QTest::keyClicks(C.edit, C.tecleado);
        EXPECT_EQ(C.edit->text(), QString(C.esperado));
    }
    Enfocar(Nombre); // leaving the edit stores the text
    // The last Precio case left "3,5", which is stored as 3.5.
    EXPECT_DOUBLE_EQ(Datos.fieldByName("PRECIO").asFloat(), 3.5);
}

TEST_F(Controles, F3OpensTheCalendarWithOrWithoutEnterToTab) {
    auto *Fecha = Fila<TkxDBDateTimePicker>("Fecha", "FECHA");
    Fila<TkxDBEdit>("Nombre", "NOMBRE");
    Mostrar();
    // Also checks the picker's two-digit year epoch and that the year popup starts ten years
    // before the current year.
    EXPECT_EQ(Fecha->epoch(), 2015);
    EXPECT_EQ(Fecha->yearPopupStart, QDate::currentDate().year() - 10);
    for (bool EnterToTab : {true, false}) {
        SCOPED_TRACE(EnterToTab);
        Fecha->EnterToTab = EnterToTab;
        Enfocar(Fecha);
        Pulsar(Fecha, Qt::Key_F3);
        EXPECT_TRUE(Fecha->calendarOpen());
        // Hiding the popup lets the next pass open it again with F3.
        Fecha->calendarWidget()->window()->hide();
        QApplication::processEvents();
    }
}

// Row 1 has ACTIVO 1 and TIPO N, so the check box is checked, the radio index is 0 and the combo
// shows "Normal". After next, row 2 has ACTIVO 0 and TIPO E. Combo items are written as shown
// text, a tab, then the stored value.
TEST_F(Controles, BoundControlsShowAndStoreTheirFields) {
    auto *Check = Fila<TkxDBCheckBox>("Activo", "ACTIVO");
    auto *Radio = Fila<TkxDBRadioGroup>("Tipo", "TIPO");
    Radio->setItems({"Normal", "Especial"});
    Radio->setValues({"N", "E"});
    auto *Combo = Fila<TkxDBComboBox>("Tipo", "TIPO");
    Combo->setItems({"Normal\tN", "Especial\tE"});
    Mostrar();
    EXPECT_TRUE(Check->isChecked());
    EXPECT_EQ(Radio->itemIndex(), 0);
    EXPECT_EQ(Combo->currentText(), "Normal");
    Datos.next();
    EXPECT_FALSE(Check->isChecked());
    EXPECT_EQ(Radio->itemIndex(), 1);
    EXPECT_EQ(Combo->currentText(), "Especial");

    // Clicking near the left edge, halfway down, toggles the unchecked box. This puts the dataset
    // into Edit and stores 1.
    QTest::mouseClick(Check, Qt::LeftButton, {}, QPoint(5, Check->height() / 2));
    EXPECT_EQ(Datos.state(), data::DataSetState::Edit);
    EXPECT_EQ(Datos.fieldByName("ACTIVO").asInteger(), 1);
    // Clicking the first radio button stores its value "N" in TIPO.
    QTest::mouseClick(Radio->button(0), Qt::LeftButton);
    EXPECT_EQ(Datos.fieldByName("TIPO").asString(), "N");
    Datos.post();
}

// A test form with the grid and every control, grabbed to a picture.
TEST_F(Controles, ScreenshotOfAFormWithTheGridAndEachControl) {
    Form.resize(760, 560);
    auto *Grid = new TkxDBGrid(&Form);
    Grid->setObjectName("kxDBGridLista");
    Grid->GuardarColumnas = false;
    Grid->setSelected(
        {"CODIGO\t8\tCódigo\tF", "NOMBRE\t22\tNombre\tF", "PRECIO\t9\tPrecio\tF", "ACTIVO\t6\tActivo\tF"});
    Grid->setCheckBoxField("ACTIVO");
    Grid->setAlternatingRowColor(QColor(0xF2, 0xF6, 0xFF));
    Grid->setDataSource(&Fuente);
    // The grid takes row 0 across both columns, so Fila's rows, which use rowCount, start below
    // it.
    Rejilla->addWidget(Grid, 0, 0, 1, 2);
    auto *Edit = Fila<TkxDBEdit>("Código", "CODIGO");
    Edit->SetEtiqueta1(Etiquetas[Edit]);
    Edit->Etiqueta = true;
    Fila<TkxDBEdit>("Precio", "PRECIO")->SetAlignment(Qt::AlignRight);
    Fila<TkxDBComboBox>("Tipo", "TIPO")->setItems({"Normal\tN", "Especial\tE"});
    auto *Lookup = Fila<TkxDBLookupCombo>("Artículo", "CODIGO");
    Lookup->setLookupTable(&Datos, "CODIGO", "NOMBRE");
    Fila<TkxDBDateTimePicker>("Fecha", "FECHA");
    Fila<TkxDBCheckBox>("Activo", "ACTIVO")->setText("Activo");
    auto *Radio = Fila<TkxDBRadioGroup>("Tipo", "TIPO");
    Radio->setTitle("Tipo de artículo");
    Radio->setItems({"Normal", "Especial"});
    Radio->setValues({"N", "E"});
    Radio->setMinimumHeight(70);
    auto *Imagen = Fila<TkxDBImage>("Foto", "NOMBRE");
    Imagen->setMinimumHeight(40);
    auto *Botones = new QWidget(&Form);
    Botones->setMinimumHeight(30);
    Rejilla->addWidget(Botones, Rejilla->rowCount(), 0, 1, 2);
    // One button per style, with the middle one shown down.
    const TkxBotonStyle Estilos[] = {bsNormal, bsEncarta, bsModern};
    for (int i = 0; i < 3; ++i) {
        auto *B = new TkxBoton(Botones);
        B->setGeometry(i * 110, 2, 100, 25);
        B->SetCaption(QStringList{"Aceptar", "Cancelar", "Imprimir"}[i]);
        B->SetStyle(Estilos[i]);
        B->SetDown(i == 1);
    }
    auto *Button = Fila<TkxButton>("");
    Button->setText("Grabar");
    Mostrar();
    Enfocar(Edit);
    // The grab is taken after the edit has focus, so its label is red in the saved picture, as
    // checked below. ASSERT stops the test if the file cannot be written.
    const QImage Imagen0 = Form.grab().toImage();
    ASSERT_TRUE(Imagen0.save("/tmp/kxControles_form.png"));
    EXPECT_EQ(ColorDe(Etiquetas[Edit]), QColor(Qt::red));
}
