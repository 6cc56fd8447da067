#pragma once

#include <functional>

class QWidget;
class TkxFormContainer;

// Back navigation and the open-windows list of the main window's form
// container. The main window makes itself known with RegistrarNavegacion when
// it is created (the framework cannot see the main window's unit).
void RegistrarNavegacion(TkxFormContainer *Contenedor, std::function<void()> MostrarMenuVentanas);
TkxFormContainer *ContenedorPrincipal();

// The placement with which a screen is shown again: a base maintenance form's
// own ModoMostrar, 3 (fill the container) for every other screen.
int ModoMostrarFormulario(const QWidget *Formulario);
// True for the list-and-card base form and its descendants.
bool EsMantenimientoFacturacion(const QWidget *Formulario);

// Closes this screen and shows again the one shown before it.
void IrAtras(QWidget *Formulario);
// Pops up the main window's list of open screens at the cursor.
void MenuVentanas();
