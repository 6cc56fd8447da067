#pragma once

#include "platform/report/PreparedReport.h"

#include <QIODevice>

namespace report {

// The native page file (".QRP"): the prepared pages as written by this program,
// binary, versioned and checked on load (see docs/report-template-format.md).
class PageFile {
public:
    static constexpr quint32 magic = 0x4D515250; // "MQRP"
    static constexpr quint16 currentVersion = 1;

    static void write(const PreparedReport &report, QIODevice &device);
    static PreparedReport read(QIODevice &device); // throws ReportError

    static void save(const PreparedReport &report, const QString &fileName);
    static PreparedReport load(const QString &fileName);
};

} // namespace report
