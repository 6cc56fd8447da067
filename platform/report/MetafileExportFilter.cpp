/*
 * Both metafile filters always report themselves unavailable, and exporting throws that same
 * message.
 */
#include "platform/report/MetafileExportFilter.h"

#include "platform/report/ReportError.h"

namespace report {

QString MetafileExportFilter::description() const {
    return enhanced_ ? QStringLiteral("Metarchivo mejorado de Windows")
                     : QStringLiteral("Metarchivo de Windows");
}

bool MetafileExportFilter::available(QString *reason) const {
    if (reason)
        *reason =
            QStringLiteral("El formato %1 necesita la interfaz gráfica de Windows y no se puede generar en "
                           "este sistema; elija PDF o una imagen")
                .arg(extension().toUpper());
    return false;
}

QString MetafileExportFilter::exportReport(const PreparedReport &, const QString &) {
    // Reuses the reason text, so the exception and the availability message never differ.
    QString reason;
    available(&reason);
    throw ReportError(reason);
}

} // namespace report
