#pragma once

#include "platform/report/LoadedReport.h"

#include <QByteArray>
#include <QPointer>
#include <functional>

class QWidget;

namespace report {

class ReportDesignerWindow;
class ReportPreview;

// What the program holds to edit, preview and print templates kept as bytes: the
// available datasets, the printer settings copied into every report it loads, and
// the after-load handler.
class ReportDesignerComponent {
public:
    void setAvailableDataSets(const QList<ReportDataSource *> &dataSets) { dataSets_ = dataSets; }
    const QList<ReportDataSource *> &availableDataSets() const { return dataSets_; }
    QStringList availableDataSetNames() const;

    PrinterSettings &printerSettings() { return printer_; }
    bool usePrinterSettings = true;

    // Runs after every successful load (edit, preview, print); may throw.
    std::function<void(LoadedReport &)> afterReportLoaded;
    // Lets the program set up each designer and preview window before it shows.
    std::function<void(ReportDesignerWindow &)> designerCreated;
    std::function<void(ReportPreview &)> previewCreated;
    // Shown while pages are prepared, when set: called with each page number.
    std::function<void(int page)> progress;

    // Opens the designer modally on the bytes under the caption; it opens on an empty
    // report when the bytes do not load. A saved design replaces the bytes (saved is
    // set). Returns whether the bytes loaded. Errors of the after-load handler propagate.
    bool edit(QByteArray &templateBytes, const QString &caption, QWidget *parent = nullptr,
              bool *saved = nullptr, QString *reason = nullptr);
    // Loads, prepares and shows the non-modal preview; false when the bytes do not load.
    bool preview(const QByteArray &templateBytes, QWidget *parent = nullptr, QString *reason = nullptr);
    // Loads, prepares and prints; false when the bytes do not load. Throws ReportError
    // when printing fails.
    bool print(const QByteArray &templateBytes, QString *reason = nullptr);

    ReportPreview *lastPreview() const { return preview_; }

private:
    std::optional<LoadedReport> load(const QByteArray &bytes, QString *reason);

    QList<ReportDataSource *> dataSets_;
    PrinterSettings printer_;
    QPointer<ReportPreview> preview_;
};

} // namespace report
