/*
 * Sends a PreparedReport to a system printer. print picks the printer: the named one, else the
 * default, else the first installed. apply then sets copies, tray, duplex and a zero-margin page
 * of the report's size or of a named paper. printTo paints the chosen range of pages one per sheet
 * with PageRenderer. Every failure is thrown as a ReportError.
 */
#include "platform/report/ReportPrinter.h"

#include "platform/report/PageRenderer.h"
#include "platform/report/ReportError.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinterInfo>

namespace report {

QStringList ReportPrinter::printerNames() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString def = QPrinterInfo::defaultPrinterName();
    // removeOne returns true only when the default is among the available printers, so the default
    // moves to the front: A, B, C with default B gives B, A, C. Without a default the list stays
    // as it is.
    if (names.removeOne(def))
        names.prepend(def);
    return names;
}

QPrinter::PaperSource ReportPrinter::paperSource(PaperBin bin) {
    switch (bin) {
    case PaperBin::Upper:
        return QPrinter::Upper;
    case PaperBin::Lower:
        return QPrinter::Lower;
    case PaperBin::Middle:
        return QPrinter::Middle;
    case PaperBin::Manual:
        return QPrinter::Manual;
    case PaperBin::Envelope:
        return QPrinter::Envelope;
    case PaperBin::EnvManual:
        return QPrinter::EnvelopeManual;
    case PaperBin::Tractor:
        return QPrinter::Tractor;
    case PaperBin::SmallFormat:
        return QPrinter::SmallFormat;
    case PaperBin::LargeFormat:
        return QPrinter::LargeFormat;
    case PaperBin::LargeCapacity:
        return QPrinter::LargeCapacity;
    case PaperBin::Cassette:
        return QPrinter::Cassette;
    case PaperBin::First:
    case PaperBin::Last:
    // First, Last and Auto are not mapped to a specific tray, so the printer chooses.
    case PaperBin::Auto:
        return QPrinter::Auto;
    }
    return QPrinter::Auto;
}

void ReportPrinter::apply(QPrinter &printer, const PrinterSettings &settings, const QSizeF &pageSizeMm) {
    // A copy count of 0 or less prints one copy.
    printer.setCopyCount(qMax(1, settings.copies));
    printer.setPaperSource(paperSource(settings.bin));
    printer.setDuplex(settings.duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    QSizeF size = pageSizeMm;
    if (!settings.paperSize.isEmpty()) {
        PageSetup setup;
        setup.paper = settings.paperSize;
        // A known paper name other than Custom replaces the report's size, turned landscape when
        // the report page is wider than it is tall. An unknown name or Custom keeps the report's
        // size.
        if (PageSetup::paperNames().contains(settings.paperSize) &&
            settings.paperSize != QLatin1String("Custom"))
            size = pageSizeMm.width() > pageSizeMm.height() ? setup.sizeMm().transposed() : setup.sizeMm();
    }
    const bool landscape = size.width() > size.height();
    // QPageSize gets the portrait dimensions and the orientation is set separately: 297 x 210 mm
    // becomes a 210 x 297 page in Landscape.
    printer.setPageLayout(QPageLayout(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    // With zero margins and full-page mode, painting starts at the paper edge, matching the page
    // coordinates.
    printer.setFullPage(true);
}

void ReportPrinter::printTo(QPrinter &printer, const PreparedReport &report, int firstPage, int lastPage) {
    if (report.pageCount() == 0)
        throw ReportError(QStringLiteral("El informe no tiene páginas que imprimir"));
    // Page numbers are 1-based, and 0 or less leaves that end of the range open. With 10 pages,
    // 0..3 prints 1..3 and 12..0 prints page 10 only. 5..2 prints page 5 only, because the last
    // page cannot go below the first.
    const int from = qBound(1, firstPage > 0 ? firstPage : 1, report.pageCount());
    const int to = qBound(from, lastPage > 0 ? lastPage : report.pageCount(), report.pageCount());
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("No se puede imprimir en \"%1\"").arg(printer.printerName()));
    for (int p = from; p <= to; ++p) {
        // A new sheet is started before every page except the first.
        if (p > from && !printer.newPage())
            throw ReportError(
                QStringLiteral("La impresora \"%1\" no admite más páginas").arg(printer.printerName()));
        PageRenderer::paint(painter, report.pages[p - 1]);
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("La impresión en \"%1\" ha fallado").arg(printer.printerName()));
}

void ReportPrinter::print(const PreparedReport &report, const PrinterSettings &settings) {
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (printers.isEmpty())
        throw ReportError(
            QStringLiteral("No hay ninguna impresora instalada: no se puede imprimir el informe"));
    // Without a printer name the default printer is used; a name that is not installed throws
    // instead of falling back.
    QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (!settings.printerName.isEmpty()) {
        target = QPrinterInfo::printerInfo(settings.printerName);
        if (target.isNull())
            throw ReportError(
                QStringLiteral("La impresora \"%1\" no está instalada").arg(settings.printerName));
    }
    if (target.isNull())
        target = printers.first();
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setDocName(report.title);
    apply(printer, settings, report.pageSizeMm);
    printTo(printer, report, settings.firstPage, settings.lastPage);
}

} // namespace report
