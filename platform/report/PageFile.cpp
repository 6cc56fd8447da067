/*
 * Serialises prepared pages to a binary QDataStream format and reads them back. Reading checks
 * every count, length and enumeration, so a damaged or foreign file throws a ReportError instead
 * of yielding bad pages. write and read must handle the fields in exactly the same order and
 * types: header, title, page size, printer settings, the shared picture list, then the pages with
 * their items. Pictures are stored once as PNG, and items refer to them by index. save and load
 * open the file and delegate to write and read.
 */
#include "platform/report/PageFile.h"

#include "platform/report/ReportError.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <cmath>

namespace report {
namespace {

// Upper bounds on the counts read from a file, so a corrupt count is rejected before any loop or
// reservation uses it.
constexpr quint32 maxPages = 1000000;
constexpr quint32 maxItems = 1000000;
constexpr quint32 maxImages = 100000;

// One bit per side: left 1, top 2, right 4, bottom 8. read unpacks the same bits, so 5 means left
// and right.
quint8 borderBits(const Borders &b) {
    return (b.left ? 1 : 0) | (b.top ? 2 : 0) | (b.right ? 4 : 0) | (b.bottom ? 8 : 0);
}

quint8 fontBits(const FontSpec &f) {
    return (f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0);
}

[[noreturn]] void corrupt(const QString &why) {
    throw ReportError(QStringLiteral("Fichero de páginas no válido: %1").arg(why));
}

// Reads one double and rejects a truncated stream, NaN, infinity or any magnitude above 100000.
// This keeps page sizes, rectangles and widths within that range.
double readLength(QDataStream &in) {
    double d = 0;
    in >> d;
    if (in.status() != QDataStream::Ok)
        corrupt(QStringLiteral("el fichero está cortado"));
    if (!std::isfinite(d) || std::fabs(d) > 100000)
        corrupt(QStringLiteral("medida fuera de rango"));
    return d;
}

} // namespace

// Estimates memory from the reserved item storage plus two bytes per reserved text character
// (UTF-16). Picture data is not counted.
qsizetype PreparedReport::approximateBytes() const {
    qsizetype bytes = 0;
    for (const PreparedPage &page : pages) {
        bytes += static_cast<qsizetype>(page.items.capacity() * sizeof(PageItem));
        for (const PageItem &item : page.items)
            bytes += item.text.capacity() * 2;
    }
    return bytes;
}

void PageFile::write(const PreparedReport &report, QIODevice &device) {
    QDataStream out(&device);
    // Fixing the stream version keeps the encoding of doubles and Qt types identical between
    // writer and reader.
    out.setVersion(QDataStream::Qt_6_0);
    out << magic << currentVersion;

    // Pictures are kept once each and referred to by number.
    QList<QByteArray> images;
    // Copies of the same QImage share its cacheKey, so a picture placed on many pages is encoded
    // only once.
    QHash<qint64, qint32> imageIndex;
    for (const PreparedPage &page : report.pages)
        for (const PageItem &item : page.items)
            if (!item.image.isNull() && !imageIndex.contains(item.image.cacheKey())) {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                item.image.save(&buffer, "PNG");
                imageIndex.insert(item.image.cacheKey(), static_cast<qint32>(images.size()));
                images.append(png);
            }

    out << report.title << report.pageSizeMm.width() << report.pageSizeMm.height();
    out << report.printer.printerName << qint32(report.printer.copies) << qint32(report.printer.bin)
        << report.printer.paperSize << report.printer.duplex << qint32(report.printer.firstPage)
        << qint32(report.printer.lastPage);
    // Pictures come before pages, so read already has all of them when item indices refer to them.
    out << quint32(images.size());
    for (const QByteArray &png : images)
        out << png;
    out << quint32(report.pages.size());
    for (const PreparedPage &page : report.pages) {
        out << quint32(page.items.size());
        for (const PageItem &it : page.items) {
            out << quint8(it.kind) << it.rect.x() << it.rect.y() << it.rect.width() << it.rect.height()
                << it.text << it.font.family << it.font.pointSize << fontBits(it.font) << quint32(it.color)
                << quint32(it.background) << quint8(it.align) << it.wordWrap << it.penWidth
                << borderBits(it.borders) << it.borders.width << quint8(it.line) << it.keepAspect
                << (it.image.isNull() ? qint32(-1) : imageIndex.value(it.image.cacheKey()));
        }
    }
    // QDataStream keeps its first failure status, so one check after all writes catches a failure
    // anywhere.
    if (out.status() != QDataStream::Ok)
        throw ReportError(
            QStringLiteral("No se pudieron escribir las páginas: %1").arg(device.errorString()));
}

PreparedReport PageFile::read(QIODevice &device) {
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 m = 0;
    quint16 version = 0;
    in >> m >> version;
    // A wrong magic number and a stream too short for the header both mean the file is not a page
    // file.
    if (in.status() != QDataStream::Ok || m != magic)
        corrupt(QStringLiteral("no es un fichero de páginas de informe"));
    if (version < 1 || version > currentVersion)
        corrupt(QStringLiteral("versión %1 no admitida").arg(version));

    PreparedReport report;
    in >> report.title;
    const double w = readLength(in);
    const double h = readLength(in);
    if (w <= 0 || h <= 0)
        corrupt(QStringLiteral("tamaño de página no válido"));
    report.pageSizeMm = QSizeF(w, h);
    qint32 copies = 1, bin = 0, firstPage = 0, lastPage = 0;
    in >> report.printer.printerName >> copies >> bin >> report.printer.paperSize >> report.printer.duplex >>
        firstPage >> lastPage;
    // Copies must be 1 to 999 and the bin a valid PaperBin; the page range values are taken as
    // stored.
    if (bin < 0 || bin > static_cast<int>(PaperBin::Last) || copies < 1 || copies > 999)
        corrupt(QStringLiteral("ajustes de impresora no válidos"));
    report.printer.copies = copies;
    report.printer.bin = static_cast<PaperBin>(bin);
    report.printer.firstPage = firstPage;
    report.printer.lastPage = lastPage;

    quint32 imageCount = 0;
    in >> imageCount;
    if (in.status() != QDataStream::Ok || imageCount > maxImages)
        corrupt(QStringLiteral("número de imágenes no válido"));
    QList<QImage> images;
    for (quint32 i = 0; i < imageCount; ++i) {
        QByteArray png;
        in >> png;
        QImage image;
        if (in.status() != QDataStream::Ok || !image.loadFromData(png, "PNG"))
            corrupt(QStringLiteral("imagen %1 dañada").arg(i));
        images.append(image);
    }
    quint32 pageCount = 0;
    in >> pageCount;
    if (in.status() != QDataStream::Ok || pageCount > maxPages)
        corrupt(QStringLiteral("número de páginas no válido"));
    report.pages.reserve(pageCount);
    for (quint32 p = 0; p < pageCount; ++p) {
        quint32 itemCount = 0;
        in >> itemCount;
        if (in.status() != QDataStream::Ok || itemCount > maxItems)
            corrupt(QStringLiteral("número de elementos no válido en la página %1").arg(p + 1));
        PreparedPage page;
        // Reserves at most 10000 items up front. A larger count grows the list only as items are
        // actually read, so a false count does not allocate memory by itself.
        page.items.reserve(std::min<quint32>(itemCount, 10000));
        for (quint32 i = 0; i < itemCount; ++i) {
            PageItem it;
            quint8 kind = 0, fb = 0, align = 0, bb = 0, line = 0;
            quint32 color = 0, background = 0;
            qint32 image = -1;
            in >> kind;
            // Each measure goes through readLength, which also catches truncation.
            const double x = readLength(in), y = readLength(in), iw = readLength(in), ih = readLength(in);
            in >> it.text >> it.font.family;
            it.font.pointSize = readLength(in);
            in >> fb >> color >> background >> align >> it.wordWrap;
            it.penWidth = readLength(in);
            in >> bb;
            it.borders.width = readLength(in);
            in >> line >> it.keepAspect >> image;
            if (in.status() != QDataStream::Ok)
                corrupt(QStringLiteral("el fichero está cortado"));
            // Enumeration values above the last member, and picture indices outside -1 to
            // images.size() - 1, are rejected before any cast.
            if (kind > quint8(ItemKind::Image) || align > quint8(HAlign::Right) ||
                line > quint8(LineDirection::DiagonalUp) || image < -1 || image >= qint32(images.size()))
                corrupt(QStringLiteral("elemento no válido en la página %1").arg(p + 1));
            it.kind = static_cast<ItemKind>(kind);
            it.rect = QRectF(x, y, iw, ih);
            it.font.bold = fb & 1;
            it.font.italic = fb & 2;
            it.font.underline = fb & 4;
            it.color = color;
            it.background = background;
            it.align = static_cast<HAlign>(align);
            it.borders.left = bb & 1;
            it.borders.top = bb & 2;
            it.borders.right = bb & 4;
            it.borders.bottom = bb & 8;
            it.line = static_cast<LineDirection>(line);
            // Assigns the stored QImage, so items that shared a picture in the file share it again
            // in memory.
            if (image >= 0)
                it.image = images[image];
            page.items.push_back(std::move(it));
        }
        report.pages.push_back(std::move(page));
    }
    return report;
}

void PageFile::save(const PreparedReport &report, const QString &fileName) {
    // Whole-or-nothing file handling like OutputFile's, with its own messages.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(
            QStringLiteral("No se puede crear el fichero \"%1\": %2").arg(fileName, file.errorString()));
    // If write throws, the QSaveFile is dropped uncommitted and the target file is left as it was.
    write(report, file);
    if (!file.commit())
        throw ReportError(
            QStringLiteral("No se puede grabar el fichero \"%1\": %2").arg(fileName, file.errorString()));
}

PreparedReport PageFile::load(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("No se puede abrir el fichero \"%1\": %2").arg(fileName, file.errorString()));
    return read(file);
}

} // namespace report
