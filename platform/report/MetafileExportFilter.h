#pragma once

#include "platform/report/ExportFilter.h"

namespace report {

// Windows metafiles (EMF, WMF). They are drawn by the Windows graphics interface, which
// this system does not have: the filters keep their place in the list and refuse clearly.
class MetafileExportFilter : public ExportFilter {
public:
    explicit MetafileExportFilter(bool enhanced) : enhanced_(enhanced) {}
    QString description() const override;
    QString extension() const override { return enhanced_ ? QStringLiteral("emf") : QStringLiteral("wmf"); }
    bool available(QString *reason = nullptr) const override;
    QString exportReport(const PreparedReport &report, const QString &fileName) override;

private:
    bool enhanced_;
};

} // namespace report
