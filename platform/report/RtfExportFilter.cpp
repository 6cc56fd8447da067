/*
 * Writes a prepared report as a single RTF document. It first builds a font table from the
 * families the page items use, then sets the paper size from the report's page size with zero
 * margins. Each page's items follow as frames placed absolutely on the page: text items carry
 * alignment and font, and images are embedded as hex PNG. Report pages are separated by RTF page
 * breaks, and the bytes are written through OutputFile and committed before the file name is
 * returned.
 */
#include "platform/report/RtfExportFilter.h"

#include "platform/report/OutputFile.h"
#include "platform/report/TextLines.h"

#include <QBuffer>
#include <QHash>

namespace report {
namespace {

// There are 1440 twips and 25.4 mm to the inch, so 10 mm gives 566.9, which rounds to 567.
int twips(double mm) {
    return qRound(mm * 1440.0 / 25.4);
}

} // namespace

QByteArray RtfExportFilter::escape(const QString &text) {
    QByteArray out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += '\\';
            out += char(u);
        } else if (c == QLatin1Char('\n')) {
            out += "\\line ";
        } else if (u < 0x20) {
            // Tabs, carriage returns and other control characters below 0x20 become a single
            // space.
            out += ' ';
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(static_cast<short>(u)) + '?';
        }
    }
    return out;
}

QString RtfExportFilter::exportReport(const PreparedReport &report, const QString &fileName) {
    // The font table: every family the pages use.
    QHash<QString, int> fonts;
    QByteArray fontTable;
    for (const PreparedPage &page : report.pages)
        for (const PageItem &it : page.items)
            if (!fonts.contains(it.font.family)) {
                // A family's number is the table size before it is inserted, so families are
                // numbered 0, 1, 2… in first-use order. The same numbers are looked up again when
                // each text item is formatted.
                fontTable +=
                    "{\\f" + QByteArray::number(fonts.size()) + "\\fswiss " + escape(it.font.family) + ";}";
                fonts.insert(it.font.family, static_cast<int>(fonts.size()));
            }
    // With no items at all, one default entry keeps \deff0 pointing at a real font.
    if (fonts.isEmpty())
        fontTable = "{\\f0\\fswiss DejaVu Sans;}";

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl" + fontTable + "}\n";
    rtf += "\\paperw" + QByteArray::number(twips(report.pageSizeMm.width())) + "\\paperh" +
           QByteArray::number(twips(report.pageSizeMm.height())) + "\\margl0\\margr0\\margt0\\margb0\n";
    for (int p = 0; p < report.pageCount(); ++p) {
        if (p > 0)
            rtf += "\\pard\\page\\par\n";
        for (const PageItem &it : report.pages[p].items) {
            // \pvpg and \phpg place the frame relative to the page, and the minus in \absh makes
            // the height exact. qMax keeps empty rects at one twip or more.
            const QByteArray frame = "\\pard\\pvpg\\phpg\\posx" + QByteArray::number(twips(it.rect.x())) +
                                     "\\posy" + QByteArray::number(twips(it.rect.y())) + "\\absw" +
                                     QByteArray::number(qMax(1, twips(it.rect.width()))) + "\\absh-" +
                                     QByteArray::number(qMax(1, twips(it.rect.height())));
            if (it.kind == ItemKind::Text || it.kind == ItemKind::RichText) {
                const QString text = TextLines::plainText(it);
                // Items with no plain text get no frame.
                if (text.isEmpty())
                    continue;
                QByteArray format = it.align == HAlign::Right    ? "\\qr"
                                    : it.align == HAlign::Center ? "\\qc"
                                                                 : "\\ql";
                format += "\\f" + QByteArray::number(fonts.value(it.font.family)) + "\\fs" +
                          QByteArray::number(qRound(it.font.pointSize * 2));
                if (it.font.bold)
                    format += "\\b";
                if (it.font.italic)
                    format += "\\i";
                if (it.font.underline)
                    format += "\\ul";
                rtf += "{" + frame + format + " " + escape(text) + "\\par}\n";
            } else if (it.kind == ItemKind::Image && !it.image.isNull()) {
                // The image is encoded to PNG in memory. \picw and \pich carry its pixel size,
                // while the goal sizes in twips scale it to the item's rect.
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                it.image.save(&buffer, "PNG");
                rtf += "{" + frame + " {\\pict\\pngblip\\picw" + QByteArray::number(it.image.width()) +
                       "\\pich" + QByteArray::number(it.image.height()) + "\\picwgoal" +
                       QByteArray::number(twips(it.rect.width())) + "\\pichgoal" +
                       QByteArray::number(twips(it.rect.height())) + "\n" + png.toHex() + "}\\par}\n";
            }
        }
    }
    // Closes the group opened by the header at the start of the document.
    rtf += "}\n";
    OutputFile file(fileName);
    file.write(rtf);
    file.commit();
    return fileName;
}

} // namespace report
