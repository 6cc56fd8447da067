/*
 * Installs the assignment procedure. Its CREATE OR ALTER text is read from a compiled-in resource
 * and executed, followed by the grant, each statement in its own committed transaction.
 */
#include "database/ProcedimientoAsignacion.h"

#include "platform/fb/FbAttachment.h"
#include "platform/fb/FbError.h"
#include "platform/fb/FbStatement.h"
#include "platform/fb/FbTransaction.h"

#include <QFile>

static void iniciarRecursosAsignacion() {
    Q_INIT_RESOURCE(ProcedimientoAsignacion);
}

QString ProcedimientoAsignacion::texto() {
    iniciarRecursosAsignacion();
    QFile archivo(QStringLiteral(":/sql/PRASIGNARPTESALMACENZEMBRIO.sql"));
    if (!archivo.open(QIODevice::ReadOnly))
        throw fb::Error(
            QStringLiteral("No se encuentra el texto del procedimiento PRASIGNARPTESALMACENZEMBRIO"));
    // trimmed() drops the whitespace around the single statement the resource holds.
    return QString::fromUtf8(archivo.readAll()).trimmed();
}

QString ProcedimientoAsignacion::permiso() {
    return QStringLiteral("GRANT EXECUTE ON PROCEDURE PRASIGNARPTESALMACENZEMBRIO TO PUBLIC;");
}

void ProcedimientoAsignacion::instalar(fb::Attachment &conexion) {
    // The procedure is created and committed before the grant that names it runs. An error escapes
    // to the caller; if it comes from the grant, the procedure stays installed.
    for (const QString &sentencia : {texto(), permiso()}) {
        fb::Transaction transaccion(conexion);
        transaccion.start();
        fb::executeImmediate(conexion, transaccion, sentencia);
        transaccion.commit();
    }
}
