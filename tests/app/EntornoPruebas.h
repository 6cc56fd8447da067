#pragma once

#include "framework/ModuloDatosComunes.h"
#include "framework/ModuloSesion.h"
#include "framework/VariosSesion.h"
#include "platform/ui/ModalAnswerer.h"
#include "platform/ui/Translations.h"
#include "warehouse/ModuloDatosPartesAlmacen.h"

#include <QApplication>
#include <QDialog>
#include <QLocale>

#include <memory>

// One application object for the whole test program.
inline QApplication &Aplicacion() {
    static int argc = 1;
    static char nombre[] = "pruebas";
    static char *argv[] = {nombre, nullptr};
    static QApplication *app = [] {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        auto *Nueva = new QApplication(argc, argv);
        ui::installSpanishTranslations(*Nueva);
        return Nueva;
    }();
    return *app;
}

// The data modules of the program entry, in its order, and the session
// globals back at their start values.
struct ModulosDatos {
    ModulosDatos() {
        Aplicacion();
        IdEmpresaSesion = IdGrupoEmpresasSesion = IdUsuarioSesion = 0;
        NombreBaseDatos.clear();
        NombreUsuario.clear();
        ClaveUsuario.clear();
        AlmacenDefecto = DecimalesCantidad = DecimalesPrecio = DecimalesPorcentaje = MonedaBase = 0;
        Sesion = std::make_unique<TDatosSesion>();
        Comunes = std::make_unique<TDatosComunes>();
        PartesAlmacen = std::make_unique<TDatosPartesAlmacen>();
    }
    // The end of the run: the modules go in the reverse order.
    void Terminar() {
        PartesAlmacen.reset();
        Comunes.reset();
        Sesion.reset();
    }
    ~ModulosDatos() { Terminar(); }

    std::unique_ptr<TDatosSesion> Sesion;
    std::unique_ptr<TDatosComunes> Comunes;
    std::unique_ptr<TDatosPartesAlmacen> PartesAlmacen;
};

// Answers every dialog with its first button (or closes it) and records it.
inline std::unique_ptr<ui::ModalAnswerer> ResponderAceptar() {
    return std::make_unique<ui::ModalAnswerer>([](QDialog &Dialogo, const ui::ModalRequest &Peticion) {
        if (Peticion.buttons.isEmpty() || !ui::clickButton(Dialogo, Peticion.buttons.first()))
            ui::closeWindow(Dialogo);
    });
}
