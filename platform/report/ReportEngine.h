#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportTemplate.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>

namespace report {

// Lays a template out over its datasets into prepared pages. The datasets are found by
// name among the available ones; the main dataset drives the detail band and the
// group bands, the others print their current row.
class ReportEngine {
public:
    explicit ReportEngine(ReportTemplate report);

    void setDataSources(const QList<ReportDataSource *> &sources);
    // The dataset that drives the detail band; without one the template's main dataset
    // name is looked up among the available ones. Passing nullptr clears the choice.
    void setMainDataSet(ReportDataSource *source);
    // The moment printed by the date and time controls (now by default).
    void setPrintTime(const QDateTime &moment) { printTime_ = moment; }
    // Called with the number of each page as it starts (a progress display).
    void setProgress(std::function<void(int page)> progress) { progress_ = std::move(progress); }

    const ReportTemplate &reportTemplate() const { return template_; }

    // Throws ReportError when the template names a dataset or field that is not there.
    PreparedReport prepare();

    // Problems that did not stop the report (a barcode that could not be drawn ...).
    const QStringList &warnings() const { return warnings_; }

private:
    ReportTemplate template_;
    QList<ReportDataSource *> sources_;
    ReportDataSource *main_ = nullptr;
    bool mainChosen_ = false;
    QDateTime printTime_;
    std::function<void(int)> progress_;
    QStringList warnings_;
};

} // namespace report
