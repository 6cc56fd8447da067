#pragma once

#include "platform/report/PreparedReport.h"

#include <QString>

namespace report {

// One output format of the prepared pages.
class ExportFilter {
public:
    virtual ~ExportFilter() = default;
    virtual QString description() const = 0;
    virtual QString extension() const = 0; // without the dot
    // False, with the reason, when this system cannot write the format.
    virtual bool available(QString *reason = nullptr) const {
        Q_UNUSED(reason);
        return true;
    }
    // Writes the report; returns the name of the file written (a picture format writes
    // further pages beside it). Throws ReportError.
    virtual QString exportReport(const PreparedReport &report, const QString &fileName) = 0;
};

} // namespace report
