/*
 * Tests TkxDBGrid on a five-record memory dataset inside a form that also holds a line edit, which
 * is used to take the focus away from the grid. The fixture points the program folder at a fresh
 * temporary directory, so the grid's Rejillas.ini starts missing in each test. It also collects
 * every reported error as text. Tests move the focus in with Entrar and out with Salir, because
 * the stored layout is loaded when the grid gains the focus and saved when it loses it. The cases
 * cover key navigation, typing decimals under the Spanish locale, saving and reloading the layout,
 * bad or unwritable ini files, and the grid's defaults.
 */
#include "framework/kxDBGrid.h"

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Creates the one QApplication on first use. argc and argv are static because QApplication needs
// them to stay valid for as long as it exists.
QApplication &app() {
    static int argc = 1;
    static char name[] = "kxDBGrid_test";
    static char *argv[] = {name, nullptr};
    // Kept alive to the end of the process: destroying it among the static
    // destructors at exit tears down Qt's input devices too late.
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// One string per designed column, split by tabs: field name, width in characters, title and a
// final letter. The layout test expects each one to be written to the ini as, for example,
// "CODIGO=8;;Código;;F".
const QStringList Diseno = {"CODIGO\t8\tCódigo\tF", "NOMBRE\t20\tNombre\tF", "PRECIO\t10\tPrecio\tF",
                            "ACTIVO\t5\tActivo\tF"};

// A form with a grid over a memory dataset and an edit to take the focus away.
class Rejilla : public ::testing::Test {
protected:
    void SetUp() override {
        // Under the Spanish locale the comma is the decimal separator, so the float column expects
        // "7.5" to be shown as "7,5".
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        ASSERT_TRUE(Carpeta.isValid());
        // Rejillas.ini is read from and written to the temporary folder, so no test sees another
        // test's layout.
        qputenv(ui::programFolderVariable, Carpeta.path().toLocal8Bit());
        Errores.clear();
        // TearDown clears this reporter, so the lambda that captures this never runs after the
        // fixture is gone.
        ui::setErrorReporter([this](const std::exception &E) { Errores << QString::fromUtf8(E.what()); });

        Datos.addField("CODIGO", data::FieldType::String, 10).setDisplayLabel("Código");
        Datos.addField("NOMBRE", data::FieldType::String, 30).setDisplayLabel("Nombre");
        Datos.addField("PRECIO", data::FieldType::Float).setDisplayLabel("Precio");
        Datos.addField("ACTIVO", data::FieldType::Integer).setDisplayLabel("Activo");
        Datos.open();
        // Builds CODIGO A1 to A5, PRECIO 1.5, 3.0, up to 7.5, and ACTIVO from i % 2, which gives
        // 1, 0, 1, 0, 1.
        for (int i = 1; i <= 5; ++i) {
            Datos.append();
            Datos.fieldByName("CODIGO").setAsString(QString("A%1").arg(i));
            Datos.fieldByName("NOMBRE").setAsString(QString("Artículo %1").arg(i));
            Datos.fieldByName("PRECIO").setAsFloat(i * 1.5);
            Datos.fieldByName("ACTIVO").setAsInteger(i % 2);
            Datos.post();
        }
        // Starts on the first record, so the grid's current row is 0.
        Datos.first();
        Fuente.setDataSet(&Datos);
        // This name, joined to the grid's own name, makes the ini section
        // "[FormPruebakxDBGridLista]".
        Formulario.setObjectName("FormPrueba");
        Formulario.resize(600, 300);
        new QVBoxLayout(&Formulario);
        Otro = new QLineEdit(&Formulario);
        Formulario.layout()->addWidget(Otro);
        Crear();
        Formulario.show();
        // Focus events reach only widgets in the active window, so the form is made active here;
        // otherwise Entrar and Salir would not reach the grid.
        QApplication::setActiveWindow(&Formulario);
    }

    void TearDown() override {
        // Destroys the grid while the error reporter still points at this fixture; any save or
        // error the grid makes on destruction is still recorded. When a test has already deleted
        // it and set it to null, this does nothing.
        delete Grid;
        ui::setErrorReporter({});
    }

    // Every new grid gets the same name, the designed columns and the same data source. Recrear
    // can therefore stand for the next start of the program reading the same ini file.
    void Crear() {
        Grid = new TkxDBGrid(&Formulario);
        Grid->setObjectName("kxDBGridLista");
        Grid->setSelected(Diseno);
        Grid->setDataSource(&Fuente);
        Formulario.layout()->addWidget(Grid);
        Grid->show();
    }

    void Recrear() {
        delete Grid;
        Crear();
    }

    // processEvents delivers the focus-in, and that is when the grid writes or loads its stored
    // layout.
    void Entrar() {
        Grid->setFocus();
        QApplication::processEvents();
    }

    // Leaving the grid saves its current layout to the ini.
    void Salir() {
        Otro->setFocus();
        QApplication::processEvents();
    }

    QString Ini() const {
        QFile F(Carpeta.filePath("Rejillas.ini"));
        // Returns an empty string when the file does not exist. The bytes are read as Latin-1, so
        // the expected texts that contain "ó" match only if the grid writes that encoding.
        return F.open(QIODevice::ReadOnly) ? QString::fromLatin1(F.readAll()) : QString();
    }

    // Writes a prepared ini before the grid first gains the focus, so a test can check how a
    // stored layout is loaded.
    void EscribirIni(const QByteArray &Texto) {
        QFile F(Carpeta.filePath("Rejillas.ini"));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Texto);
    }

    // Types as the user does: each key to the widget that has the focus.
    static void Teclear(const QString &Texto) {
        // Looks up the focus widget again for every key, because the first key opens an editor
        // that takes the focus. Only Latin-1 characters can be typed this way.
        for (QChar C : Texto)
            QTest::keyClick(QApplication::focusWidget(), C.toLatin1());
    }

    // Reads the field names in the order they are shown. After a header section is moved, this
    // order follows the moved columns.
    QStringList Campos() const {
        QStringList L;
        for (int c = 0; c < Grid->columnCountShown(); ++c)
            L << Grid->columnFieldName(c);
        return L;
    }

    // Declared first so that it is initialised first, which makes sure the QApplication exists
    // before Formulario and the other widgets are built.
    QApplication &App = app();
    QTemporaryDir Carpeta;
    QStringList Errores;
    data::MemoryDataSet Datos;
    data::DataSource Fuente;
    QWidget Formulario;
    QLineEdit *Otro = nullptr;
    TkxDBGrid *Grid = nullptr;
};

struct CasoTecla {
    const char *nombre;
    int tecla;
    Qt::KeyboardModifiers shift;
    bool enterToTab, moveByRow;
    // Rows and columns count from 0.
    int columna, fila;           // where the key is pressed
    int columnaFinal, filaFinal; // where the grid is after it
    bool onKeyDown;              // the grid's OnKeyDown saw the key
};

} // namespace

TEST_F(Rejilla, KeysWalkColumnsAndRowsByEnterToTabAndMoveByRow) {
    const CasoTecla Casos[] = {
        {"Tab moves to the next column", Qt::Key_Tab, {}, true, true, 0, 0, 1, 0, false},
        {"Enter moves to the next column", Qt::Key_Return, {}, true, true, 1, 2, 2, 2, false},
        {"Tab in the last column goes to the next row", Qt::Key_Tab, {}, true, true, 3, 0, 0, 1, true},
        {"Enter in the last column goes to the next row", Qt::Key_Return, {}, true, true, 3, 1, 0, 2, true},
        {"Shift+Tab moves back a column", Qt::Key_Tab, Qt::ShiftModifier, true, true, 2, 0, 1, 0, false},
        {"Shift+Tab in the first column goes to the prior row", Qt::Key_Tab, Qt::ShiftModifier, true, true, 0,
         2, 3, 1, true},
        {"Shift+Enter is not walked back", Qt::Key_Return, Qt::ShiftModifier, true, true, 1, 0, 2, 0, true},
        {"Down changes the row", Qt::Key_Down, {}, true, true, 1, 0, 1, 1, true},
        {"without MoveByRow Tab stays in the last column", Qt::Key_Tab, {}, true, false, 3, 0, 3, 0, true},
        {"without MoveByRow Enter stays in the last column",
         Qt::Key_Return,
         {},
         true,
         false,
         3,
         1,
         3,
         1,
         true},
        {"without MoveByRow Shift+Tab stays in the first column", Qt::Key_Tab, Qt::ShiftModifier, true, false,
         0, 2, 0, 2, true},
        {"without MoveByRow Tab still walks inside the row", Qt::Key_Tab, {}, true, false, 1, 1, 2, 1, false},
        {"without MoveByRow Down keeps the row", Qt::Key_Down, {}, true, false, 0, 1, 0, 1, true},
        {"without MoveByRow Up keeps the row", Qt::Key_Up, {}, true, false, 0, 1, 0, 1, true},
        {"without MoveByRow Page Down keeps the row", Qt::Key_PageDown, {}, true, false, 0, 1, 0, 1, true},
        {"without MoveByRow Page Up keeps the row", Qt::Key_PageUp, {}, true, false, 0, 1, 0, 1, true},
        {"without EnterToTab the base grid walks", Qt::Key_Tab, {}, false, false, 3, 0, 0, 1, true},
        {"without EnterToTab Down changes the row", Qt::Key_Down, {}, false, false, 0, 0, 0, 1, true},
    };
    Entrar();
    // Each case sets both options and its start position itself, so the result does not depend on
    // the case before it.
    for (const CasoTecla &C : Casos) {
        SCOPED_TRACE(C.nombre);
        Grid->EnterToTab = C.enterToTab;
        Grid->MoveByRow = C.moveByRow;
        // setRecNo counts from 1, while currentRow and the view's row count from 0; for example,
        // fila 2 becomes setRecNo(3).
        Datos.setRecNo(C.fila + 1);
        Grid->setSelectedIndex(C.columna);
        ASSERT_EQ(Grid->selectedIndex(), C.columna);
        int Visto = 0;
        // Counts only the key under test. In the table, a key that moves to another column inside
        // the same row is expected not to reach OnKeyDown; every other case is expected to reach
        // it once.
        Grid->OnKeyDown = [&](QObject *, int &Key, Qt::KeyboardModifiers) {
            if (Key == C.tecla)
                ++Visto;
        };
        // For example, Tab at column 3, row 0 goes to column 0, row 1 when MoveByRow is set, and
        // stays at column 3, row 0 when it is not.
        QTest::keyClick(Grid, Qt::Key(C.tecla), C.shift);
        EXPECT_EQ(Grid->selectedIndex(), C.columnaFinal);
        EXPECT_EQ(Datos.currentRow(), C.filaFinal);
        EXPECT_EQ(Grid->currentIndex().row(), C.filaFinal);
        EXPECT_EQ(Visto, C.onKeyDown ? 1 : 0);
        // No case moves the focus out of the grid, not even Tab.
        EXPECT_TRUE(Grid->hasFocus());
    }
}

TEST_F(Rejilla, FloatColumnTypesTheLocaleSeparatorForPointAndComma) {
    Entrar();
    struct {
        int columna;
        const char *tecleado, *esperado;
    } Casos[] = {{2, "7.5", "7,5"}, {2, "7,5", "7,5"}, {1, "a.b,c", "a.b,c"}};
    for (const auto &C : Casos) {
        SCOPED_TRACE(C.tecleado);
        Grid->setSelectedIndex(C.columna);
        Teclear(C.tecleado);
        auto *Editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(Editor, nullptr);
        EXPECT_EQ(Editor->text(), QString(C.esperado));
        // Escape drops the editor and gives the focus back to the grid, so the next case starts
        // with no open edit.
        QTest::keyClick(Editor, Qt::Key_Escape);
        EXPECT_TRUE(Grid->hasFocus());
    }
    // Typed into the float column and walked out with Enter: the value is stored.
    Datos.first();
    Grid->setSelectedIndex(2);
    Teclear("2.25");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Grid->selectedIndex(), 3);
    EXPECT_DOUBLE_EQ(Datos.fieldByName("PRECIO").asFloat(), 2.25);
}

TEST_F(Rejilla, LayoutIsSavedOnExitAndComesBackInANewGrid) {
    Entrar(); // no section yet: the grid's columns are written
    EXPECT_EQ(Ini(), "[FormPruebakxDBGridLista]\r\n"
                     "CODIGO=8;;Código;;F\r\n"
                     "NOMBRE=20;;Nombre;;F\r\n"
                     "PRECIO=10;;Precio;;F\r\n"
                     "ACTIVO=5;;Activo;;F\r\n");

    // The user moves the price first and widens the name.
    Grid->horizontalHeader()->moveSection(2, 0);
    // A width of 30 characters in pixels is 30 times the width of the digit 0, plus 4. The ini
    // records this as NOMBRE=30, and the new grid turns it back into the same pixels. After the
    // move, column 2 is NOMBRE, as the next line shows.
    Grid->setColumnWidth(2, 30 * Grid->fontMetrics().horizontalAdvance('0') + 4);
    EXPECT_EQ(Campos(), QStringList({"PRECIO", "CODIGO", "NOMBRE", "ACTIVO"}));
    Salir();
    const QString Guardado = Ini();
    EXPECT_EQ(Guardado, "[FormPruebakxDBGridLista]\r\n"
                        "PRECIO=10;;Precio;;F\r\n"
                        "CODIGO=8;;Código;;F\r\n"
                        "NOMBRE=30;;Nombre;;F\r\n"
                        "ACTIVO=5;;Activo;;F\r\n");

    // Puts the field's width back to the design value, so the widened width in the new grid can
    // only come from the ini.
    Datos.fieldByName("NOMBRE").setDisplayWidth(20); // the form's design again
    Recrear();
    // Before it gains the focus, the new grid still shows the designed order.
    EXPECT_EQ(Campos(), QStringList({"CODIGO", "NOMBRE", "PRECIO", "ACTIVO"}));
    Entrar();
    EXPECT_EQ(Campos(), QStringList({"PRECIO", "CODIGO", "NOMBRE", "ACTIVO"}));
    EXPECT_EQ(Grid->columnWidth(2), 30 * Grid->fontMetrics().horizontalAdvance('0') + 4);
    Salir();
    // Saving again with nothing changed writes exactly the same text.
    EXPECT_EQ(Ini(), Guardado);
    EXPECT_TRUE(Errores.isEmpty());
}

TEST_F(Rejilla, UserColumnSubsetSurvivesTheNextStartAndNewFieldsStillAppear) {
    // Keeps a copy of the designed columns before the user's layout is loaded, so that fields
    // added to the design later can be found.
    Grid->RecordarColumnasDiseno();
    Entrar();
    // The column chooser keeps two columns and saves them.
    Grid->setSelected({"NOMBRE\t20\tNombre\tF", "CODIGO\t8\tCódigo\tF"});
    // Saves straight away, without waiting for the focus to leave the grid.
    GuardarRejilla(Grid);
    Salir();

    Recrear();
    Grid->RecordarColumnasDiseno();
    Entrar();
    EXPECT_EQ(Campos(), QStringList({"NOMBRE", "CODIGO"}));
    Salir();

    // A later version of the form adds a column: it is added to the user's layout.
    Datos.close();
    Datos.addField("STOCK", data::FieldType::Float).setDisplayLabel("Stock");
    Datos.open();
    Recrear();
    Grid->setSelected(Diseno + QStringList{"STOCK\t9\tStock\tF"});
    Grid->RecordarColumnasDiseno();
    Entrar();
    // The user's two columns keep their order and STOCK, which is new in the design, is added
    // after them. PRECIO and ACTIVO, which the user removed, stay out.
    EXPECT_EQ(Campos(), QStringList({"NOMBRE", "CODIGO", "STOCK"}));
    EXPECT_TRUE(Ini().contains("STOCK=9;;Stock;;F"));
    EXPECT_TRUE(Errores.isEmpty());
}

TEST_F(Rejilla, StoredLayoutWithSameCountIsLoadedAsStored) {
    // The stored layout has four entries, as many as the design, so its order, widths and titles
    // are taken as they stand, and each title also becomes the field's display label.
    EscribirIni("[FormPruebakxDBGridLista]\r\nACTIVO=3;;Act.;;T\r\nPRECIO=12;;Importe;;F\r\n"
                "CODIGO=6;;Cód.;;F\r\nNOMBRE=25;;Nombre;;F\r\n");
    Entrar();
    EXPECT_EQ(Campos(), QStringList({"ACTIVO", "PRECIO", "CODIGO", "NOMBRE"}));
    EXPECT_EQ(Datos.fieldByName("PRECIO").displayLabel(), "Importe");
    // Column 1 is now PRECIO, stored as 12 characters wide.
    EXPECT_EQ(Grid->columnWidth(1), 12 * Grid->fontMetrics().horizontalAdvance('0') + 4);
    // ACTIVO is now column 0, and its stored entry ends in T instead of F; its cells are expected
    // not to be editable.
    EXPECT_FALSE(Grid->model()->flags(Grid->model()->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(Rejilla, ClosedDataSetLoadsNothingAndDisablesTheIniAttributes) {
    // With FiltrarRejillas off and the dataset closed, the stored layout is expected to be ignored
    // and the designed columns kept.
    EscribirIni("[FormPruebakxDBGridLista]\r\nNOMBRE=25;;Nombre;;F\r\n");
    Grid->FiltrarRejillas = false;
    Datos.close();
    Entrar();
    EXPECT_FALSE(Grid->iniAttributes().enabled);
    EXPECT_EQ(Grid->selected(), Diseno);
}

TEST_F(Rejilla, MalformedValueKeepsThePreviousColumns) {
    // NOMBRE=25 has no ";;". The test expects one error report and the whole stored layout to be
    // rejected, including its valid lines.
    EscribirIni("[FormPruebakxDBGridLista]\r\nNOMBRE=25\r\nCODIGO=6;;Cód.;;F\r\nPRECIO=1;;P;;F\r\n"
                "ACTIVO=5;;Activo;;F\r\n");
    Entrar();
    EXPECT_EQ(Campos(), QStringList({"CODIGO", "NOMBRE", "PRECIO", "ACTIVO"}));
    EXPECT_EQ(Errores, QStringList{"Key Delimiter Not Found"});
}

TEST_F(Rejilla, UnwritableLayoutFileIsReportedOnceAndNeverLeavesTheFocusChange) {
    // A folder with the file's name makes every attempt to write the layout fail.
    ASSERT_TRUE(QDir(Carpeta.path()).mkdir("Rejillas.ini")); // a folder: it cannot be written
    for (int i = 0; i < 3; ++i) {
        Entrar();
        Salir();
    }
    // Three rounds of entering and leaving give several failed saves, but only one report is
    // expected, and the focus still moves to the edit.
    EXPECT_EQ(Errores.size(), 1);
    EXPECT_EQ(Campos(), QStringList({"CODIGO", "NOMBRE", "PRECIO", "ACTIVO"}));
    EXPECT_TRUE(Otro->hasFocus());
    delete Grid; // its last save fails quietly now
    Grid = nullptr;
    EXPECT_EQ(Errores.size(), 1);
}

TEST_F(Rejilla, SecondRecordarColumnasDisenoKeepsTheFirstCopy) {
    // There is no copy of the design until the first call.
    EXPECT_EQ(Grid->ColumnasDiseno(), nullptr);
    Grid->RecordarColumnasDiseno();
    EXPECT_TRUE(Grid->iniAttributes().checkNewFields);
    // Changes the columns between the two calls; the second call must not replace the first copy.
    Grid->setSelected({"NOMBRE\t20\tNombre\tF"});
    Grid->RecordarColumnasDiseno();
    ASSERT_NE(Grid->ColumnasDiseno(), nullptr);
    EXPECT_EQ(*Grid->ColumnasDiseno(), Diseno);
}

TEST_F(Rejilla, DefaultsOfTheProgramsGrid) {
    EXPECT_TRUE(Grid->GuardarColumnas && Grid->FiltrarRejillas && Grid->EnterToTab && Grid->MoveByRow);
    // Only these two key options are expected to be on by default.
    EXPECT_EQ(Grid->keyOptions(), ui::dgEnterToTab | ui::dgAllowInsert);
    EXPECT_TRUE(Grid->editCalculated());
    EXPECT_FALSE(Grid->iniAttributes().enabled);
    EXPECT_EQ(Grid->titleColor(), QColor(0xFD, 0xE0, 0x8A));
    EXPECT_EQ(Grid->titleLines(), 2);
    EXPECT_TRUE(Grid->titleFont().bold());
    EXPECT_EQ(Grid->titleFont().pointSize(), 9);
    EXPECT_EQ(Grid->font().pointSize(), 8);
}
