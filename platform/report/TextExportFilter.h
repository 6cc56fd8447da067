#pragma once

#include "platform/report/ExportFilter.h"

namespace report {

// Plain UTF-8 text: each line of a page at its character column, pages parted by a form feed.
class TextExportFilter : public ExportFilter {
public:
    QString description() const override { return QStringLiteral("Texto"); }
    QString extension() const override { return QStringLiteral("txt"); }
    QString exportReport(const PreparedReport &report, const QString &fileName) override;
    static QString toText(const PreparedReport &report);
};

} // namespace report
