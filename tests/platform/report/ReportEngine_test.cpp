/*
 * Runs ReportEngine over fixture templates and in-memory row sources, then checks the prepared
 * pages. Most checks go through the plain text export, which separates pages with form feeds. The
 * prepare helper binds the sources and fixes the print time before preparing. The tests cover page
 * breaks with repeated headers and page sums, progress callbacks, group bands, extra datasets,
 * errors for unknown names, empty data, stretching bands and a listing's PDF.
 */
#include "QtTestApplication.h"
#include "ReportFixtures.h"
#include "platform/report/PdfExportFilter.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextExportFilter.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

QStringList pagesText(const PreparedReport &r) {
    // The text export puts a form feed between pages, so three pages split into three strings.
    return TextExportFilter::toText(r).split(QLatin1Char('\f'));
}

PreparedReport prepare(const ReportTemplate &t, std::vector<ReportDataSource *> sources) {
    ReportEngine engine(t);
    engine.setDataSources(QList<ReportDataSource *>(sources.begin(), sources.end()));
    // A fixed print time rather than the clock's, so the output does not depend on when the test
    // runs.
    engine.setPrintTime(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0)));
    return engine.prepare();
}

} // namespace

TEST(ReportEngine, ListingBreaksPagesWithHeadersFootersAndPageNumbers) {
    auto data = fixtures::articles(120);
    const PreparedReport r = prepare(fixtures::listing(), {data.get()});
    // 120 rows: 47 on the first page, 50 on the second and 23 on the third.
    ASSERT_EQ(r.pageCount(), 3);
    const QStringList pages = pagesText(r);
    ASSERT_EQ(pages.size(), 3);

    EXPECT_TRUE(pages[0].contains("Listado de artículos"));
    EXPECT_FALSE(pages[1].contains("Listado de artículos")) << "the title prints once";
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Página %1 de 3").arg(p + 1)));
        EXPECT_TRUE(pages[p].contains("Código")) << "column header on every page";
    }
    // 47 rows fit under the title on the first page, 50 on the next.
    EXPECT_TRUE(pages[0].contains("A0047"));
    EXPECT_FALSE(pages[0].contains("A0048"));
    EXPECT_TRUE(pages[1].contains("A0048"));
    EXPECT_TRUE(pages[1].contains("A0097"));
    EXPECT_TRUE(pages[2].contains("A0098"));
    // Page sums cover the rows of their page; the summary all of them.
    EXPECT_TRUE(pages[0].contains("Suma página: 1128,00")) << pages[0].toStdString(); // 1+...+47
    // 1 + … + 97 = 4753, and 4753 − 1128 = 3625.
    EXPECT_TRUE(pages[1].contains("Suma página: 3625,00"));                           // 48+...+97
    // 120 × 121 / 2 = 7260.
    EXPECT_TRUE(pages[2].contains("Total: 7260,00"));
    EXPECT_TRUE(pages[2].contains("Artículos: 120"));
    // The display text decides how numbers look (Spanish groups digits from five on).
    EXPECT_TRUE(pages[1].contains("Artículo 50") && pages[1].contains("50,00"));
}

TEST(ReportEngine, ProgressReportsEachPageAsItStarts) {
    auto data = fixtures::articles(120);
    ReportEngine engine(fixtures::listing());
    engine.setDataSources({data.get()});
    QList<int> pages;
    // The callback receives the 1-based number of each page as it starts.
    engine.setProgress([&](int page) { pages << page; });
    engine.prepare();
    EXPECT_EQ(pages, (QList<int>{1, 2, 3}));
}

TEST(ReportEngine, GroupFootersCarryTheirGroupsSumsAndLastRow) {
    ReportTemplate t = fixtures::listing();
    ReportBand header = fixtures::band(
        BandKind::GroupHeader, 6, {fixtures::label("Familia:", 0, 20), fixtures::field("FAMILIA", 25, 30)});
    header.name = "GFamilia";
    header.groupField = "FAMILIA";
    ReportBand footer = fixtures::band(BandKind::GroupFooter, 6,
                                       {fixtures::total(ControlKind::Sum, "CANTIDAD", "Suma familia: ", 0),
                                        fixtures::total(ControlKind::Count, "", "Filas: ", 70),
                                        fixtures::field("FAMILIA", 140, 30)});
    footer.group = "GFamilia";
    // The header goes in before the detail band, which moves from index 3 to 4, and the footer
    // right after it at 5, so each group wraps its own detail rows.
    t.bands.insert(t.bands.begin() + 3, header);
    t.bands.insert(t.bands.begin() + 5, footer);

    auto data = fixtures::articles(10, 4); // F1: 1-4, F2: 5-8, F3: 9-10
    const PreparedReport r = prepare(t, {data.get()});
    ASSERT_EQ(r.pageCount(), 1);
    const QString text = TextExportFilter::toText(r);
    const QStringList lines = text.split('\n');
    auto lineWith = [&](const QString &s) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(s))
                return i;
        return -1;
    };
    // Sums per family: 1+2+3+4 = 10, 5+6+7+8 = 26 and 9+10 = 19, which together make the 55 of the
    // summary.
    EXPECT_TRUE(text.contains("Suma familia: 10,00")) << text.toStdString();
    EXPECT_TRUE(text.contains("Suma familia: 26,00"));
    EXPECT_TRUE(text.contains("Suma familia: 19,00"));
    // The counts restart for each group: F1 and F2 have 4 rows each, and F3 has 2.
    EXPECT_EQ(text.count("Filas: 4"), 2);
    EXPECT_EQ(text.count("Filas: 2"), 1);
    EXPECT_TRUE(text.contains("Total: 55,00"));
    // Each footer follows its group's last row and shows that row's family.
    const int f1 = lineWith("Suma familia: 10,00");
    EXPECT_GT(f1, lineWith("A0004"));
    EXPECT_LT(f1, lineWith("A0005"));
    // The footer's field shows F1, from its group's last row, not F2 from the row that ended the
    // group.
    EXPECT_TRUE(lines[f1].contains("F1"));
    // The header for F2 prints before that group's first row.
    EXPECT_LT(lineWith("Familia: F2"), lineWith("A0005"));
}

TEST(ReportEngine, OtherDatasetsPrintTheirCurrentRow) {
    ReportTemplate t = fixtures::listing();
    // This control takes its field from qEmpresas rather than from the main dataset.
    t.bands[1].controls.push_back(fixtures::field("NOMBRE", 80, 60, HAlign::Left, "qEmpresas"));
    auto data = fixtures::articles(3);
    MemoryReportSource empresas("qEmpresas", {"NOMBRE"});
    empresas.addRow({"Zembrios S.L."});
    // The engine prints this source's current row, so the source is moved to its only row first.
    empresas.first();
    // The extra source comes first in the list, yet the detail rows still come from the articles.
    const QString text = TextExportFilter::toText(prepare(t, {&empresas, data.get()}));
    EXPECT_TRUE(text.contains("Zembrios S.L."));
    EXPECT_TRUE(text.contains("A0003"));
}

TEST(ReportEngine, MissingDatasetsAndFieldsAreClearErrors) {
    auto data = fixtures::articles(3);
    struct Case {
        std::function<void(ReportTemplate &)> change;
        const char *reasonPart;
    };
    // Each case breaks one name: the main dataset, a field of the main dataset, or a control's
    // dataset. The error must name whatever is missing.
    const Case cases[] = {
        {[](ReportTemplate &t) { t.mainDataSet = "qNoExiste"; }, "qNoExiste"},
        {[](ReportTemplate &t) { t.bands[3].controls.push_back(fixtures::field("PRECIO", 0, 10)); },
         "PRECIO"},
        {[](ReportTemplate &t) {
             t.bands[3].controls.push_back(fixtures::field("X", 0, 10, HAlign::Left, "qOtro"));
         },
         "qOtro"},
    };
    for (const Case &c : cases) {
        ReportTemplate t = fixtures::listing();
        c.change(t);
        try {
            prepare(t, {data.get()});
            ADD_FAILURE() << c.reasonPart;
        } catch (const ReportError &e) {
            EXPECT_TRUE(e.message().contains(c.reasonPart)) << e.message().toStdString();
        }
    }
}

TEST(ReportEngine, EmptyDatasetPrintsOnlyWhenAskedTo) {
    auto none = fixtures::articles(0);
    ReportTemplate t = fixtures::listing();
    PreparedReport r = prepare(t, {none.get()});
    // With printIfEmpty left at its default, the listing still prints one page, with the count at
    // 0.
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_TRUE(TextExportFilter::toText(r).contains("Artículos: 0"));
    t.printIfEmpty = false;
    EXPECT_EQ(prepare(t, {none.get()}).pageCount(), 0);
    EXPECT_EQ(prepare(ReportTemplate{}, {}).pageCount(), 0) << "an empty template prepares no pages";
}

TEST(ReportEngine, AutoStretchGrowsTheBandForWrappedText) {
    ReportTemplate t = fixtures::listing();
    ReportBand &detail = t.bands[3];
    // The detail band and the name column both stretch, and the column is narrowed to 25 so the
    // long name wraps over several lines.
    detail.autoStretch = true;
    detail.controls[1].wordWrap = true;
    detail.controls[1].autoStretch = true;
    detail.controls[1].rect.setWidth(25);
    auto data =
        std::make_unique<MemoryReportSource>("qArticulos", QStringList{"CODIGO", "NOMBRE", "CANTIDAD"});
    data->addRow(
        {"L1", "Un nombre de artículo muy largo que ocupa varias líneas en su columna estrecha", 1.0});
    data->addRow({"L2", "Corto", 2.0});
    const PreparedReport r = prepare(t, {data.get()});
    const PageItem *longName = nullptr, *next = nullptr;
    for (const PageItem &it : r.pages[0].items) {
        if (it.text.startsWith("Un nombre"))
            longName = &it;
        if (it.text == "L2")
            next = &it;
    }
    ASSERT_TRUE(longName && next);
    // The stretched item must be taller than 10.
    EXPECT_GT(longName->rect.height(), 10.0);
    // 0.01 allows for rounding of the positions.
    EXPECT_GE(next->rect.top(), longName->rect.bottom() - 0.01) << "the next row starts below the grown band";
}

TEST(ReportEngine, PdfOfAListingHoldsItsPagesAndTexts) {
    // QProcess::execute returns a negative value when the program cannot be started, so the test
    // is skipped when the tool is missing.
    if (QProcess::execute("pdftotext", {"-v"}) < 0)
        GTEST_SKIP() << "pdftotext is not installed";
    auto data = fixtures::articles(120);
    const PreparedReport r = prepare(fixtures::listing(), {data.get()});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("listado.pdf");
    PdfExportFilter().exportReport(r, pdf);
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished());
    EXPECT_TRUE(
        QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+3\\b")));
    QProcess text;
    // -layout keeps each page's arrangement, and pdftotext ends each page with a form feed, hence
    // the split.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split('\f');
    // At least 3, because the text after the last form feed may add an empty piece.
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("Listado de artículos"));
    EXPECT_TRUE(pages[0].contains("A0047"));
    EXPECT_TRUE(pages[1].contains("A0048"));
    EXPECT_TRUE(pages[2].contains("Total: 7260,00"));
    EXPECT_TRUE(pages[2].contains("Página 3 de 3"));
}
