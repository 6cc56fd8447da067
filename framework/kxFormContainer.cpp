/*
 * Keeps the program's screens as hidden child widgets, shows one at a time and records the order
 * they were shown in. AdoptForm connects each form's destroyed signal to Olvidar, so Formularios,
 * Modos, ListaHistoria and Actual forget a form however it goes. ShowForm places, raises and shows
 * a held form, then hides or drops the previous one. MostrarFormulario also moves the form to the
 * end of the history and gives it the focus.
 */
#include "framework/kxFormContainer.h"

#include <QApplication>
#include <QPainter>

#include <stdexcept>

namespace {

// Every operation on a form the container does not hold ends here; a null form gives an empty name
// in the message.
[[noreturn]] void FormularioNoContenido(const QWidget *Formulario) {
    const QString Nombre = Formulario ? Formulario->objectName() : QString();
    throw std::runtime_error(QStringLiteral("El formulario %1 no está en el contenedor de formularios.")
                                 .arg(Nombre)
                                 .toStdString());
}

} // namespace

TkxFormContainer::TkxFormContainer(QWidget *parent) : QWidget(parent), ColorFondo(0x43, 0x63, 0xA0) {}

TkxFormContainer::~TkxFormContainer() {
    // The forms are children and go with the widget; only stop listening.
    for (QWidget *Formulario : std::as_const(Formularios))
        disconnect(Formulario, nullptr, this, nullptr);
}

bool TkxFormContainer::HasForm(const QWidget *Formulario) const {
    return Formulario && Formularios.contains(const_cast<QWidget *>(Formulario));
}

void TkxFormContainer::AdoptForm(QWidget *Formulario) {
    // Null and already held forms are ignored, so adopting twice connects only once.
    if (!Formulario || Formularios.contains(Formulario))
        return;
    if (Formulario->parentWidget() != this)
        Formulario->setParent(this);
    // Clearing the window flags makes the form draw inside the container rather than as a
    // top-level window.
    Formulario->setWindowFlags(Qt::Widget);
    Formulario->hide();
    Formularios.append(Formulario);
    connect(Formulario, &QObject::destroyed, this, &TkxFormContainer::Olvidar);
}

void TkxFormContainer::ShowForm(QWidget *Formulario, bool FreeCurrent, int Modo) {
    if (!HasForm(Formulario))
        FormularioNoContenido(Formulario);
    // The mode is stored before Colocar reads it, and it stays for later resizes.
    Modos.insert(Formulario, Modo);
    QWidget *Anterior = Actual;
    Actual = Formulario;
    Colocar(Formulario);
    Formulario->raise();
    Formulario->show();
    // Showing the current form again leaves it alone: it is neither hidden nor dropped, even with
    // FreeCurrent.
    if (Anterior && Anterior != Formulario) {
        if (FreeCurrent)
            DropForm(Anterior);
        else
            Anterior->hide();
    }
}

void TkxFormContainer::DropForm(QWidget *Formulario) {
    if (!HasForm(Formulario))
        FormularioNoContenido(Formulario);
    // Olvidar is called directly because the disconnect below stops the destroyed signal from
    // reaching it later.
    Olvidar(Formulario);
    disconnect(Formulario, nullptr, this, nullptr);
    Formulario->hide();
    // Destroyed later: the form may be dropping itself from its own handler.
    Formulario->deleteLater();
}

void TkxFormContainer::CloseAll() {
    // DropForm removes the form from Formularios at once, so the list shrinks on each pass and the
    // loop ends.
    while (!Formularios.isEmpty())
        DropForm(Formularios.last());
}

void TkxFormContainer::setBackgroundColor(const QColor &Color) {
    ColorFondo = Color;
    update();
}

void TkxFormContainer::setBackgroundPicture(const QPixmap &Imagen) {
    ImagenFondo = Imagen;
    update();
}

void TkxFormContainer::MostrarFormulario(QWidget *Formulario, bool LiberarActual, int ModoMostrar,
                                         const void *OpcionesFondo, const void *Transicion) {
    Q_UNUSED(OpcionesFondo);
    Q_UNUSED(Transicion);
    // Removing before appending keeps each form once in the history, at the place of its latest
    // showing.
    ListaHistoria.removeAll(Formulario);
    ListaHistoria.append(Formulario);
    ShowForm(Formulario, LiberarActual, ModoMostrar);
    QWidget *Foco = QApplication::focusWidget();
    // The focus moves only when it is outside the form: to the widget last focused inside it,
    // otherwise to the form itself.
    if (Foco != Formulario && !Formulario->isAncestorOf(Foco)) {
        if (QWidget *Ultimo = Formulario->focusWidget())
            Ultimo->setFocus(Qt::OtherFocusReason);
        else
            Formulario->setFocus(Qt::OtherFocusReason);
    }
}

void TkxFormContainer::QuitarFormulario(QWidget *Formulario) {
    ListaHistoria.removeAll(Formulario);
    DropForm(Formulario);
}

QWidget *TkxFormContainer::UltimoFormulario() const {
    return ListaHistoria.isEmpty() ? nullptr : ListaHistoria.last();
}

void TkxFormContainer::paintEvent(QPaintEvent *Evento) {
    Q_UNUSED(Evento);
    QPainter Pintor(this);
    // The colour is painted first, so it shows through any transparent parts of the picture, which
    // is stretched over the whole widget.
    Pintor.fillRect(rect(), ColorFondo);
    if (!ImagenFondo.isNull())
        Pintor.drawPixmap(rect(), ImagenFondo);
}

void TkxFormContainer::resizeEvent(QResizeEvent *Evento) {
    QWidget::resizeEvent(Evento);
    for (QWidget *Formulario : std::as_const(Formularios))
        if (Modos.contains(Formulario))
            Colocar(Formulario);
}

void TkxFormContainer::Colocar(QWidget *Formulario) {
    // A form with no stored mode, or with any value other than ModoCentrado or ModoCliente, is not
    // moved.
    switch (Modos.value(Formulario, ModoSinCambios)) {
    case ModoCliente:
        Formulario->setGeometry(rect());
        break;
    case ModoCentrado: {
        QSize Tamano = Formulario->size();
        // Example: a container of 800x600 and a form of 300x200 put the form at (250, 200); a form
        // larger than the container gets negative coordinates.
        Formulario->move((width() - Tamano.width()) / 2, (height() - Tamano.height()) / 2);
        break;
    }
    default:
        break;
    }
}

// A held form leaves every list: dropped, or destroyed by someone else.
void TkxFormContainer::Olvidar(QObject *Formulario) {
    // Only a static_cast works here: during destroyed the QWidget part is already gone, and the
    // pointer is used only as a key.
    auto *Widget = static_cast<QWidget *>(Formulario);
    Formularios.removeAll(Widget);
    ListaHistoria.removeAll(Widget);
    Modos.remove(Widget);
    if (Actual == Widget)
        Actual = nullptr;
}
