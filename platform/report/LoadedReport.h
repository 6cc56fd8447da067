#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportTemplate.h"

#include <QList>
#include <functional>
#include <optional>

namespace report {

// A template just loaded by the designer component, as its after-load handler sees
// it: save it to a file, load another from a file, bind the main dataset, prepare it
// and save the prepared pages.
class LoadedReport {
public:
    LoadedReport(ReportTemplate report, QList<ReportDataSource *> dataSets);

    ReportTemplate &reportTemplate() { return report_; }
    const QList<ReportDataSource *> &dataSets() const { return dataSets_; }

    void saveToFile(const QString &fileName) const;
    void loadFromFile(const QString &fileName);

    // nullptr: the template's own main dataset name decides.
    void setMainDataSet(ReportDataSource *dataSet) { main_ = dataSet; }
    ReportDataSource *mainDataSet() const { return main_; }

    // Called with each page number while preparing.
    std::function<void(int page)> progress;

    // Prepares the pages (again) and keeps them until cleared.
    const PreparedReport &prepare();
    bool prepared() const { return prepared_.has_value(); }
    const PreparedReport &preparedPages() const;
    void savePreparedPages(const QString &fileName) const; // the native page file
    void clearPreparedPages() { prepared_.reset(); }

private:
    ReportTemplate report_;
    QList<ReportDataSource *> dataSets_;
    ReportDataSource *main_ = nullptr;
    std::optional<PreparedReport> prepared_;
};

} // namespace report
