#pragma once

#include "platform/report/ExportFilter.h"

namespace report {

// Pages as pictures (GIF, JPEG or BMP): the first page under the chosen name, each
// further page beside it as name_2.ext, name_3.ext ...
class PictureExportFilter : public ExportFilter {
public:
    enum class Format { Gif, Jpeg, Bmp };
    explicit PictureExportFilter(Format format) : format_(format) {}
    QString description() const override;
    QString extension() const override;
    QString exportReport(const PreparedReport &report, const QString &fileName) override;
    static QString pageFileName(const QString &fileName, int pageIndex);

private:
    Format format_;
};

} // namespace report
