#pragma once

#include <QDialog>

namespace Ui {
class FormDialogoAvisoError;
}

// The error dialog: a short text and a long text shown below it, which the
// "Detalles" button hides and shows again. It opens with the details shown.
class TFormDialogoAvisoError : public QDialog {
    Q_OBJECT
public:
    explicit TFormDialogoAvisoError(QWidget *parent = nullptr);
    ~TFormDialogoAvisoError() override;

    // Form heights (as the window frame counts them) with and without the details.
    static constexpr int AltoConDetalles = 300;
    static constexpr int AltoSinDetalles = 140;
    // The window frame's share of those heights: title bar and borders.
    static constexpr int AltoMarco = 27;

    QString MensajeCorto;
    QString MensajeLargo;
    bool DetallesVisibles = false;
    Ui::FormDialogoAvisoError *ui;

    void FormShow();
    void suitempBotonDetallesClick();
    void AjustarDetalles();
    // Height of the form including its frame, as AjustarDetalles sets it.
    int AltoFormulario() const { return height() + AltoMarco; }

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFormDialogoAvisoError *FormDialogoAvisoError;
