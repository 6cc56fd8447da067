/*
 * Wraps one template with the datasets it may use, plus an optional cache of its prepared pages.
 * prepare runs a new ReportEngine on the current template each time and replaces the cache.
 * Loading another template clears the cache, so savePreparedPages cannot write pages of the
 * template that was replaced.
 */
#include "platform/report/LoadedReport.h"

#include "platform/report/PageFile.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplateFormat.h"

namespace report {

LoadedReport::LoadedReport(ReportTemplate report, QList<ReportDataSource *> dataSets)
    : report_(std::move(report)), dataSets_(std::move(dataSets)) {}

void LoadedReport::saveToFile(const QString &fileName) const {
    TemplateFormat::saveToFile(report_, fileName);
}

void LoadedReport::loadFromFile(const QString &fileName) {
    report_ = TemplateFormat::loadFromFile(fileName);
    prepared_.reset();
}

const PreparedReport &LoadedReport::prepare() {
    ReportEngine engine(report_);
    engine.setDataSources(dataSets_);
    engine.setMainDataSet(main_);
    engine.setProgress(progress);
    prepared_ = engine.prepare();
    return *prepared_;
}

const PreparedReport &LoadedReport::preparedPages() const {
    // Throws instead of returning empty pages when prepare has not run or the cache has been
    // cleared.
    if (!prepared_)
        throw ReportError(QStringLiteral("El informe no está preparado"));
    return *prepared_;
}

void LoadedReport::savePreparedPages(const QString &fileName) const {
    PageFile::save(preparedPages(), fileName);
}

} // namespace report
