/*
 * Builds the report template and the in-memory article data that the report tests share. label,
 * field and total each return a ReportControl at the top of its band (y 0, 5 mm high), and band
 * wraps a list of controls into a ReportBand of a given kind and height. listing() assembles those
 * into a six-band article listing bound to the dataset "qArticulos". articles() fills a
 * MemoryReportSource of that same name with the CODIGO, NOMBRE and CANTIDAD fields the listing
 * reads. A test prepares a report by giving both to a ReportEngine.
 */
#pragma once

// Small templates and datasets the report tests share.

#include "platform/report/MemoryReportSource.h"
#include "platform/report/ReportTemplate.h"

#include <QLocale>
#include <memory>

namespace fixtures {

using namespace report;

// Static caption control; the x position and width come from the caller in millimetres, and the
// height is always 5, matching the 5 mm detail band.
inline ReportControl label(const QString &text, double x, double w, HAlign align = HAlign::Left) {
    ReportControl c;
    c.kind = ControlKind::Label;
    c.text = text;
    c.rect = QRectF(x, 0, w, 5);
    c.align = align;
    return c;
}

// Data control bound to the column `name`; an empty dataSet leaves the control on whatever dataset
// the engine uses by default, and a non-empty one points it at another source.
inline ReportControl field(const QString &name, double x, double w, HAlign align = HAlign::Left,
                           const QString &dataSet = {}) {
    ReportControl c;
    c.kind = ControlKind::DataField;
    c.field = name;
    c.dataSet = dataSet;
    c.rect = QRectF(x, 0, w, 5);
    c.align = align;
    return c;
}

// Aggregate control of the given kind (Sum or Count here) over `name`, with `prefix` placed in
// text. Its width is fixed at 60 mm, so a Count at x 100 ends at 160, inside an A4 line with 10 mm
// margins.
inline ReportControl total(ControlKind kind, const QString &name, const QString &prefix, double x) {
    ReportControl c;
    c.kind = kind;
    c.field = name;
    c.text = prefix;
    c.rect = QRectF(x, 0, 60, 5);
    return c;
}

// The controls vector is moved into the band rather than copied, so a braced list given by the
// caller is consumed here.
inline ReportBand band(BandKind kind, double height, std::vector<ReportControl> controls = {}) {
    ReportBand b;
    b.kind = kind;
    b.height = height;
    b.controls = std::move(controls);
    return b;
}

// An article listing: title 12 mm, page header 10, column header 8, detail 5, page
// footer 8, summary 10 on A4 with 10 mm margins: 47 rows on the first page, 50 after.
inline ReportTemplate listing() {
    ReportTemplate t;
    t.title = "Listado de artículos";
    t.mainDataSet = "qArticulos";
    // Page number with count, prefixed by "Página ", right of the company label in the page
    // header.
    ReportControl pageOf;
    pageOf.kind = ControlKind::SystemData;
    pageOf.system = SystemData::PageNumberOfCount;
    pageOf.text = "Página ";
    pageOf.rect = QRectF(150, 0, 40, 5);
    // Report title drawn from t.title in a 14 pt bold font; its 8 mm height fits inside the 12 mm
    // title band.
    ReportControl title;
    title.kind = ControlKind::SystemData;
    title.system = SystemData::ReportTitle;
    title.rect = QRectF(0, 0, 120, 8);
    title.font.pointSize = 14;
    title.font.bold = true;
    t.bands.push_back(band(BandKind::Title, 12, {title}));
    t.bands.push_back(band(BandKind::PageHeader, 10, {label("Empresa Demo", 0, 80), pageOf}));
    t.bands.push_back(
        band(BandKind::ColumnHeader, 8,
             {label("Código", 0, 30), label("Nombre", 35, 90), label("Cantidad", 150, 40, HAlign::Right)}));
    t.bands.push_back(
        band(BandKind::Detail, 5,
             {field("CODIGO", 0, 30), field("NOMBRE", 35, 90), field("CANTIDAD", 150, 40, HAlign::Right)}));
    // The page footer sums CANTIDAD over the rows printed on that page, and the summary repeats
    // the sum over all rows and adds a row count.
    t.bands.push_back(
        band(BandKind::PageFooter, 8, {total(ControlKind::Sum, "CANTIDAD", "Suma página: ", 0)}));
    t.bands.push_back(band(BandKind::Summary, 10,
                           {total(ControlKind::Sum, "CANTIDAD", "Total: ", 0),
                            total(ControlKind::Count, "", "Artículos: ", 100)}));
    return t;
}

// Articles A0001 ... with quantity i (shown in the Spanish way with two decimals) and a
// family that changes every `perFamily` rows.
inline std::unique_ptr<MemoryReportSource> articles(int rows, int perFamily = 1000000) {
    // The column list includes FAMILIA for grouping tests and an empty FOTO column, neither of
    // which listing() prints.
    auto source = std::make_unique<MemoryReportSource>(
        "qArticulos", QStringList{"CODIGO", "NOMBRE", "FAMILIA", "CANTIDAD", "FOTO"});
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    for (int i = 1; i <= rows; ++i) {
        // Zero-padded four-digit code: i = 7 gives "A0007" and i = 123 gives "A0123".
        const QString code = QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0'));
        // Integer division groups rows: with perFamily 3, rows 1 to 3 get "F1" and row 4 gets
        // "F2". The default of 1000000 puts every realistic row in "F1".
        const QString family = QStringLiteral("F%1").arg((i - 1) / perFamily + 1);
        // The first list holds typed values (quantity as a double). The second holds the same row
        // as text, with the quantity formatted by the Spanish locale, so 3 becomes "3,00".
        source->addRow(
            {code, "Artículo " + QString::number(i), family, double(i), QByteArray()},
            {code, "Artículo " + QString::number(i), family, es.toString(double(i), 'f', 2), QString()});
    }
    return source;
}

} // namespace fixtures
