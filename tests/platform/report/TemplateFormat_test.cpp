/*
 * Checks TemplateFormat, which turns a ReportTemplate into bytes and back and also reads and
 * writes files. A template using every band and control kind must round-trip unchanged and save to
 * identical bytes again. Empty bytes load as an empty report. Each sort of malformed or
 * out-of-range input is refused with a Spanish reason by tryLoad and with a ReportError by load. A
 * group footer must name an existing group, and a missing file's error names its path.
 */
#include "QtTestApplication.h"
#include "ReportFixtures.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplateFormat.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

// One band of each kind and one control of each kind, with non-default settings.
ReportTemplate everything() {
    // Starting from the listing, every page and printer setting gets a non-default value, so a
    // field dropped by save or load would show up as a difference.
    ReportTemplate t = fixtures::listing();
    t.page.paper = "Letter";
    t.page.landscape = true;
    t.page.leftMargin = 12.5;
    t.printer.printerName = "Oficina";
    t.printer.copies = 3;
    t.printer.bin = PaperBin::Lower;
    t.printer.duplex = true;
    t.printIfEmpty = false;
    ReportBand header = fixtures::band(BandKind::GroupHeader, 7, {fixtures::field("FAMILIA", 0, 40)});
    header.name = "GrupoFamilia";
    header.groupField = "FAMILIA";
    header.newPage = true;
    ReportBand footer = fixtures::band(BandKind::GroupFooter, 7);
    footer.group = "GrupoFamilia";
    footer.autoStretch = true;
    // Each control kind gets every property set, even ones its kind does not draw. The round trip
    // must therefore keep all properties whatever the kind. Names and x positions come from the
    // kind's value, so the controls differ from one another.
    for (ControlKind kind : {ControlKind::Label, ControlKind::DataField, ControlKind::Sum, ControlKind::Count,
                             ControlKind::SystemData, ControlKind::Line, ControlKind::Frame,
                             ControlKind::Picture, ControlKind::Barcode, ControlKind::RichText}) {
        ReportControl c;
        c.kind = kind;
        c.name = "c" + QString::number(int(kind));
        c.rect = QRectF(int(kind) * 3.25, 1.5, 20, 4);
        c.field = "CANTIDAD";
        c.dataSet = "qEmpresas";
        c.text = kind == ControlKind::RichText ? "<b>negrita</b> y \"comillas\" ñ" : "Texto ñ";
        c.system = SystemData::Time;
        c.font = {"DejaVu Serif", 9.5, true, true, true};
        c.color = QColor(10, 20, 30);
        c.background = QColor(200, 210, 220, 128);
        c.align = HAlign::Center;
        c.wordWrap = true;
        c.autoStretch = true;
        c.frame = {true, false, true, false, 0.5};
        c.lineWidth = 0.7;
        c.line = LineDirection::DiagonalUp;
        c.pictureFile = "/tmp/logo.png";
        c.keepAspect = false;
        c.symbology = 27;
        c.showCodeText = false;
        c.decimals = 3;
        footer.controls.push_back(c);
    }
    // The listing's bands are Title, PageHeader, ColumnHeader, Detail, PageFooter, Summary.
    // Inserting at 3 and then at 5 puts the group header just before Detail and the group footer
    // just after it.
    t.bands.insert(t.bands.begin() + 3, header);
    t.bands.insert(t.bands.begin() + 5, footer);
    return t;
}

} // namespace

TEST(TemplateFormat, EveryBandAndControlKindRoundTripsThroughBytesAndFile) {
    const ReportTemplate original = everything();
    const QByteArray bytes = TemplateFormat::save(original);
    const ReportTemplate loaded = TemplateFormat::load(bytes);
    EXPECT_TRUE(loaded == original);
    // Saving what was loaded yields the same bytes, so save's output depends only on the
    // template's contents.
    EXPECT_EQ(TemplateFormat::save(loaded), bytes);

    QTemporaryDir dir;
    const QString file = dir.filePath("cListadoEstanterias.qr2");
    TemplateFormat::saveToFile(original, file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_TRUE(TemplateFormat::loadFromFile(file) == original);
}

// An empty byte array is accepted as a template with no bands, and tryLoad leaves the reason
// untouched because nothing failed.
TEST(TemplateFormat, EmptyBytesAreAnEmptyReportThatCountsAsLoaded) {
    ReportTemplate t = fixtures::listing();
    QString reason = "unchanged";
    EXPECT_TRUE(TemplateFormat::tryLoad(QByteArray(), t, &reason));
    EXPECT_TRUE(t.bands.empty());
    EXPECT_EQ(reason, "unchanged");
}

TEST(TemplateFormat, InvalidBytesAreRefusedWithTheirReason) {
    const QByteArray good = TemplateFormat::save(fixtures::listing());
    // Edits the saved listing by text. The EXPECT first confirms save writes the snippet exactly
    // as spelled, and QByteArray::replace changes every occurrence of it.
    auto replaced = [&](const char *from, const char *to) {
        QByteArray b = good;
        EXPECT_TRUE(b.contains(from)) << from;
        return b.replace(from, to);
    };
    struct Case {
        QByteArray bytes;
        const char *reasonPart;
    };
    // The explicit size 10 keeps the leading zero byte; without it the array would end at that
    // byte and be empty.
    const Case cases[] = {
        {QByteArray("\x00\x01\x02garbage", 10), "no se puede leer"},
        {good.left(good.size() / 2), "no se puede leer"},
        {"[1,2,3]", "se esperaba un objeto"},
        {"{\"format\":\"otra-cosa\",\"version\":1}", "no es una plantilla"},
        {replaced("\"version\": 1", "\"version\": 99"), "versión 99"},
        {replaced("\"mainDataSet\"", "\"sql\": \"DELETE FROM LISTADOS\", \"mainDataSet\""),
         "clave desconocida \"sql\""},
        {replaced("\"kind\": \"detail\"", "\"kind\": \"script\""), "valor desconocido \"script\""},
        {replaced("\"height\": 5,", "\"height\": \"alto\","), "se esperaba un número"},
        {replaced("\"height\": 5,", "\"height\": -5,"), "fuera del intervalo"},
        {replaced("\"copies\": 1", "\"copies\": 1.5"), "entero"},
        {replaced("\"leftMargin\": 10", "\"leftMargin\": 200"), "márgenes"},
        {replaced("\"paper\": \"A4\"", "\"paper\": \"A0\""), "papel desconocido"},
        {replaced("\"color\": \"#ff000000\"", "\"color\": \"verde\""), "color no válido"},
        {replaced("\"field\": \"CODIGO\"", "\"field\": \"\""), "no indica su campo"},
    };
    // Every bad input must fail both ways: tryLoad returns false with a reason containing the
    // expected Spanish fragment, and load throws ReportError.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.left(60).toStdString());
        ReportTemplate t;
        QString reason;
        EXPECT_FALSE(TemplateFormat::tryLoad(c.bytes, t, &reason));
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reasonPart))) << reason.toStdString();
        EXPECT_THROW(TemplateFormat::load(c.bytes), ReportError);
    }
}

// save writes a footer whose group is unknown, but loading refuses it, and the reason names the
// missing group.
TEST(TemplateFormat, GroupFooterMustNameAnExistingGroup) {
    ReportTemplate t = fixtures::listing();
    ReportBand footer = fixtures::band(BandKind::GroupFooter, 5);
    footer.name = "Pie";
    footer.group = "NoExiste";
    t.bands.push_back(footer);
    QString reason;
    ReportTemplate loaded;
    EXPECT_FALSE(TemplateFormat::tryLoad(TemplateFormat::save(t), loaded, &reason));
    EXPECT_TRUE(reason.contains("NoExiste")) << reason.toStdString();
}

// The ReportError message for an unreadable file includes the path that was asked for.
TEST(TemplateFormat, MissingFileIsAClearError) {
    try {
        TemplateFormat::loadFromFile("/nonexistent/x.qr2");
        FAIL();
    } catch (const ReportError &e) {
        EXPECT_TRUE(e.message().contains("/nonexistent/x.qr2"));
    }
}
