#pragma once

#include "platform/report/PreparedReport.h"

#include <QPrinter>
#include <QStringList>

namespace report {

// Sends prepared pages to a printer through Qt's printing support.
class ReportPrinter {
public:
    // The installed printers' names; the default one first.
    static QStringList printerNames();

    // Prints on settings.printerName (empty: the system's default printer) with its
    // copies, tray, paper and page range. Throws ReportError when no printer is
    // installed, the printer is unknown or printing fails.
    static void print(const PreparedReport &report, const PrinterSettings &settings);

    // Sets copies, tray, duplex and paper on a printer.
    static void apply(QPrinter &printer, const PrinterSettings &settings, const QSizeF &pageSizeMm);
    // Draws the pages (from firstPage to lastPage, 1-based, 0 for open ends) on a printer
    // that is set up already, also a PDF-output one.
    static void printTo(QPrinter &printer, const PreparedReport &report, int firstPage = 0, int lastPage = 0);

    static QPrinter::PaperSource paperSource(PaperBin bin);
};

} // namespace report
