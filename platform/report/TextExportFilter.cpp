/*
 * Renders a prepared report as plain text. TextLines groups each page's text items into lines, and
 * each item is placed at a character column derived from its position and alignment. The result
 * goes to OutputFile as UTF-8.
 */
#include "platform/report/TextExportFilter.h"

#include "platform/report/ExportSettings.h"
#include "platform/report/OutputFile.h"
#include "platform/report/TextLines.h"

namespace report {

QString TextExportFilter::toText(const PreparedReport &report) {
    const ExportSettings &settings = ExportSettings::current();
    // Width of one character column, never below 0.5 so the divisions below stay finite.
    const double column = qMax(0.5, settings.textColumnMm);
    QString out;
    for (int p = 0; p < report.pageCount(); ++p) {
        if (p > 0 && settings.textPageBreaks)
            out += QLatin1Char('\f');
        for (const TextLines::Line &line : TextLines::of(report.pages[p])) {
            QString text;
            for (const PageItem *it : line.items) {
                const QString s = TextLines::plainText(*it).simplified();
                qsizetype col = qRound(it->rect.x() / column);
                // Right-aligned text ends at its right edge. A right edge of 50 with a column of
                // 2.5 and the text "abc" starts at 20 - 3 = 17.
                if (it->align == HAlign::Right)
                    col = qRound(it->rect.right() / column) - s.size();
                else if (it->align == HAlign::Center)
                    col = qRound(it->rect.center().x() / column) - s.size() / 2;
                // An item never starts before column 0 or over the previous item. With "Total"
                // already on the line, an item wanting column 3 moves to 6, one space after it.
                col = qMax(col, text.isEmpty() ? 0 : text.size() + 1);
                text += QString(col - text.size(), QLatin1Char(' ')) + s;
            }
            out += text + QLatin1Char('\n');
        }
    }
    return out;
}

QString TextExportFilter::exportReport(const PreparedReport &report, const QString &fileName) {
    OutputFile file(fileName);
    file.write(toText(report).toUtf8());
    file.commit();
    return fileName;
}

} // namespace report
