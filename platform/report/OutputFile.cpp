/*
 * Wraps QSaveFile, so data goes to a temporary file and replaces the target only on commit. Every
 * failure, from an empty name to a short write, throws a ReportError carrying the file name and
 * the system's error text.
 */
#include "platform/report/OutputFile.h"

#include "platform/report/ReportError.h"

namespace report {

OutputFile::OutputFile(const QString &fileName) : file_(fileName) {
    if (fileName.isEmpty())
        throw ReportError(QStringLiteral("No se ha indicado el nombre del fichero"));
    if (!file_.open(QIODevice::WriteOnly))
        throw ReportError(
            QStringLiteral("No se puede crear el fichero \"%1\": %2").arg(fileName, file_.errorString()));
}

void OutputFile::write(const QByteArray &bytes) {
    // A write shorter than the data counts as a failure.
    if (file_.write(bytes) != bytes.size())
        throw ReportError(
            QStringLiteral("No se puede escribir en \"%1\": %2").arg(file_.fileName(), file_.errorString()));
}

void OutputFile::commit() {
    if (!file_.commit())
        throw ReportError(
            QStringLiteral("No se puede grabar \"%1\": %2").arg(file_.fileName(), file_.errorString()));
}

} // namespace report
