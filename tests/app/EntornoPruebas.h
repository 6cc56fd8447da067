#pragma once

#include "framework/ModuloDatosComunes.h"
#include "framework/ModuloSesion.h"
#include "framework/VariosSesion.h"
#include "platform/ui/ModalAnswerer.h"
#include "platform/ui/Translations.h"
#include "warehouse/ModuloDatosPartesAlmacen.h"

#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"
#include "tests/support/TestDatabase.h"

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

// The first column of the first row of a query, read by a connection of its own.
inline QVariant ValorBase(const TestDatabase &Base, const QString &Sql) {
    auto Conexion = Base.attach();
    fb::Transaction Transaccion(*Conexion);
    Transaccion.start();
    fb::Statement Sentencia(*Conexion, Transaccion, Sql);
    Sentencia.open();
    const QVariant Resultado = Sentencia.fetch() ? Sentencia.value(0) : QVariant();
    Sentencia.close();
    Transaccion.commit();
    return Resultado;
}

// Runs and commits one statement through a connection of its own.
inline void EjecutarEnBase(const TestDatabase &Base, const QString &Sql) {
    auto Conexion = Base.attach();
    fb::Transaction Transaccion(*Conexion);
    Transaccion.start();
    fb::executeImmediate(*Conexion, Transaccion, Sql);
    Transaccion.commit();
}
