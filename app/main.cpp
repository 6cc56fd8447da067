#include "app/LineaComandos.h"
#include "app/principal.h"
#include "framework/ModuloDatosComunes.h"
#include "framework/ModuloSesion.h"
#include "framework/VariosMensajes.h"
#include "platform/ui/Translations.h"
#include "warehouse/ModuloDatosPartesAlmacen.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    // The session arrives on the command line; the password leaves the
    // visible command line as soon as it has been copied.
    const QStringList Argumentos = ArgumentosPrograma(argc, argv);
    OcultarClaveLineaComandos(argc, argv);

    QApplication Aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ModuloAlmacenesZembrios"));
    ui::installSpanishTranslations(Aplicacion);
    InstalarInformeErrores();

    // The data modules in their order; they go in the reverse one, after the
    // main window.
    TDatosSesion Sesion;
    TDatosComunes Comunes;
    // The report data module (TDatosInformes) is created here, between the
    // common data module and the warehouse parts one.
    TDatosPartesAlmacen PartesAlmacen;

    TFormPrincipalAlmacenesZembrios Principal(Argumentos);
    if (Principal.CodigoSalida() != 0)
        return Principal.CodigoSalida();
    Principal.show();
    return Aplicacion.exec();
}
