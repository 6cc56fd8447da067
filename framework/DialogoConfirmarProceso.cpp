/*
 * Implements the confirmation dialog, which is laid out in full on each program-initiated show.
 * FormShow draws the style's standard icon, collapses and hides the memo, fixes the client size
 * from the frame-inclusive constants, and places the panels and the label. The dialog is then
 * centred, after FormShow, so the final size is used.
 */
#include "framework/DialogoConfirmarProceso.h"

#include "framework/DialogoAviso.h"
#include "ui_DialogoConfirmarProceso.h"

#include <QShowEvent>

TFormConfirmarProceso *FormConfirmarProceso = nullptr;

TFormConfirmarProceso::TFormConfirmarProceso(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(new Ui::FormConfirmarProceso) {
    ui->setupUi(this);
    connect(ui->BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TFormConfirmarProceso::~TFormConfirmarProceso() {
    delete ui;
}

void TFormConfirmarProceso::FormCreate() {
    IconoSistema = QStyle::SP_MessageBoxQuestion;
}

void TFormConfirmarProceso::FormShow() {
    const int lado = ui->Imagen->width();
    // The icon is drawn 9 pixels smaller than the width of the picture label.
    ui->Imagen->setPixmap(style()->standardIcon(IconoSistema, nullptr, this).pixmap(lado - 9, lado - 9));
    ui->Memo->resize(ui->Memo->width(), 0);
    ui->Memo->setVisible(false);
    ui->Imagen->move(ui->Imagen->x(), 8);
    const int ancho = AnchoFormulario - AnchoMarco;
    const int alto = AltoFormulario - AltoMarco;
    // Client size is 443 - 8 = 435 wide by 163 - 27 = 136 high.
    setFixedSize(ancho, alto);
    const int altoBotones = ui->PanelBotones->height();
    ui->PanelFondo->setGeometry(0, 0, ancho, alto - altoBotones);
    ui->PanelBotones->setGeometry(0, alto - altoBotones, ancho, altoBotones);
    // The label keeps its width, sits flush with the right edge and spans the height above the
    // buttons.
    ui->LabelMensaje->setGeometry(ancho - ui->LabelMensaje->width(), 0, ui->LabelMensaje->width(),
                                  alto - altoBotones);
    ui->BotonAceptar->setFocus();
}

void TFormConfirmarProceso::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
        CentrarEnPantalla(*this);
    }
}
