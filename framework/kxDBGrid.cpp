/*
 * Keeps the column layout of data grids in ini files beside the program and sets the grid's keys
 * and look. doEnter first merges fields that are new to the design into the stored layout through
 * ComprobarEntradas, then loads the layout. doExit saves it. A second file records every field
 * name each grid has known. A layout error is shown at most once per grid.
 */
#include "framework/kxDBGrid.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Guard.h"
#include "platform/ui/IniFile.h"
#include "platform/ui/ProgramFolder.h"

#include <QLocale>

namespace {

const char *const ArchivoRejillas = "Rejillas.ini";
// The fields each grid has known, so that a column the user took away is not
// mistaken for a new one: kept apart so that "Rejillas.ini" keeps its format.
const char *const ArchivoCamposRejillas = "RejillasCampos.ini";

// Turns the grid's ini storage on, pointed at Rejillas.ini with an empty section name. This runs
// before every save and load, because the constructor and CargarRejilla switch the storage off.
void PrepararIni(ui::DBGrid *Grid) {
    Grid->iniAttributes().enabled = true;
    Grid->iniAttributes().fileName = ui::programFile(ArchivoRejillas);
    Grid->iniAttributes().sectionName.clear();
}

// Takes the trimmed text before the first separator of each line, so "Codigo=..." gives "Codigo".
QStringList NombresCampos(const QStringList &Lineas, QChar Separador) {
    QStringList Nombres;
    for (const QString &L : Lineas)
        Nombres << L.section(Separador, 0, 0).trimmed();
    return Nombres;
}

// The flag is kept on the grid, so each grid reports at most one layout error.
void MostrarUnaVez(ui::DBGrid *Grid, const std::exception &E) {
    if (Grid->layoutErrorShown())
        return;
    Grid->setLayoutErrorShown(true);
    ui::reportError(E);
}

} // namespace

// Exceptions end here, so doExit always goes on to the base handler.
void GuardarRejilla(ui::DBGrid *Grid) {
    if (!Grid)
        return;
    try {
        PrepararIni(Grid);
        Grid->saveToIniFile();
    } catch (const std::exception &E) {
        MostrarUnaVez(Grid, E);
    }
}

void CargarRejilla(ui::DBGrid *Grid) {
    if (Grid->dataSetActive()) {
        PrepararIni(Grid);
        Grid->loadFromIniFile();
    } else {
        // With the dataset closed, the storage is switched off instead of loading.
        Grid->iniAttributes().enabled = false;
    }
}

TkxDBGrid::TkxDBGrid(QWidget *Parent) : ui::DBGrid(Parent) {
    setEditCalculated(true);
    setKeyOptions(ui::dgEnterToTab | ui::dgAllowInsert);
    iniAttributes().enabled = false;
    setTitleColor(QColor(0xFD, 0xE0, 0x8A));
    setTitleLines(2);
    QFont Titulos(QStringLiteral("Verdana"), 9);
    Titulos.setBold(true);
    setTitleFont(Titulos);
    setFont(QFont(QStringLiteral("Verdana"), 8));
    QPalette P = palette();
    P.setColor(QPalette::Text, QColor(0x2A, 0x2A, 0x2A));
    setPalette(P);
    setTitleTextColor(QColor(0x2A, 0x2A, 0x2A));
}

TkxDBGrid::~TkxDBGrid() = default;

void TkxDBGrid::RecordarColumnasDiseno() {
    // Only the first call records anything. The user's selected columns are taken when there are
    // any, otherwise the layout specs.
    if (!FPrimeraVez)
        return;
    FPrimeraVez = false;
    iniAttributes().checkNewFields = true;
    FColumnasDiseno = std::make_unique<QStringList>(selected().isEmpty() ? specsFromLayout() : selected());
}

void TkxDBGrid::ComprobarEntradas() {
    if (!dataSetActive())
        return;
    // The section name is the form name followed by the grid's object name.
    const QString Seccion = formName() + objectName();
    const ui::IniFile Rejillas(ui::programFile(ArchivoRejillas));
    const QStringList Guardadas = Rejillas.readSectionValues(Seccion);
    const QStringList Actuales = specsFromLayout();
    // Stored lines are name=value, while current specs are tab-separated, so the names are split
    // at different characters.
    const QStringList NombresGuardados = NombresCampos(Guardadas, QLatin1Char('='));
    const QStringList NombresActuales = NombresCampos(Actuales, QLatin1Char('\t'));

    ui::IniFile Campos(ui::programFile(ArchivoCamposRejillas));
    QStringList Conocidos =
        Campos.readString(Seccion, QStringLiteral("Campos")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // When the counts are equal, nothing is merged. An empty stored section is first filled from
    // the current layout.
    if (Guardadas.size() != Actuales.size()) {
        if (Guardadas.isEmpty()) {
            GuardarRejilla(this);
        } else {
            // A stored layout with another count is the user's choice of
            // columns: it stays, and only the fields never seen before are
            // added to it.
            if (Conocidos.isEmpty())
                Conocidos = NombresGuardados;
            // Each stored line is turned back into a tab-separated spec: it is split at its first
            // '=', and the ini delimiter is replaced by tabs.
            QStringList Columnas;
            for (const QString &L : Guardadas) {
                const int Igual = L.indexOf(QLatin1Char('='));
                Columnas << L.left(Igual).trimmed() + QLatin1Char('\t') +
                                L.mid(Igual + 1).replace(iniAttributes().delimiter, QStringLiteral("\t"));
            }
            bool Nuevos = false;
            // A current field is added only when it is neither stored nor ever known, so a column
            // the user removed stays removed.
            for (const QString &L : Actuales) {
                const QString Nombre = L.section(QLatin1Char('\t'), 0, 0).trimmed();
                if (!NombresGuardados.contains(Nombre, Qt::CaseInsensitive) &&
                    !Conocidos.contains(Nombre, Qt::CaseInsensitive)) {
                    Columnas << L;
                    Nuevos = true;
                }
            }
            // The layout is selected and written back only when a field was added.
            if (Nuevos) {
                setSelected(Columnas);
                GuardarRejilla(this);
            }
        }
    }
    // Every current name that is not already known, compared without case, is appended. The file
    // is written when the list grew or the key is missing.
    QStringList Todos = Conocidos;
    for (const QString &Nombre : NombresActuales)
        if (!Todos.contains(Nombre, Qt::CaseInsensitive))
            Todos << Nombre;
    iniAttributes().knownFields = Todos;
    if (Todos != Conocidos || !Campos.valueExists(Seccion, QStringLiteral("Campos")))
        Campos.writeString(Seccion, QStringLiteral("Campos"), Todos.join(QLatin1Char(';')));
}

void TkxDBGrid::doEnter() {
    if (GuardarColumnas) {
        // A layout file that cannot be read leaves the grid with its columns;
        // the user is told once.
        try {
            if (FiltrarRejillas)
                ComprobarEntradas();
            // Loading comes after the merge, so the merged layout is the one read back.
            CargarRejilla(this);
        } catch (const std::exception &E) {
            MostrarUnaVez(this, E);
        }
    }
    ui::DBGrid::doEnter();
}

void TkxDBGrid::doExit() {
    if (GuardarColumnas)
        GuardarRejilla(this);
    ui::DBGrid::doExit();
}

void TkxDBGrid::keyDown(int &Key, Qt::KeyboardModifiers Shift) {
    const int i = selectedIndex();
    const int n = columnCountShown();
    const bool Mayusculas = Shift & Qt::ShiftModifier;
    const bool Intro = Key == Qt::Key_Return || Key == Qt::Key_Enter;
    bool Sigue = true;
    // Tab, Enter and Return step to the next column, and Shift+Tab steps to the previous one. At
    // the last or first column the key reaches the base handler only with MoveByRow set. Otherwise
    // OnKeyDown runs and the key is swallowed.
    if ((Key == Qt::Key_Tab || Intro) && !Mayusculas && EnterToTab) {
        // With 5 columns shown, index 4 is the last column, so Enter there may move on to the next
        // row.
        if (i == n - 1) {
            Sigue = MoveByRow;
        } else {
            setSelectedIndex(i + 1);
            // Clearing Key ends the handling of this key once the column has changed.
            Key = 0;
            return;
        }
    } else if (Key == Qt::Key_Tab && Mayusculas && EnterToTab) {
        if (i == 0) {
            Sigue = MoveByRow;
        } else {
            setSelectedIndex(i - 1);
            Key = 0;
            return;
        }
    } else if ((Key == Qt::Key_PageUp || Key == Qt::Key_PageDown || Key == Qt::Key_Up ||
                Key == Qt::Key_Down) &&
               !MoveByRow && EnterToTab) {
        // Without MoveByRow, the page and arrow keys are kept from the base handler.
        Sigue = false;
    }
    if (Sigue) {
        ui::DBGrid::keyDown(Key, Shift);
        return;
    }
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    Key = 0;
}

void TkxDBGrid::keyPress(QChar &Key) {
    const data::Field *Campo = selectedField();
    if (dataSet() && Campo && Campo->dataType() == data::FieldType::Float) {
        const QString Separador = QLocale().decimalPoint();
        // '.' or ',' becomes the locale's separator only when that separator is one character
        // long. The key then goes to the base handler as usual.
        if ((Key == QLatin1Char('.') || Key == QLatin1Char(',')) && Separador.size() == 1 &&
            Key != Separador.at(0))
            Key = Separador.at(0);
    }
    ui::DBGrid::keyPress(Key);
}

void TkxDBGrid::colEnter() {
    // Calculated-field editing is off while a column is entered, and colExit sets it back to true,
    // the value the constructor sets.
    setEditCalculated(false);
    ui::DBGrid::colEnter();
}

void TkxDBGrid::colExit() {
    setEditCalculated(true);
    ui::DBGrid::colExit();
}
