/*
 * Turns a page's non-empty text and rich-text items into reading-order lines. Items are sorted by
 * vertical centre, then grouped while each centre stays within a font-based tolerance of the
 * line's first item. Finally each line is sorted left to right.
 */
#include "platform/report/TextLines.h"

#include <QTextDocumentFragment>
#include <algorithm>

namespace report {

std::vector<TextLines::Line> TextLines::of(const PreparedPage &page) {
    std::vector<const PageItem *> texts;
    for (const PageItem &it : page.items)
        if ((it.kind == ItemKind::Text || it.kind == ItemKind::RichText) && !it.text.isEmpty())
            texts.push_back(&it);
    // Stable sorts keep page order among items with equal centres.
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem *a, const PageItem *b) {
        return a->rect.center().y() < b->rect.center().y();
    });
    std::vector<Line> lines;
    for (const PageItem *it : texts) {
        const double cy = it->rect.center().y();
        // The tolerance grows with the font: 10 points gives 10 × 0.3528 × 0.5 ≈ 1.76, and small
        // fonts still get at least 1.0.
        const double tolerance = qMax(1.0, it->font.pointSize * 0.3528 * 0.5);
        // A line's y is its first item's centre and is never updated, so each item is measured
        // against that centre with its own tolerance.
        if (lines.empty() || cy - lines.back().y > tolerance)
            lines.push_back({cy, {}});
        lines.back().items.push_back(it);
    }
    for (Line &l : lines)
        std::stable_sort(l.items.begin(), l.items.end(),
                         [](const PageItem *a, const PageItem *b) { return a->rect.x() < b->rect.x(); });
    return lines;
}

QString TextLines::plainText(const PageItem &item) {
    if (item.kind == ItemKind::RichText)
        return QTextDocumentFragment::fromHtml(item.text).toPlainText();
    return item.text;
}

} // namespace report
