#pragma once

#include "platform/report/ExportFilter.h"

namespace report {

// Rich Text Format: each text in a frame placed on the page, pictures as PNG, one RTF
// page per report page.
class RtfExportFilter : public ExportFilter {
public:
    QString description() const override { return QStringLiteral("Documento Microsoft Word"); }
    QString extension() const override { return QStringLiteral("rtf"); }
    QString exportReport(const PreparedReport &report, const QString &fileName) override;
    // Text escaped for RTF: control characters, braces and non-ASCII as \uN.
    static QByteArray escape(const QString &text);
};

} // namespace report
