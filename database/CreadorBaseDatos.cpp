/*
 * Builds a new embedded database in a fixed order. First it checks the path and any existing file,
 * then creates the empty file with forced writes off. Over one attachment it loads the schema,
 * optionally installs the assignment procedure, loads demo or scaled data and refreshes
 * statistics. It detaches before switching forced writes on, if asked. Any exception after the
 * file exists removes the file and is rethrown.
 */
#include "database/CreadorBaseDatos.h"

#include "database/ArchivoBaseDatos.h"
#include "database/DatosDemo.h"
#include "database/EsquemaBaseDatos.h"
#include "database/ProcedimientoAsignacion.h"
#include "platform/fb/FbAttachment.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

void CreadorBaseDatos::crear(const QString &ruta, const OpcionesCreacion &opciones) {
    if (ruta.isEmpty())
        throw std::runtime_error("Falta la ruta de la base de datos");
    const QFileInfo info(ruta);
    if (info.exists()) {
        if (!opciones.sobrescribir)
            throw std::runtime_error(
                QStringLiteral("El archivo %1 ya existe; use --sobrescribir para reemplazarlo")
                    .arg(ruta)
                    .toStdString());
        // A directory, or a file that cannot be removed, stops creation before anything is
        // written.
        if (info.isDir() || !QFile::remove(ruta))
            throw std::runtime_error(
                QStringLiteral("No se puede borrar el archivo %1").arg(ruta).toStdString());
    }
    ArchivoBaseDatos::crear(ruta, false);
    try {
        fb::Attachment conexion;
        fb::ConnectParams params;
        params.database = ruta;
        params.user = QStringLiteral("SYSDBA");
        conexion.attach(params);
        EsquemaBaseDatos::cargar(conexion);
        if (opciones.instalarAsignacion)
            ProcedimientoAsignacion::instalar(conexion);
        switch (opciones.datos) {
        case OpcionesCreacion::Datos::Ninguno:
            break;
        case OpcionesCreacion::Datos::Demo:
            DatosDemo::cargar(conexion, DatosDemo::tamanoDemo());
            break;
        case OpcionesCreacion::Datos::Escala:
            DatosDemo::cargar(conexion, DatosDemo::tamanoEscala(opciones.articulos, opciones.movimientos));
            break;
        }
        // Statistics are refreshed only when data was loaded.
        if (opciones.datos != OpcionesCreacion::Datos::Ninguno)
            EsquemaBaseDatos::actualizarEstadisticas(conexion);
        // The attachment is closed before the file is opened again to switch forced writes on.
        conexion.detach();
        if (opciones.escrituraForzada)
            ArchivoBaseDatos::establecerEscrituraForzada(ruta, true);
    } catch (...) {
        // conexion is out of scope by now. Any failure after creation removes the partial file and
        // rethrows the same exception.
        QFile::remove(ruta);
        throw;
    }
}
