#include "framework/kxDBEdit.h"

#include "framework/kxDBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QLocale>

TkxDBEdit::TkxDBEdit(QWidget *Parent) : ui::DBEdit(Parent) {}

void TkxDBEdit::Vigilar(QLabel *L) {
    if (!L)
        return;
    connect(L, &QObject::destroyed, this, [this](QObject *Liberada) {
        if (Etiqueta1 == Liberada)
            Etiqueta1 = nullptr;
        if (Etiqueta2 == Liberada)
            Etiqueta2 = nullptr;
        if (!Etiqueta1 && !Etiqueta2)
            Etiqueta = false;
    });
}

void TkxDBEdit::SetEtiqueta1(QLabel *L) {
    Etiqueta1 = L;
    Vigilar(L);
}

void TkxDBEdit::SetEtiqueta2(QLabel *L) {
    Etiqueta2 = L;
    Vigilar(L);
}

bool TkxDBEdit::DentroDeRejilla() const {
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
    const QChar Tecleada = Key;
    ui::DBEdit::keyPress(Key);
    const data::Field *Campo = field();
    if (!Campo || dataField().isEmpty() || Campo->dataType() != data::FieldType::Float)
        return;
    const QString Decimal = QLocale().decimalPoint();
    if (Decimal.size() != 1)
        return;
    const QChar Separador = Decimal.at(0);
    if (Key.isNull() && !Tecleada.isNull() && !DentroDeRejilla())
        Key = Separador;
    if (Key == QLatin1Char('.') || Key == QLatin1Char(','))
        Key = Separador;
    if (Key == Separador && text().contains(Separador))
        Key = QChar();
}

void TkxDBEdit::doEnter() {
    ResaltarEtiquetas(ColorYEstilo);
    ui::DBEdit::doEnter();
    if (DentroDeRejilla())
        selectAll();
}

void TkxDBEdit::doExit() {
    RestaurarEtiquetas(ColorYEstilo);
    ui::DBEdit::doExit();
}
