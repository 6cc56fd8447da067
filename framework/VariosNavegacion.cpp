/*
 * Keeps one form container and one menu callback in file-local state. RegistrarNavegacion sets
 * both, and the other routines read them, so it must run first. IrAtras removes a form, shows the
 * last one left in the container with the placement from ModoMostrarFormulario, and turns any
 * error other than ui::SilentAbort into a warning. Class ancestry is tested by walking Qt
 * meta-object names, so no form header is needed.
 */
#include "framework/VariosNavegacion.h"

#include "framework/VariosMensajes.h"
#include "framework/VariosRutinas.h"
#include "framework/kxFormContainer.h"
#include "platform/ui/SilentAbort.h"

#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <stdexcept>

namespace {

// A QPointer, so a destroyed container reads as null and IrAtras reports it as missing.
QPointer<TkxFormContainer> Contenedor;
std::function<void()> MostrarMenu;

// Whether the form's class or one of its bases has this name (namespaces aside).
bool DesciendeDe(const QWidget *Formulario, QLatin1StringView Clase) {
    // A null form has no meta-object and gives false; otherwise each base class up to the root is
    // compared.
    for (const QMetaObject *Meta = Formulario ? Formulario->metaObject() : nullptr; Meta;
         Meta = Meta->superClass()) {
        QLatin1StringView Nombre(Meta->className());
        const qsizetype Separador = Nombre.lastIndexOf(QLatin1StringView("::"));
        // Only the last segment of a qualified name counts, so "ns::TFormMantenimiento" matches
        // "TFormMantenimiento".
        if ((Separador < 0 ? Nombre : Nombre.sliced(Separador + 2)) == Clase)
            return true;
    }
    return false;
}

} // namespace

void RegistrarNavegacion(TkxFormContainer *NuevoContenedor, std::function<void()> MostrarMenuVentanas) {
    Contenedor = NuevoContenedor;
    MostrarMenu = std::move(MostrarMenuVentanas);
}

TkxFormContainer *ContenedorPrincipal() {
    return Contenedor.data();
}

bool EsMantenimientoFacturacion(const QWidget *Formulario) {
    return DesciendeDe(Formulario, QLatin1StringView("TFormMantenimientoFacturacion"));
}

int ModoMostrarFormulario(const QWidget *Formulario) {
    if (EsMantenimientoFacturacion(Formulario) ||
        DesciendeDe(Formulario, QLatin1StringView("TFormMantenimiento"))) {
        bool Ok = false;
        const int Modo = Formulario->property("ModoMostrar").toInt(&Ok);
        // A missing or non-integer ModoMostrar property leaves Ok false and falls through to
        // ModoCliente.
        if (Ok)
            return Modo;
    }
    return TkxFormContainer::ModoCliente;
}

void IrAtras(QWidget *Formulario) {
    try {
        if (!Contenedor)
            throw std::runtime_error("No hay contenedor de formularios.");
        Contenedor->QuitarFormulario(Formulario);
        if (QWidget *Ultimo = Contenedor->UltimoFormulario())
            Contenedor->MostrarFormulario(Ultimo, false, ModoMostrarFormulario(Ultimo));
        LiberarMemoria();
    } catch (const ui::SilentAbort &) {
    } catch (const std::exception &E) {
        MostrarAviso(QStringLiteral("Error en Ir atrás"), QString::fromStdString(E.what()));
    }
}

void MenuVentanas() {
    if (MostrarMenu)
        MostrarMenu();
}
