/*
 * Checks the registry of export filters and what each filter writes. A shared helper prepares the
 * fixture listing with a chosen number of article rows. Each test then creates filters by their
 * index in the registry and exports the prepared report to a temporary folder. The result is
 * inspected either by reading its bytes or by running external tools (pdfinfo, pdftotext, unzip)
 * through run. Picture filters write one file per page, the two metafile filters are expected to
 * refuse, and a separate test round-trips a noisy image through the GIF encoder.
 */
#include "QtTestApplication.h"
#include "ReportFixtures.h"
#include "platform/report/ExportFilters.h"
#include "platform/report/GifWriter.h"
#include "platform/report/PictureExportFilter.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

using namespace report;

namespace {

PreparedReport listing(int rows) {
    // The static holds the latest row source until the next call replaces and frees it, so the
    // source outlives the engine.
    static std::unique_ptr<MemoryReportSource> data;
    data = fixtures::articles(rows);
    ReportEngine engine(fixtures::listing());
    engine.setDataSources({data.get()});
    return engine.prepare();
}

// Runs an external tool and returns its standard output followed by its error output. If the tool
// does not start within 10 s or finish within 60 s, the result is a "<program did not run>" marker
// that callers test for, and exitCode is left untouched.
QString run(const QString &program, const QStringList &args, int *exitCode = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000))
        return QStringLiteral("<%1 did not run>").arg(program);
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

QByteArray readAll(const QString &file) {
    QFile f(file);
    // A file that cannot be opened reads as empty bytes, so the content checks fail instead of
    // throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ExportFilters, RegisteredInTheSaveListOrder) {
    const QStringList expected = {"htm", "pdf", "rtf", "xlsx", "txt", "gif", "jpg", "bmp", "emf", "wmf"};
    // Each filter's index is its place in this list, so create(10), one past the last, must throw.
    ASSERT_EQ(ExportFilters::count(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(ExportFilters::create(i)->extension(), expected[i]);
    EXPECT_EQ(ExportFilters::indexOfExtension("pdf"), 1);
    EXPECT_EQ(ExportFilters::indexOfExtension("PDF"), -1) << "extensions compare exactly";
    EXPECT_TRUE(ExportFilters::fileDialogFilters()[1].endsWith("(*.pdf)"));
    EXPECT_THROW(ExportFilters::create(10), ReportError);
}

TEST(ExportFilters, EachFilterWritesAFileItsReaderAccepts) {
    // 120 rows: 47 on the first page, 50 on the second and 23 on the third.
    const PreparedReport report = listing(120); // three pages
    QTemporaryDir dir;
    // Exports with the filter at index and expects exportReport to return the very path it was
    // given.
    auto write = [&](int index, const QString &name) {
        const QString file = dir.filePath(name);
        EXPECT_EQ(ExportFilters::create(index)->exportReport(report, file), file);
        return file;
    };

    { // HTML: a document whose texts are all there, escaped
        const QString html = QString::fromUtf8(readAll(write(0, "l.htm")));
        EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
        // One element with class "p" per page.
        EXPECT_EQ(html.count("class=\"p\""), 3);
        EXPECT_TRUE(html.contains("A0120") && html.contains("Listado de artículos"));
    }
    { // PDF: pdfinfo counts the pages, pdftotext reads the texts
        const QString pdf = write(1, "l.pdf");
        int rc = -1;
        const QString info = run("pdfinfo", {pdf}, &rc);
        EXPECT_EQ(rc, 0) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\b"))) << info.toStdString();
        EXPECT_TRUE(run("pdftotext", {pdf, "-"}).contains("A0099"));
        // A copy is left outside the temporary folder so it can be looked at after the run.
        QFile::copy(pdf, "/tmp/report-listing.pdf");
    }
    { // RTF: a balanced group with the texts and a page break per page
        const QByteArray rtf = readAll(write(2, "l.rtf"));
        EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
        int depth = 0, lowest = 1;
        // The scan checks that no closing brace ever closes more groups than are open, which would
        // push depth below zero. The counts below check that the groups balance overall.
        for (char c : rtf.left(rtf.size() - 2)) {
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            lowest = std::min(lowest, depth);
        }
        EXPECT_GE(lowest, 0);
        EXPECT_EQ(rtf.count('{'), rtf.count('}'));
        // Two page breaks separate three pages, just as two form feeds do in the text export.
        EXPECT_EQ(rtf.count("\\page"), 2);
        // 237 is the code point of "í" in "Artículo".
        EXPECT_TRUE(rtf.contains("Art\\u237?culo 50\\par")) << "non-ASCII goes as \\u";
    }
    { // Spreadsheet: a sound zip whose sheet holds the codes, quantities as numbers
        const QString xlsx = write(3, "l.xlsx");
        const QByteArray bytes = readAll(xlsx);
        EXPECT_TRUE(bytes.startsWith("PK\x03\x04"));
        EXPECT_TRUE(bytes.contains("PK\x05\x06")) << "the zip's central directory is there";
        int rc = -1;
        const QString test = run("unzip", {"-t", xlsx}, &rc);
        // Without unzip, only the zip signatures above are checked.
        if (test.startsWith("<unzip did not run>")) {
            std::cout << "unzip is not installed: the sheet's content is not checked\n";
        } else {
            EXPECT_EQ(rc, 0) << test.toStdString();
            const QString sheet = run("unzip", {"-p", xlsx, "xl/worksheets/sheet1.xml"});
            const QString strings = run("unzip", {"-p", xlsx, "xl/sharedStrings.xml"});
            // The code may sit in the shared string table or inline in the sheet, so either part
            // will do.
            EXPECT_TRUE(strings.contains("A0120") || sheet.contains("A0120"));
            EXPECT_TRUE(sheet.contains("<v>120</v>")) << "120,00 became the number 120";
        }
    }
    { // Text
        const QString text = QString::fromUtf8(readAll(write(4, "l.txt")));
        EXPECT_EQ(text.count('\f'), 2);
        EXPECT_TRUE(text.contains("A0001"));
    }
    // Pictures: one file per page, the first under the chosen name.
    const char *formats[] = {"gif", "jpeg", "bmp"};
    // Indices 5 to 7 are the picture filters. formats holds the name QImageReader reports for
    // each, which for JPEG is "jpeg" even though the extension is "jpg".
    for (int i = 5; i <= 7; ++i) {
        SCOPED_TRACE(formats[i - 5]);
        const QString file = write(i, QStringLiteral("l.%1").arg(ExportFilters::create(i)->extension()));
        for (int page = 0; page < 3; ++page) {
            QImageReader reader(PictureExportFilter::pageFileName(file, page));
            EXPECT_EQ(reader.format(), formats[i - 5]);
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
            // A page 210 mm wide at 150 dots per inch is 210 / 25.4 × 150 ≈ 1240 pixels, and 2
            // pixels of rounding are allowed.
            EXPECT_NEAR(image.width(), 210 / 25.4 * 150, 2);
        }
        // No fourth page file may exist, so no extra page was written.
        EXPECT_FALSE(QFile::exists(PictureExportFilter::pageFileName(file, 3)));
    }
    // Metafiles cannot be drawn here: a clear error and no file.
    for (int i = 8; i <= 9; ++i) {
        QString reason;
        // Both metafile filters report themselves unavailable and give a reason.
        EXPECT_FALSE(ExportFilters::create(i)->available(&reason));
        const QString file = dir.filePath(QStringLiteral("l.%1").arg(ExportFilters::create(i)->extension()));
        try {
            ExportFilters::create(i)->exportReport(report, file);
            ADD_FAILURE();
        } catch (const ReportError &e) {
            EXPECT_TRUE(e.message().contains("Windows")) << e.message().toStdString();
        }
        // The refused export must leave no file behind.
        EXPECT_FALSE(QFile::exists(file));
    }
}

TEST(ExportFilters, GifKeepsEveryPixel) {
    // Enough distinct colours and noise to fill and reset the LZW table several times.
    QImage image(300, 200, QImage::Format_RGB32);
    // A fixed seed makes the image the same on every run.
    quint32 seed = 7;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            // Red takes one of 6 levels from the random stream, while green and blue follow x and
            // y modulo 6. The image therefore uses at most 6 × 6 × 6 = 216 colours, within the 256
            // a GIF palette holds, so an exact round trip is possible.
            const int v = (seed >> 16) % 6;
            image.setPixel(x, y, qRgb(v * 51, (x % 6) * 51, (y % 6) * 51));
        }
    QImage back;
    ASSERT_TRUE(back.loadFromData(GifWriter::encode(image), "GIF"));
    ASSERT_EQ(back.size(), image.size());
    int different = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            different += back.pixel(x, y) != image.pixel(x, y);
    // Every pixel must come back unchanged.
    EXPECT_EQ(different, 0);
}

TEST(ExportFilters, UnwritableTargetIsAClearError) {
    const PreparedReport report = listing(3);
    // Only indices 0 to 7 are tried, because the metafile filters at 8 and 9 refuse every target,
    // as the previous test shows.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        try {
            // The folder does not exist, so the file cannot be created.
            ExportFilters::create(i)->exportReport(report, "/nonexistent/folder/x.out");
            ADD_FAILURE() << "no error";
        } catch (const ReportError &e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
}
