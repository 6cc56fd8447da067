#pragma once

#include "platform/report/ReportTemplate.h"

#include <QImage>
#include <QRgb>
#include <vector>

namespace report {

enum class ItemKind : quint8 { Text, RichText, Line, Rect, Image };

// One thing drawn on a prepared page; positions in millimetres from the sheet's corner.
struct PageItem {
    ItemKind kind = ItemKind::Text;
    QRectF rect;
    QString text; // text, or HTML for rich text
    FontSpec font;
    QRgb color = 0xff000000;
    QRgb background = 0; // alpha 0: none
    HAlign align = HAlign::Left;
    bool wordWrap = false;
    double penWidth = 0.2; // lines, rectangles and borders
    Borders borders;       // text items: the sides framed
    LineDirection line = LineDirection::Horizontal;
    QImage image;
    bool keepAspect = true;
};

struct PreparedPage {
    std::vector<PageItem> items;
};

// The device-independent result of preparing a report: what the preview shows, the
// printer prints, the exporters write and the page file keeps.
struct PreparedReport {
    QString title;
    QSizeF pageSizeMm{210, 297};
    PrinterSettings printer;
    std::vector<PreparedPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // Rough number of bytes the page lists hold (items and their texts).
    qsizetype approximateBytes() const;
};

} // namespace report
