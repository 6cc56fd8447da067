/*
 * Builds the notice dialog and the helpers the other message dialogs share. The constructor fills
 * ImageList1 with the five pictures from ImagenAviso in enum order and hides the cancel button.
 * Callers set IndiceImagen, and the text through PonerMensaje. Each program-initiated show then
 * centres the dialog and applies these settings in FormShow. Esc rejects the dialog, and the mouse
 * wheel anywhere over it scrolls the message.
 */
#include "framework/DialogoAviso.h"

#include "platform/ui/Dialogs.h"
#include "ui_DialogoAviso.h"

#include <QIcon>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

static void cargarRecursosAvisos() {
    // The static initialiser registers the Avisos resource once per process, however often
    // pictures are requested.
    static const bool cargados = [] {
        Q_INIT_RESOURCE(Avisos);
        return true;
    }();
    (void)cargados;
}

TFormDialogoAviso *FormDialogoAviso = nullptr;

QPixmap ImagenAviso(int Indice) {
    static const char *const ficheros[] = {":/avisos/chincheta.svg", ":/avisos/error.svg",
                                           ":/avisos/advertencia.svg", ":/avisos/informacion.svg",
                                           ":/avisos/pregunta.svg"};
    cargarRecursosAvisos();
    // An index outside 0 to 4 gives a null pixmap. The order of the files must match the Imagen
    // enum.
    if (Indice < 0 || Indice > 4)
        return {};
    return QIcon(QString::fromLatin1(ficheros[Indice])).pixmap(48, 48);
}

void CentrarEnPantalla(QWidget &Ventana) {
    QScreen *pantalla = Ventana.screen();
    if (!pantalla)
        return;
    const QRect area = pantalla->availableGeometry();
    // Example: an available area centred at (960, 540) moves the 555 x 292 dialog to (683, 394).
    Ventana.move(area.center() - QPoint(Ventana.width() / 2, Ventana.height() / 2));
}

TFormDialogoAviso::TFormDialogoAviso(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(new Ui::FormDialogoAviso), ImageList1(48, 48) {
    ui->setupUi(this);
    setFixedSize(555, 292);
    // The pictures are added in enum order, so IndiceImagen indexes ImageList1 directly.
    for (int i = 0; i <= ImagenPregunta; ++i)
        ImageList1.add(ImagenAviso(i));
    // The memo shows through to the panel behind it.
    ui->MemoMensaje->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    ui->MemoMensaje->viewport()->setAutoFillBackground(false);
    ui->BotonCancelar->setVisible(false);
    connect(ui->BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TFormDialogoAviso::~TFormDialogoAviso() {
    delete ui;
}

void TFormDialogoAviso::FormCreate() {
    IndiceImagen = 0;
}

void TFormDialogoAviso::FormShow() {
    if (ui->BotonCancelar->isHidden())
        ui->BotonAceptar->move(ui->BotonCancelar->x(), ui->BotonAceptar->y());
    ui->Imagen->setPixmap(ImageList1.image(IndiceImagen));
    ui->Imagen->resize(ImageList1.width(), ImageList1.height());
    ui->BotonAceptar->setFocus();
}

void TFormDialogoAviso::PonerMensaje(const QString &Texto) {
    ui->MemoMensaje->setPlainText(ui::normalizeLineBreaks(Texto));
}

void TFormDialogoAviso::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Only shows started by the program are handled, not those the window system sends, such as
    // when a minimised window is restored.
    if (!event->spontaneous()) {
        CentrarEnPantalla(*this);
        FormShow();
    }
}

void TFormDialogoAviso::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormDialogoAviso::wheelEvent(QWheelEvent *event) {
    QScrollBar *barra = ui->MemoMensaje->verticalScrollBar();
    // A negative vertical delta (wheel turned toward the user) steps one line down. The event is
    // accepted so it goes no further.
    barra->triggerAction(event->angleDelta().y() < 0 ? QAbstractSlider::SliderSingleStepAdd
                                                     : QAbstractSlider::SliderSingleStepSub);
    event->accept();
}
