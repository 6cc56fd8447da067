/*
 * Adds to the data edit the moves between fields, caption label highlighting and decimal separator
 * rules for float fields. It also watches two caption labels so that the Etiqueta flag drops once
 * both have been freed.
 */
#include "framework/kxDBEdit.h"

#include "framework/kxDBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QLocale>

TkxDBEdit::TkxDBEdit(QWidget *Parent) : ui::DBEdit(Parent) {}

// Forgets a caption label when it is freed. The label is half destroyed when
// it says so, so the guard is cleared without being read.
void TkxDBEdit::Vigilar(QPointer<QLabel> &Guarda, QMetaObject::Connection &Vigilancia, QLabel *L) {
    // The watch on the old label is cut first, so a label that has been replaced cannot later
    // clear the guard that now holds the new one.
    disconnect(Vigilancia);
    Guarda = L;
    if (!L)
        return;
    // Guarda refers to one of this object's members, and the connection has this as its context,
    // so the reference lives as long as the connection.
    Vigilancia = connect(L, &QObject::destroyed, this, [this, &Guarda] {
        Guarda = nullptr;
        // Etiqueta becomes false only when neither label is left.
        if (Etiqueta1.isNull() && Etiqueta2.isNull())
            Etiqueta = false;
    });
}

void TkxDBEdit::SetEtiqueta1(QLabel *L) {
    Vigilar(Etiqueta1, Vigilancia1, L);
}

void TkxDBEdit::SetEtiqueta2(QLabel *L) {
    Vigilar(Etiqueta2, Vigilancia2, L);
}

bool TkxDBEdit::DentroDeRejilla() const {
    // Walks every ancestor, so an editor nested at any depth inside a TkxDBGrid counts as inside a
    // grid.
    for (const QWidget *W = parentWidget(); W; W = W->parentWidget())
        if (qobject_cast<const TkxDBGrid *>(W))
            return true;
    return false;
}

bool TkxDBEdit::keyDown(int &Key, Qt::KeyboardModifiers Shift) {
    const bool Adelante = Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Down;
    if (EnterToTab && (Adelante || Key == Qt::Key_Up)) {
        moveFocus(Adelante);
        if (OnKeyDown)
            OnKeyDown(this, Key, Shift);
        return true;
    }
    return ui::DBEdit::keyDown(Key, Shift);
}

void TkxDBEdit::keyPress(QChar &Key) {
    // The typed character is kept because the base keyPress may clear Key.
    const QChar Tecleada = Key;
    ui::DBEdit::keyPress(Key);
    const data::Field *Campo = field();
    // The separator rules apply only to float fields bound by name. A locale whose decimal point
    // is not one character is left alone.
    if (!Campo || dataField().isEmpty() || Campo->dataType() != data::FieldType::Float)
        return;
    const QString Decimal = QLocale().decimalPoint();
    if (Decimal.size() != 1)
        return;
    const QChar Separador = Decimal.at(0);
    // Outside a grid, a key that the base rejected is replaced by the separator.
    if (Key.isNull() && !Tecleada.isNull() && !DentroDeRejilla())
        Key = Separador;
    if (Key == QLatin1Char('.') || Key == QLatin1Char(','))
        Key = Separador;
    // A second separator is dropped. In a comma locale with "12,5" typed, '.' becomes ',' and then
    // a null key.
    if (Key == Separador && text().contains(Separador))
        Key = QChar();
}

void TkxDBEdit::doEnter() {
    ResaltarEtiquetas(ColorYEstilo);
    ui::DBEdit::doEnter();
    // Inside a grid the whole text is selected when the editor is entered.
    if (DentroDeRejilla())
        selectAll();
}

void TkxDBEdit::doExit() {
    RestaurarEtiquetas(ColorYEstilo);
    ui::DBEdit::doExit();
}
