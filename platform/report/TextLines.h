#pragma once

#include "platform/report/PreparedReport.h"

#include <vector>

namespace report {

// The texts of a page gathered into lines (items whose vertical centres lie close
// together), each line left to right: the reading order the text-like exporters use.
class TextLines {
public:
    struct Line {
        double y = 0;
        std::vector<const PageItem *> items;
    };
    static std::vector<Line> of(const PreparedPage &page);
    // A text item's plain text (rich text loses its markup).
    static QString plainText(const PageItem &item);
};

} // namespace report
