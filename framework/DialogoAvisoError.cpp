/*
 * Implements the error dialog whose long text can be folded away. Callers set MensajeCorto and
 * MensajeLargo before showing it. Each program-initiated show runs FormShow, which opens with the
 * details shown and copies both texts in; the dialog is then centred. The Detalles button flips
 * DetallesVisibles, and AjustarDetalles resizes the window and moves the button panel to the new
 * bottom edge.
 */
#include "framework/DialogoAvisoError.h"

#include "framework/DialogoAviso.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "ui_DialogoAvisoError.h"

#include <QShowEvent>

TFormDialogoAvisoError *FormDialogoAvisoError = nullptr;

TFormDialogoAvisoError::TFormDialogoAvisoError(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(new Ui::FormDialogoAvisoError) {
    ui->setupUi(this);
    setFixedSize(419, 273);
    ui->Imagen->setPixmap(ImagenAviso(TFormDialogoAviso::ImagenChincheta));
    // Info-tip background for the long text.
    QPalette paleta = ui->MemoMensajeLargo->palette();
    // The long text uses the tooltip colours of the dialog's own palette.
    paleta.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
    paleta.setColor(QPalette::Text, palette().color(QPalette::ToolTipText));
    ui->MemoMensajeLargo->setPalette(paleta);
    connect(ui->BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->BotonDetalles, &QPushButton::clicked, this,
            ui::guarded([this] { suitempBotonDetallesClick(); }));
}

TFormDialogoAvisoError::~TFormDialogoAvisoError() {
    delete ui;
}

void TFormDialogoAvisoError::FormShow() {
    DetallesVisibles = true;
    AjustarDetalles();
    ui->LabelMensajeCorto->setText(ui::normalizeLineBreaks(MensajeCorto));
    ui->MemoMensajeLargo->clear();
    ui->MemoMensajeLargo->setPlainText(ui::normalizeLineBreaks(MensajeLargo));
}

void TFormDialogoAvisoError::suitempBotonDetallesClick() {
    DetallesVisibles = !DetallesVisibles;
    AjustarDetalles();
}

void TFormDialogoAvisoError::AjustarDetalles() {
    // Client height: 300 - 27 = 273 with details, which matches the size set in the constructor,
    // and 140 - 27 = 113 without.
    const int alto = (DetallesVisibles ? AltoConDetalles : AltoSinDetalles) - AltoMarco;
    ui->BotonDetalles->setText(DetallesVisibles ? QStringLiteral("<< D&etalles")
                                                : QStringLiteral(">> D&etalles"));
    // Only the top of the controls panel stays in view without the details;
    // the long text is then cut off entirely.
    ui->MemoMensajeLargo->setVisible(DetallesVisibles);
    setFixedSize(width(), alto);
    // The controls panel fills the space the button panel leaves, and the button panel sits at the
    // bottom edge.
    ui->PanelControles->resize(width(), alto - ui->PanelBotones->height());
    ui->PanelBotones->move(0, alto - ui->PanelBotones->height());
    ui->BotonAceptar->setFocus();
}

void TFormDialogoAvisoError::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        // FormShow runs before centring because it can change the height that the centring uses.
        FormShow();
        CentrarEnPantalla(*this);
    }
}
