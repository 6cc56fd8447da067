#pragma once

#include "platform/report/ReportTemplate.h"

#include <QByteArray>
#include <QString>

namespace report {

// The template format kept in template blobs and ".QR2" files: UTF-8 JSON with a
// format tag and a version, described in docs/report-template-format.md. Loading
// validates every key; a template holds layout and data bindings only.
class TemplateFormat {
public:
    static constexpr int currentVersion = 1;
    static constexpr qsizetype maximumBytes = 16 * 1024 * 1024;

    static QByteArray save(const ReportTemplate &report);

    // Empty bytes give an empty report. Throws ReportError with the reason when the
    // bytes are not a valid template.
    static ReportTemplate load(const QByteArray &bytes);

    // The same without exceptions: false and the reason when the bytes are refused.
    static bool tryLoad(const QByteArray &bytes, ReportTemplate &report, QString *reason = nullptr);

    static void saveToFile(const ReportTemplate &report, const QString &fileName);
    static ReportTemplate loadFromFile(const QString &fileName);
};

} // namespace report
