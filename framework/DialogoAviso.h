#pragma once

#include "platform/ui/ImageList.h"

#include <QDialog>

namespace Ui {
class FormDialogoAviso;
}

// The notice dialog: a picture, the message lines and one "Aceptar" button.
// Esc or the close box close it without accepting.
class TFormDialogoAviso : public QDialog {
    Q_OBJECT
public:
    explicit TFormDialogoAviso(QWidget *parent = nullptr);
    ~TFormDialogoAviso() override;

    // Pictures of ImageList1, by index.
    enum {
        ImagenChincheta = 0,
        ImagenError = 1,
        ImagenAdvertencia = 2,
        ImagenInformacion = 3,
        ImagenPregunta = 4
    };

    int IndiceImagen = 0;
    Ui::FormDialogoAviso *ui;
    ui::ImageList ImageList1;

    void FormCreate();
    void FormShow();
    // The message lines (CR, LF or CR LF separate them).
    void PonerMensaje(const QString &Texto);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

// The dialog being shown, null otherwise.
extern TFormDialogoAviso *FormDialogoAviso;

// Pictures shared by the message dialogs (48 x 48).
QPixmap ImagenAviso(int Indice);
// Centres a dialog on the screen it is shown on.
void CentrarEnPantalla(QWidget &Ventana);
