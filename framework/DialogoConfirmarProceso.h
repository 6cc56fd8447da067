#pragma once

#include <QDialog>
#include <QStyle>

namespace Ui {
class FormConfirmarProceso;
}

// The confirmation dialog: the question with the system's question icon,
// "Aceptar" and "Cancelar".
class TFormConfirmarProceso : public QDialog {
    Q_OBJECT
public:
    explicit TFormConfirmarProceso(QWidget *parent = nullptr);
    ~TFormConfirmarProceso() override;

    // Size of the form including its frame, as FormShow sets it.
    static constexpr int AnchoFormulario = 443;
    static constexpr int AltoFormulario = 163;
    static constexpr int AnchoMarco = 8;
    static constexpr int AltoMarco = 27;

    QStyle::StandardPixmap IconoSistema = QStyle::SP_MessageBoxQuestion;
    Ui::FormConfirmarProceso *ui;

    void FormCreate();
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFormConfirmarProceso *FormConfirmarProceso;
