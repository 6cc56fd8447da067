/*
 * Writes a report to an .xlsx sheet with libxlsxwriter. First every page is split into TextLines,
 * and all left edges are merged into shared column positions. Then each line becomes one row, with
 * each item in the column its left edge falls in and a blank row after each page. Library failures
 * become ReportError, and a failure while writing closes the workbook and deletes the partial
 * file.
 */
#include "platform/report/XlsxExportFilter.h"

#include "platform/report/ExportSettings.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextLines.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <xlsxwriter.h>

namespace report {
namespace {

// Turns a libxlsxwriter error code into a ReportError carrying the file name and the library's
// message; success passes through.
void check(lxw_error rc, const QString &fileName) {
    if (rc != LXW_NO_ERROR)
        throw ReportError(QStringLiteral("No se puede escribir la hoja de cálculo \"%1\": %2")
                              .arg(fileName, QString::fromLatin1(lxw_strerror(rc))));
}

} // namespace

QString XlsxExportFilter::exportReport(const PreparedReport &report, const QString &fileName) {
    if (fileName.isEmpty())
        throw ReportError(QStringLiteral("No se ha indicado el nombre del fichero"));
    // The columns: the left edges texts start at, close ones taken as one.
    std::vector<std::vector<TextLines::Line>> pages;
    std::vector<double> edges;
    for (const PreparedPage &page : report.pages) {
        pages.push_back(TextLines::of(page));
        for (const TextLines::Line &line : pages.back())
            for (const PageItem *it : line.items)
                edges.push_back(it->rect.x());
    }
    std::sort(edges.begin(), edges.end());
    std::vector<double> columns;
    // An edge within 3.0 of the last column start joins it. Edges 10, 12, 14 and 40 give columns
    // 10, 14 and 40, since 14 is measured from 10, not from 12.
    for (double e : edges)
        if (columns.empty() || e - columns.back() > 3.0)
            columns.push_back(e);
    // Index of the last column starting at or before x + 3.0, never below 0. With those columns, x
    // = 12 looks up 15 and lands in column 1, which starts at 14.
    auto columnOf = [&](double x) {
        const auto it = std::upper_bound(columns.begin(), columns.end(), x + 3.0);
        return static_cast<lxw_col_t>(std::max<std::ptrdiff_t>(0, (it - columns.begin()) - 1));
    };

    // The C library takes the path in the local 8-bit encoding with native separators.
    const QByteArray path = QFile::encodeName(QDir::toNativeSeparators(fileName));
    lxw_workbook_options options{};
    // In constant-memory mode rows are written out as they go, so rows must come in increasing
    // order; the single growing row counter below keeps that.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(path.constData(), &options);
    if (!book)
        throw ReportError(QStringLiteral("No se puede crear la hoja de cálculo \"%1\"").arg(fileName));
    try {
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Listado");
        if (!sheet)
            throw ReportError(QStringLiteral("No se puede crear la hoja de cálculo \"%1\"").arg(fileName));
        for (size_t c = 0; c < columns.size(); ++c) {
            // A column is half the gap to the next column start, kept within 4 to 80; the last
            // column gets 30, so 15. A gap from 10 to 14 gives 2, raised to 4.
            const double width = c + 1 < columns.size() ? columns[c + 1] - columns[c] : 30.0;
            check(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), qBound(4.0, width / 2.0, 80.0),
                                       nullptr),
                  fileName);
        }
        const QLocale spanish(QLocale::Spanish, QLocale::Spain);
        const bool numbers = ExportSettings::current().spreadsheetNumbers;
        lxw_row_t row = 0;
        for (const auto &lines : pages) {
            for (const TextLines::Line &line : lines) {
                lxw_col_t last = 0;
                bool any = false;
                for (const PageItem *it : line.items) {
                    lxw_col_t col = columnOf(it->rect.x());
                    if (any && col <= last)
                        col = last + 1; // constant-memory rows are written left to right
                    const QString text = TextLines::plainText(*it).trimmed();
                    bool isNumber = false;
                    // With spreadsheetNumbers on, text that parses in Spanish format becomes a
                    // number cell ("1.234,5" gives 1234.5); anything else stays a string.
                    const double value = numbers ? spanish.toDouble(text, &isNumber) : 0.0;
                    if (isNumber)
                        check(worksheet_write_number(sheet, row, col, value, nullptr), fileName);
                    else
                        check(worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr),
                              fileName);
                    last = col;
                    any = true;
                }
                ++row;
            }
            ++row; // a blank row between pages
        }
    } catch (...) {
        workbook_close(book);
        QFile::remove(fileName);
        throw;
    }
    // Closing writes the file. An error here is thrown, but the file is not removed.
    check(workbook_close(book), fileName);
    return fileName;
}

} // namespace report
