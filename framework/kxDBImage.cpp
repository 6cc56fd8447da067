/*
 * Gives the data image a context menu to insert, delete, cut, copy and paste the picture, each run
 * through ui::guard, plus a file dialog for image files and moves between fields. Every command
 * except copy first puts the dataset into edit through Editar, and does nothing when no dataset or
 * field is bound. The caption labels turn bold only while the image has the focus.
 */
#include "framework/kxDBImage.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageList.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>

TkxDBImage::TkxDBImage(QWidget *Parent) : ui::DBImage(Parent) {
    // The menu and the dialog have this widget as their parent, so Qt deletes them together with
    // it.
    FMenu = new QMenu(this);
    FMenu->addAction(QStringLiteral("Insertar Imagen"), this,
                     [this] { ui::guard([&] { InsertarImagen(); }); });
    FMenu->addAction(QStringLiteral("Borrar Imagen"), this, [this] { ui::guard([&] { BorrarImagen(); }); });
    FMenu->addSeparator();
    FMenu->addAction(QStringLiteral("Cortar Imagen"), this, [this] { ui::guard([&] { CortarImagen(); }); });
    FMenu->addAction(QStringLiteral("Copiar Imagen"), this, [this] { ui::guard([&] { CopiarImagen(); }); });
    FMenu->addAction(QStringLiteral("Pegar Imagen"), this, [this] { ui::guard([&] { PegarImagen(); }); });
    FDialogo = new QFileDialog(this, QStringLiteral("Seleccione una Imagen"));
    FDialogo->setFileMode(QFileDialog::ExistingFile);
    FDialogo->setOption(QFileDialog::DontUseNativeDialog);
    FDialogo->setNameFilter(QStringLiteral("Imágenes (*.bmp *.jpg *.jpeg *.png *.gif *.ico)"));
}

TkxDBImage::~TkxDBImage() = default;

// Icons are given in menu order, with the separator skipped. Insert gets image 0, Delete 1, Cut 2,
// Copy 3 and Paste 4. A null list clears all five icons.
void TkxDBImage::SetDibujosMenu(const ui::ImageList *Imagenes) {
    FDibujosMenu = Imagenes;
    int Indice = 0;
    for (QAction *A : FMenu->actions()) {
        if (A->isSeparator())
            continue;
        A->setIcon(Imagenes ? QIcon(Imagenes->image(Indice)) : QIcon());
        ++Indice;
    }
}

bool TkxDBImage::Editar() {
    data::DataSet *Datos = dataSource() ? dataSource()->dataSet() : nullptr;
    if (!Datos || !field())
        return false; // nothing bound: the commands have nothing to act on
    // A dataset that is already editing or in the SetKey state is left in that state.
    if (!Datos->isEditing() && Datos->state() != data::DataSetState::SetKey)
        Datos->edit();
    return true;
}

void TkxDBImage::InsertarImagen() {
    if (!Editar())
        return;
    // A cancelled dialog, or one with no file chosen, leaves the field as it is, although Editar
    // may already have started editing.
    if (ui::execModal(*FDialogo) != QDialog::Accepted || FDialogo->selectedFiles().isEmpty())
        return;
    // The loaded picture reaches the field through copy and paste. When the load fails, nothing is
    // pasted.
    if (loadPicture(FDialogo->selectedFiles().constFirst())) {
        copyToClipboard();
        pasteFromClipboard();
    }
}

void TkxDBImage::BorrarImagen() {
    if (Editar())
        field()->clear();
}

void TkxDBImage::CortarImagen() {
    if (Editar())
        cutToClipboard();
}

void TkxDBImage::CopiarImagen() {
    // Copy does not go through Editar, so it runs even when nothing is bound.
    copyToClipboard();
}

void TkxDBImage::PegarImagen() {
    if (Editar())
        pasteFromClipboard();
}

bool TkxDBImage::keyDown(int &Key, Qt::KeyboardModifiers Shift) {
    const bool Adelante = Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Down;
    // Enter, Return and Down move the focus forward and Up moves it back. Only the arrows and
    // Enter are taken, and only while EnterToTab is set.
    if (EnterToTab && (Adelante || Key == Qt::Key_Up)) {
        moveFocus(Adelante);
        if (OnKeyDown)
            OnKeyDown(this, Key, Shift);
        return true;
    }
    return ui::DBImage::keyDown(Key, Shift);
}

void TkxDBImage::doEnter() {
    ResaltarEtiquetas(SoloNegrita);
    ui::DBImage::doEnter();
}

void TkxDBImage::doExit() {
    RestaurarEtiquetas(SoloNegrita);
    ui::DBImage::doExit();
}

void TkxDBImage::contextMenuEvent(QContextMenuEvent *Event) {
    // The menu opens at the event's global position.
    FMenu->popup(Event->globalPos());
}
