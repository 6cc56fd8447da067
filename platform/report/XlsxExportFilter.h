#pragma once

#include "platform/report/ExportFilter.h"

namespace report {

// A spreadsheet (.xlsx, written with libxlsxwriter): one row per text line of the
// pages, one column per position the texts line up at.
class XlsxExportFilter : public ExportFilter {
public:
    QString description() const override { return QStringLiteral("Hoja de cálculo Excel"); }
    QString extension() const override { return QStringLiteral("xlsx"); }
    QString exportReport(const PreparedReport &report, const QString &fileName) override;
};

} // namespace report
