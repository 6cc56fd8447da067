/*
 * Exports every page as its own GIF, JPEG or BMP file. Each page is rendered by PageRenderer at
 * the clamped picture resolution, then encoded in memory: GIF by GifWriter and the other two by
 * QImageWriter. The bytes go to an output file named by pageFileName.
 */
#include "platform/report/PictureExportFilter.h"

#include "platform/report/ExportSettings.h"
#include "platform/report/GifWriter.h"
#include "platform/report/OutputFile.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportError.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

namespace report {

QString PictureExportFilter::description() const {
    switch (format_) {
    case Format::Gif:
        return QStringLiteral("Imagen GIF");
    case Format::Jpeg:
        return QStringLiteral("Imagen JPEG");
    case Format::Bmp:
        return QStringLiteral("Imagen de mapa de bits");
    }
    return {};
}

QString PictureExportFilter::extension() const {
    switch (format_) {
    case Format::Gif:
        return QStringLiteral("gif");
    case Format::Jpeg:
        return QStringLiteral("jpg");
    case Format::Bmp:
        return QStringLiteral("bmp");
    }
    return {};
}

// Page index 0 keeps the name; others insert "_N" before the last suffix: "out.gif" at index 2
// gives "out_3.gif", "out" gives "out_3", and "a.tar.gz" gives "a.tar_3.gz".
QString PictureExportFilter::pageFileName(const QString &fileName, int pageIndex) {
    if (pageIndex == 0)
        return fileName;
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString base = fileName.left(fileName.size() - suffix.size());
    return QStringLiteral("%1_%2%3").arg(base).arg(pageIndex + 1).arg(suffix);
}

QString PictureExportFilter::exportReport(const PreparedReport &report, const QString &fileName) {
    const ExportSettings &settings = ExportSettings::current();
    // A report without pages still writes one file, which toImage leaves blank white.
    const int pages = qMax(1, report.pageCount());
    for (int p = 0; p < pages; ++p) {
        // The resolution is bounded to 30–1200 dpi and JPEG quality to 1–100, whatever the
        // settings hold.
        const QImage image = PageRenderer::toImage(report, p, qBound(30, settings.pictureDpi, 1200));
        QByteArray bytes;
        if (format_ == Format::Gif) {
            bytes = GifWriter::encode(image);
        } else {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, format_ == Format::Jpeg ? "JPEG" : "BMP");
            if (format_ == Format::Jpeg)
                writer.setQuality(qBound(1, settings.jpegQuality, 100));
            // BMP is written from a 24-bit copy of the 32-bit page image.
            if (!writer.write(format_ == Format::Bmp ? image.convertToFormat(QImage::Format_RGB888) : image))
                throw ReportError(
                    QStringLiteral("No se puede generar la imagen: %1").arg(writer.errorString()));
        }
        OutputFile file(pageFileName(fileName, p));
        file.write(bytes);
        file.commit();
    }
    return fileName;
}

} // namespace report
