/*
 * Loads templates from bytes for editing, previewing and printing against the program's datasets.
 * Every action goes through load, which parses the bytes, may copy the component's printer, copies
 * and tray over the template's own, attaches the progress callback and runs the after-load
 * handler. Preview and print then prepare pages, unless the loaded report already holds prepared
 * pages, and pass them on. The designer edits a copy of the template and, when saved, writes it
 * back into the caller's bytes.
 */
#include "platform/report/ReportDesignerComponent.h"

#include "platform/report/ReportDesignerWindow.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/TemplateFormat.h"

namespace report {

QStringList ReportDesignerComponent::availableDataSetNames() const {
    QStringList names;
    for (ReportDataSource *s : dataSets_)
        names << s->name();
    return names;
}

std::optional<LoadedReport> ReportDesignerComponent::load(const QByteArray &bytes, QString *reason) {
    ReportTemplate t;
    // On failure, reason is filled by the parser and no handler runs.
    if (!TemplateFormat::tryLoad(bytes, t, reason))
        return std::nullopt;
    if (usePrinterSettings) {
        // The component's printer, copies and tray win over the template's own.
        t.printer.printerName = printer_.printerName;
        t.printer.copies = printer_.copies;
        t.printer.bin = printer_.bin;
        // An empty paper size in the component leaves the template's paper unchanged.
        if (!printer_.paperSize.isEmpty())
            t.printer.paperSize = printer_.paperSize;
    }
    // Built in place from the template and the current dataset list.
    std::optional<LoadedReport> loaded(std::in_place, std::move(t), dataSets_);
    loaded->progress = progress;
    if (afterReportLoaded)
        afterReportLoaded(*loaded);
    return loaded;
}

bool ReportDesignerComponent::edit(QByteArray &templateBytes, const QString &caption, QWidget *parent,
                                   bool *saved, QString *reason) {
    // A failed load still opens the designer, on an empty template.
    std::optional<LoadedReport> loaded = load(templateBytes, reason);
    ReportDesignerWindow window(loaded ? loaded->reportTemplate() : ReportTemplate{}, dataSets_, parent);
    window.setWindowTitle(caption);
    if (designerCreated)
        designerCreated(window);
    window.exec();
    if (saved)
        *saved = window.saved();
    // The bytes change only when the designer saved; the return value reflects the original load,
    // not the save.
    if (window.saved())
        templateBytes = TemplateFormat::save(window.reportTemplate());
    return loaded.has_value();
}

bool ReportDesignerComponent::preview(const QByteArray &templateBytes, QWidget *parent, QString *reason) {
    std::optional<LoadedReport> loaded = load(templateBytes, reason);
    if (!loaded)
        return false;
    // Pages prepared earlier, for example by the after-load handler, are reused instead of
    // prepared again.
    PreparedReport pages = loaded->prepared() ? loaded->preparedPages() : loaded->prepare();
    auto *window = new ReportPreview(parent);
    // The preview deletes itself when closed; preview_ is a QPointer, so lastPreview then returns
    // null.
    window->setAttribute(Qt::WA_DeleteOnClose);
    preview_ = window;
    if (previewCreated)
        previewCreated(*window);
    window->setReport(std::move(pages));
    window->showMaximized();
    return true;
}

bool ReportDesignerComponent::print(const QByteArray &templateBytes, QString *reason) {
    std::optional<LoadedReport> loaded = load(templateBytes, reason);
    if (!loaded)
        return false;
    const PreparedReport &pages = loaded->prepared() ? loaded->preparedPages() : loaded->prepare();
    // Prints with the printer settings carried in the prepared pages.
    ReportPrinter::print(pages, pages.printer);
    return true;
}

} // namespace report
