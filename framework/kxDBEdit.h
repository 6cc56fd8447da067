#pragma once

#include "framework/ResaltadoEtiquetas.h"
#include "platform/ui/DBEdit.h"

// The card's data edit: Enter and Down move to the next field, Up to the
// previous one; the caption labels light up while it has the focus; in float
// fields '.' and ',' type the locale's decimal separator.
class TkxDBEdit : public ui::DBEdit, public ResaltadoEtiquetas {
    Q_OBJECT
public:
    explicit TkxDBEdit(QWidget *Parent = nullptr);

    bool EnterToTab = true;
    // Sets a caption label; a label that is freed is forgotten.
    void SetEtiqueta1(QLabel *L);
    void SetEtiqueta2(QLabel *L);
    Qt::Alignment Alignment() const { return alignment(); }
    void SetAlignment(Qt::Alignment A) { setAlignment(A); }

protected:
    bool keyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    void keyPress(QChar &Key) override;
    void doEnter() override;
    void doExit() override;

private:
    void Vigilar(QPointer<QLabel> &Etiqueta, QMetaObject::Connection &Vigilancia, QLabel *L);
    QMetaObject::Connection Vigilancia1;
    QMetaObject::Connection Vigilancia2;
    bool DentroDeRejilla() const;
};
