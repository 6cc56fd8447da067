#pragma once

#include "platform/report/ExportFilter.h"

#include <memory>
#include <vector>

namespace report {

// The registered export filters, in their fixed order: HTML, PDF, RTF, spreadsheet,
// text, GIF, JPEG, BMP, EMF, WMF. The save list numbers them in this order.
class ExportFilters {
public:
    static int count();
    static std::unique_ptr<ExportFilter> create(int index);
    // The first filter whose extension equals ext exactly (case counts); -1 for none.
    static int indexOfExtension(const QString &ext);
    // Lines for a file dialog: "description (*.ext)".
    static QStringList fileDialogFilters();
};

} // namespace report
