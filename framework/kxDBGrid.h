#pragma once

#include "platform/ui/DBGrid.h"

#include <QStringList>

#include <memory>

// The data grid of every list of the program: Tab and Enter walk the columns,
// '.' and ',' type the decimal separator in float columns, and the column
// layout is kept in "Rejillas.ini" beside the program (loaded when the grid gets
// the focus, saved when it loses it).
class TkxDBGrid : public ui::DBGrid {
    Q_OBJECT
public:
    explicit TkxDBGrid(QWidget *Parent = nullptr);
    ~TkxDBGrid() override;

    bool GuardarColumnas = true;
    bool FiltrarRejillas = true;
    bool EnterToTab = true;
    bool MoveByRow = true;

    // The design-time columns, copied by the first RecordarColumnasDiseno;
    // null until then.
    const QStringList *ColumnasDiseno() const { return FColumnasDiseno.get(); }
    void RecordarColumnasDiseno();

protected:
    void keyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    void keyPress(QChar &Key) override;
    void colEnter() override;
    void colExit() override;
    void doEnter() override;
    void doExit() override;

private:
    void ComprobarEntradas();

    std::unique_ptr<QStringList> FColumnasDiseno;
    bool FPrimeraVez = true;
};

// Saves the layout of any grid in "Rejillas.ini"; a failure is shown once per
// grid and the caller goes on.
void GuardarRejilla(ui::DBGrid *Grid);
// Loads the layout of any grid from "Rejillas.ini" when its dataset is open;
// otherwise only disables the grid's ini attributes. Errors reach the caller.
void CargarRejilla(ui::DBGrid *Grid);
