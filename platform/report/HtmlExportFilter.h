#pragma once

#include "platform/report/ExportFilter.h"

namespace report {

// One HTML file: each page a sheet-sized block with its texts, lines and pictures
// placed in millimetres; pictures travel inside the file.
class HtmlExportFilter : public ExportFilter {
public:
    QString description() const override { return QStringLiteral("Página Web HTML"); }
    QString extension() const override { return QStringLiteral("htm"); }
    QString exportReport(const PreparedReport &report, const QString &fileName) override;
};

} // namespace report
