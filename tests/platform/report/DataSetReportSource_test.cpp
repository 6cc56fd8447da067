/*
 * Builds an in-memory dataset of 60 articles and wraps it in a DataSetReportSource. It then runs
 * the listing template over that source and checks the exported text, which shows that field
 * handlers and raw values both reach the report.
 */
#include "QtTestApplication.h"
#include "ReportFixtures.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/report/DataSetReportSource.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/TextExportFilter.h"

#include <gtest/gtest.h>

using namespace report;

// A listing over the program's own dataset prints each field's display text.
TEST(DataSetReportSource, ListingPrintsTheFieldsDisplayTexts) {
    data::MemoryDataSet articulos;
    articulos.setName("qArticulos");
    articulos.addField("CODIGO", data::FieldType::String, 18);
    articulos.addField("NOMBRE", data::FieldType::String, 50);
    articulos.addField("CANTIDAD", data::FieldType::Float);
    // The handler writes the display text with three decimals in the default locale, which the
    // test environment sets to Spanish, and adds a unit. The report must therefore ask the field
    // for its text rather than format the value itself.
    articulos.fieldByName("CANTIDAD").OnGetText = [](data::Field &f, QString &text, bool) {
        text = QLocale().toString(f.asFloat(), 'f', 3) + " u.";
    };
    articulos.open();
    for (int i = 1; i <= 60; ++i) {
        articulos.append();
        articulos.fieldByName("CODIGO").setValue(QStringLiteral("C%1").arg(i));
        articulos.fieldByName("NOMBRE").setValue(QStringLiteral("Nombre %1").arg(i));
        articulos.fieldByName("CANTIDAD").setValue(i * 1.5);
        articulos.post();
    }
    articulos.first();
    DataSetReportSource source(articulos);
    EXPECT_EQ(source.name(), "qArticulos");

    ReportEngine engine(fixtures::listing());
    engine.setDataSources({&source});
    const PreparedReport r = engine.prepare();
    // 60 rows need two pages, since the engine tests show that only 47 rows fit on the first.
    ASSERT_EQ(r.pageCount(), 2);
    const QString text = TextExportFilter::toText(r);
    EXPECT_TRUE(text.contains("C60"));
    // Row 60 holds 60 × 1.5 = 90, which the handler shows as "90,000 u.".
    EXPECT_TRUE(text.contains("90,000 u.")) << "the field's own text handler decides";
    // 1.5 × (1 + … + 60) = 1.5 × 1830 = 2745.
    EXPECT_TRUE(text.contains("Total: 2745,00")) << "sums add the raw values";
    EXPECT_TRUE(text.contains("Artículos: 60"));
}
