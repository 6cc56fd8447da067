#pragma once

#include "framework/ResaltadoEtiquetas.h"
#include "platform/ui/DBImage.h"

#include <memory>

class QFileDialog;
class QMenu;
namespace ui {
class ImageList;
}

// The card's picture: Enter and Down move to the next field, Up to the
// previous one; its caption labels turn bold while it has the focus; its own
// menu inserts, clears, cuts, copies and pastes the picture.
class TkxDBImage : public ui::DBImage, public ResaltadoEtiquetas {
    Q_OBJECT
public:
    explicit TkxDBImage(QWidget *Parent = nullptr);
    ~TkxDBImage() override;

    bool EnterToTab = true;
    bool DefaultMenu = false; // kept for the forms; the menu is always there
    const ui::ImageList *DibujosMenu() const { return FDibujosMenu; }
    void SetDibujosMenu(const ui::ImageList *Imagenes);
    QMenu *Menu() const { return FMenu; }
    QFileDialog *DialogoAbrir() const { return FDialogo; }

    void InsertarImagen();
    void BorrarImagen();
    void CortarImagen();
    void CopiarImagen();
    void PegarImagen();

protected:
    bool keyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    void doEnter() override;
    void doExit() override;
    void contextMenuEvent(QContextMenuEvent *Event) override;

private:
    // Puts the dataset in edit state unless it is editing, inserting or setting a key.
    bool Editar();

    QMenu *FMenu;
    QFileDialog *FDialogo;
    const ui::ImageList *FDibujosMenu = nullptr;
};
