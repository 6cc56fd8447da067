/*
 * Builds one HTML document in memory and writes it through OutputFile in a single commit. Each
 * prepared page becomes a relatively positioned block sized to the sheet. Each page item becomes
 * an absolutely positioned element whose place and size come from box in millimetres, so the
 * layout holds on screen. Texts get inline CSS for font, colour, alignment, background and
 * borders. Rich text is passed through QTextDocument, and pictures are embedded as base64 PNG
 * data.
 */
#include "platform/report/HtmlExportFilter.h"

#include "platform/report/OutputFile.h"

#include <QBuffer>
#include <QColor>
#include <QTextDocument>

namespace report {
namespace {

// Two decimals plus the unit, so 12.5 becomes "12.50mm".
QString mm(double v) {
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

// Offsets are measured from the page block, because the elements are absolutely positioned inside
// it.
QString box(const QRectF &r) {
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height()));
}

QString css(QRgb c) {
    // QColor::name gives "#rrggbb", so the colour's alpha is not carried into the CSS.
    return QColor::fromRgba(c).name();
}

} // namespace

QString HtmlExportFilter::exportReport(const PreparedReport &report, const QString &fileName) {
    QString html;
    html +=
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                       "<style>.p{position:relative;margin:8px auto;background:#fff;border:1px solid #999;"
                       "overflow:hidden}.p div,.p img{position:absolute;box-sizing:border-box}"
                       "body{background:#ddd}</style></head><body>\n")
            .arg(report.title.toHtmlEscaped());
    for (const PreparedPage &page : report.pages) {
        html += QStringLiteral("<div class=\"p\" style=\"width:%1;height:%2\">\n")
                    .arg(mm(report.pageSizeMm.width()), mm(report.pageSizeMm.height()));
        for (const PageItem &it : page.items) {
            switch (it.kind) {
            case ItemKind::Text: {
                QString style =
                    box(it.rect) + QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;text-align:%4;")
                                       .arg(it.font.family.toHtmlEscaped())
                                       .arg(it.font.pointSize)
                                       .arg(css(it.color))
                                       .arg(it.align == HAlign::Left    ? "left"
                                            : it.align == HAlign::Right ? "right"
                                                                        : "center");
                if (it.font.bold)
                    style += QStringLiteral("font-weight:bold;");
                if (it.font.italic)
                    style += QStringLiteral("font-style:italic;");
                if (it.font.underline)
                    style += QStringLiteral("text-decoration:underline;");
                if (!it.wordWrap)
                    style += QStringLiteral("white-space:nowrap;");
                // A fully transparent background (alpha 0) writes no background rule, so the white
                // page shows behind the text.
                if (qAlpha(it.background))
                    style += QStringLiteral("background:%1;").arg(css(it.background));
                // All four sides share the width from borders.width and are always drawn black;
                // the flags only choose which sides appear.
                const QString border = QStringLiteral("%1 solid #000;").arg(mm(it.borders.width));
                if (it.borders.left)
                    style += QStringLiteral("border-left:") + border;
                if (it.borders.top)
                    style += QStringLiteral("border-top:") + border;
                if (it.borders.right)
                    style += QStringLiteral("border-right:") + border;
                if (it.borders.bottom)
                    style += QStringLiteral("border-bottom:") + border;
                html += QStringLiteral("<div style=\"%1\">%2</div>\n").arg(style, it.text.toHtmlEscaped());
                break;
            }
            case ItemKind::RichText: {
                // Re-written by Qt's own document model: only formatting survives.
                QTextDocument doc;
                doc.setHtml(it.text);
                QString body = doc.toHtml();
                // Keeps only what lies between the body tag's closing '>' and "</body>". If either
                // is missing, the whole output of QTextDocument is embedded as it is.
                const qsizetype from = body.indexOf(QStringLiteral("<body"));
                const qsizetype start = body.indexOf(QLatin1Char('>'), from) + 1;
                const qsizetype end = body.lastIndexOf(QStringLiteral("</body>"));
                if (from >= 0 && end > start)
                    body = body.mid(start, end - start);
                html += QStringLiteral("<div style=\"%1\">%2</div>\n").arg(box(it.rect), body);
                break;
            }
            case ItemKind::Line: {
                const QString c = css(it.color);
                const QString w = mm(it.penWidth);
                // A line is a zero-thickness box with one border. Vertical lines keep the height
                // and use the left border; every other direction keeps the width and uses the top
                // border.
                if (it.line == LineDirection::Vertical)
                    html += QStringLiteral("<div style=\"%1border-left:%2 solid %3\"></div>\n")
                                .arg(box(QRectF(it.rect.x(), it.rect.y(), 0, it.rect.height())), w, c);
                else
                    html += QStringLiteral("<div style=\"%1border-top:%2 solid %3\"></div>\n")
                                .arg(box(QRectF(it.rect.x(), it.rect.y(), it.rect.width(), 0)), w, c);
                break;
            }
            case ItemKind::Rect:
                // The background rule is appended only when its alpha is nonzero; otherwise the
                // last placeholder stays empty.
                html += QStringLiteral("<div style=\"%1border:%2 solid %3;%4\"></div>\n")
                            .arg(box(it.rect), mm(it.penWidth), css(it.color),
                                 qAlpha(it.background) ? QStringLiteral("background:") + css(it.background)
                                                       : QString());
                break;
            case ItemKind::Image: {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                // Encodes the picture as PNG in memory, and the bytes then go into a data URI, so
                // the HTML needs no separate image files.
                it.image.save(&buffer, "PNG");
                html +=
                    QStringLiteral("<img style=\"%1%2\" src=\"data:image/png;base64,%3\" alt=\"\">\n")
                        .arg(box(it.rect), it.keepAspect ? QStringLiteral("object-fit:contain;") : QString(),
                             QString::fromLatin1(png.toBase64()));
                break;
            }
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    OutputFile file(fileName);
    file.write(html.toUtf8());
    // The file appears only on commit, so an exception before this point leaves no partial file.
    file.commit();
    return fileName;
}

} // namespace report
