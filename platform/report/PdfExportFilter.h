#pragma once

#include "platform/report/ExportFilter.h"

namespace report {

// PDF through Qt's PDF writer, each page drawn by the page renderer.
class PdfExportFilter : public ExportFilter {
public:
    QString description() const override { return QStringLiteral("Documento Adobe Acrobat"); }
    QString extension() const override { return QStringLiteral("pdf"); }
    QString exportReport(const PreparedReport &report, const QString &fileName) override;
};

} // namespace report
