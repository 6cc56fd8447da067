/*
 * Gives a page setup's paper names and its size in millimetres, using Qt's standard page sizes for
 * the named papers and the setup's own width and height for the rest.
 */
#include "platform/report/ReportTemplate.h"

#include <QPageSize>

namespace report {
namespace {

struct Paper {
    const char *name;
    QPageSize::PageSizeId id;
};
const Paper papers[] = {{"A3", QPageSize::A3},
                        {"A4", QPageSize::A4},
                        {"A5", QPageSize::A5},
                        {"B5", QPageSize::B5},
                        {"Letter", QPageSize::Letter},
                        {"Legal", QPageSize::Legal},
                        {"Executive", QPageSize::Executive}};

} // namespace

// Table order, then "Custom" last; both dialogs fill their paper lists from this.
QStringList PageSetup::paperNames() {
    QStringList names;
    for (const Paper &p : papers)
        names << QString::fromLatin1(p.name);
    names << QStringLiteral("Custom");
    return names;
}

// Starts from the custom size and takes a table size only on an exact, case-sensitive name match,
// so "Custom" or any unknown name keeps the custom dimensions. Landscape swaps them: A4's 210x297
// becomes 297x210.
QSizeF PageSetup::sizeMm() const {
    QSizeF size(customWidth, customHeight);
    for (const Paper &p : papers)
        if (paper == QLatin1String(p.name))
            size = QPageSize(p.id).size(QPageSize::Millimeter);
    return landscape ? size.transposed() : size;
}

} // namespace report
