#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QWidget>

// The widget that hosts every screen of the program inside the main window.
// Screens are child widgets owned by the container; one of them at a time is
// the current (shown) form, the others are hidden. Over the plain container it
// keeps a history of shown forms (oldest first, most recently shown last) so
// that closing a screen brings back the one shown before it.
//
// A form dropped from the container leaves it at once (it no longer counts as
// held) and is destroyed when control returns to the event loop, so a screen
// may drop itself from one of its own handlers.
class TkxFormContainer : public QWidget {
    Q_OBJECT
public:
    // Placement of a shown form, kept with the form and applied again whenever
    // the container is resized.
    enum ModoColocacion : int {
        ModoSinCambios = 0, // the form keeps its own size and position
        ModoCentrado = 2,   // its own size, centred in the container
        ModoCliente = 3,    // fills the container's client area
    };

    explicit TkxFormContainer(QWidget *parent = nullptr);
    ~TkxFormContainer() override;

    // --- the container itself
    int FormCount() const { return Formularios.size(); }
    QWidget *CurrentForm() const { return Actual; }
    bool HasForm(const QWidget *Formulario) const;
    // Creates a form of class T inside the container (T(QWidget *parent)).
    template <class T> T *CreateForm() {
        T *Formulario = new T(this);
        AdoptForm(Formulario);
        return Formulario;
    }
    // Takes an existing form into the container (it becomes a hidden child).
    void AdoptForm(QWidget *Formulario);
    // Shows a held form with its placement; the current one is hidden, or
    // dropped when FreeCurrent. Throws std::runtime_error for a form not held.
    void ShowForm(QWidget *Formulario, bool FreeCurrent, int Modo);
    // Drops a held form: it leaves the container and is destroyed. Throws
    // std::runtime_error for a form not held.
    void DropForm(QWidget *Formulario);
    // Drops every form, the last taken in first.
    void CloseAll();

    void setBackgroundColor(const QColor &Color);
    QColor backgroundColor() const { return ColorFondo; }
    void setBackgroundPicture(const QPixmap &Imagen);
    const QPixmap &backgroundPicture() const { return ImagenFondo; }

    // --- history
    // Moves the form to the end of the history and shows it. The background
    // options and the transition of the original container have no
    // equivalent here and are accepted only to keep the call's shape.
    void MostrarFormulario(QWidget *Formulario, bool LiberarActual, int ModoMostrar,
                           const void *OpcionesFondo = nullptr, const void *Transicion = nullptr);
    // Removes the form from the history and drops it from the container.
    void QuitarFormulario(QWidget *Formulario);
    // The last form of the history, or null when it is empty.
    QWidget *UltimoFormulario() const;
    const QList<QWidget *> &Historia() const { return ListaHistoria; }

protected:
    void paintEvent(QPaintEvent *Evento) override;
    void resizeEvent(QResizeEvent *Evento) override;

private:
    void Colocar(QWidget *Formulario);
    void Olvidar(QObject *Formulario);

    QList<QWidget *> Formularios; // held forms, in the order taken in
    QHash<QWidget *, int> Modos;
    QWidget *Actual = nullptr;
    QList<QWidget *> ListaHistoria;
    QColor ColorFondo;
    QPixmap ImagenFondo;
};
