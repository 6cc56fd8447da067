/*
 * Converts ReportTemplate to and from indented UTF-8 JSON. Saving writes every field of the
 * template, its page and printer settings, its bands and their controls. Enums are written as
 * names from the EnumNames tables and colours as #AARRGGBB text. Loading parses the bytes and
 * walks the tree with one ObjectReader per JSON object, checking each key's type and range and
 * refusing leftovers. Cross checks follow: format tag, version, paper name, margins, group fields
 * and footers naming headers. Every refusal is a ReportError naming the path of the fault, such as
 * bands[2].controls[0].font.size.
 */
#include "platform/report/TemplateFormat.h"

#include "platform/report/ReportError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cmath>

namespace report {
namespace {

const char *const formatTag = "maz-report-template";

// Each list is indexed by the enum's numeric value, so its order must match the enum declaration.
// Reading maps a name back through indexOf, so reordering a list silently changes what stored
// files mean. Names are matched case-sensitively and written as they stand.
template <typename E> struct EnumNames;
template <> struct EnumNames<BandKind> {
    static QStringList names() {
        return {"title",  "pageHeader",  "columnHeader", "groupHeader",
                "detail", "groupFooter", "summary",      "pageFooter"};
    }
};
template <> struct EnumNames<ControlKind> {
    static QStringList names() {
        return {"label", "dataField", "sum",     "count",   "systemData",
                "line",  "frame",     "picture", "barcode", "richText"};
    }
};
template <> struct EnumNames<SystemData> {
    static QStringList names() {
        return {"date", "time", "dateTime", "pageNumber", "pageCount", "pageNumberOfCount", "reportTitle"};
    }
};
template <> struct EnumNames<HAlign> {
    static QStringList names() { return {"left", "center", "right"}; }
};
template <> struct EnumNames<LineDirection> {
    static QStringList names() { return {"horizontal", "vertical", "diagonalDown", "diagonalUp"}; }
};
template <> struct EnumNames<PaperBin> {
    static QStringList names() {
        return {"First", "Upper",   "Lower",       "Middle",      "Manual",        "Envelope", "EnvManual",
                "Auto",  "Tractor", "SmallFormat", "LargeFormat", "LargeCapacity", "Cassette", "Last"};
    }
};

// Writes the name at the enum value's position in its EnumNames list.
template <typename E> QString enumName(E e) {
    return EnumNames<E>::names().at(static_cast<int>(e));
}

// An invalid colour, such as a transparent background, is written as an empty string, which
// color() reads back as an invalid QColor. Valid colours keep their alpha: opaque black is
// "#ff000000".
QString colorText(const QColor &c) {
    return c.isValid() ? c.name(QColor::HexArgb) : QString();
}

// ---- writing ------------------------------------------------------------------

QJsonObject writeControl(const ReportControl &c) {
    QJsonObject font{{"family", c.font.family},
                     {"size", c.font.pointSize},
                     {"bold", c.font.bold},
                     {"italic", c.font.italic},
                     {"underline", c.font.underline}};
    QJsonObject frame{{"left", c.frame.left},
                      {"top", c.frame.top},
                      {"right", c.frame.right},
                      {"bottom", c.frame.bottom},
                      {"width", c.frame.width}};
    return QJsonObject{{"kind", enumName(c.kind)},
                       {"name", c.name},
                       {"x", c.rect.x()},
                       {"y", c.rect.y()},
                       {"width", c.rect.width()},
                       {"height", c.rect.height()},
                       {"text", c.text},
                       {"dataSet", c.dataSet},
                       {"field", c.field},
                       {"system", enumName(c.system)},
                       {"font", font},
                       {"color", colorText(c.color)},
                       {"background", colorText(c.background)},
                       {"align", enumName(c.align)},
                       {"wordWrap", c.wordWrap},
                       {"autoStretch", c.autoStretch},
                       {"frame", frame},
                       {"lineWidth", c.lineWidth},
                       {"line", enumName(c.line)},
                       {"pictureFile", c.pictureFile},
                       {"keepAspect", c.keepAspect},
                       {"symbology", c.symbology},
                       {"showCodeText", c.showCodeText},
                       {"decimals", c.decimals}};
}

// Controls keep their order inside the band's array.
QJsonObject writeBand(const ReportBand &b) {
    QJsonArray controls;
    for (const ReportControl &c : b.controls)
        controls.append(writeControl(c));
    return QJsonObject{{"kind", enumName(b.kind)},   {"name", b.name},
                       {"height", b.height},         {"autoStretch", b.autoStretch},
                       {"groupField", b.groupField}, {"group", b.group},
                       {"newPage", b.newPage},       {"controls", controls}};
}

// ---- reading ------------------------------------------------------------------

// Reads one JSON object, checking each key's type and range and refusing keys it does
// not know, so a damaged or foreign file is refused with the place of the fault.
class ObjectReader {
public:
    // A value that is not an object fails at once with this reader's path. A JSON array at the
    // root therefore fails as "plantilla".
    ObjectReader(const QJsonValue &value, QString path) : path_(std::move(path)) {
        if (!value.isObject())
            fail(QStringLiteral("se esperaba un objeto"));
        object_ = value.toObject();
    }

    // An absent key gives the fallback. A present key must be a string of at most 1,000,000
    // characters.
    QString string(const char *key, const QString &fallback = {}) {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isString())
            fail(key, QStringLiteral("se esperaba un texto"));
        if (v.toString().size() > 1000000)
            fail(key, QStringLiteral("texto demasiado largo"));
        return v.toString();
    }
    // Absent gives the fallback without a range check. Otherwise the value must be a finite number
    // within low to high, both bounds inclusive.
    double number(const char *key, double fallback, double low, double high) {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble() || !std::isfinite(v.toDouble()))
            fail(key, QStringLiteral("se esperaba un número"));
        const double d = v.toDouble();
        if (d < low || d > high)
            fail(key,
                 QStringLiteral("el valor %1 está fuera del intervalo %2 a %3").arg(d).arg(low).arg(high));
        return d;
    }
    // The range is checked first through number, then any fraction is refused. So 3.0 is read as
    // 3, while 2.5 is refused.
    int integer(const char *key, int fallback, int low, int high) {
        const double d = number(key, fallback, low, high);
        if (d != std::floor(d))
            fail(key, QStringLiteral("se esperaba un número entero"));
        return static_cast<int>(d);
    }
    bool boolean(const char *key, bool fallback) {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(key, QStringLiteral("se esperaba true o false"));
        return v.toBool();
    }
    // The string's position in the EnumNames list becomes the enum value. Values that are not
    // strings, and names not in the list, are refused with the text shown.
    template <typename E> E enumeration(const char *key, E fallback) {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return fallback;
        const int i = EnumNames<E>::names().indexOf(v.toString());
        if (!v.isString() || i < 0)
            fail(key, QStringLiteral("valor desconocido \"%1\"").arg(v.toString()));
        return static_cast<E>(i);
    }
    // An absent key falls back through the fallback's own text, so an invalid fallback stays
    // invalid. An empty string always means an invalid (transparent) colour. Any other text must
    // parse with QColor::fromString, e.g. "#ff0000".
    QColor color(const char *key, const QColor &fallback) {
        const QString s = string(key, colorText(fallback));
        if (s.isEmpty())
            return QColor();
        const QColor c = QColor::fromString(s);
        if (!c.isValid())
            fail(key, QStringLiteral("color no válido \"%1\"").arg(s));
        return c;
    }
    // Takes the nested value raw. The caller builds its own reader for it, with path(key) so
    // nested faults keep the full path.
    QJsonValue child(const char *key) { return take(key); }
    // The element limit is checked before any element is read. An absent key gives an empty list.
    QJsonArray array(const char *key, qsizetype maximum) {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return {};
        if (!v.isArray())
            fail(key, QStringLiteral("se esperaba una lista"));
        if (v.toArray().size() > maximum)
            fail(key, QStringLiteral("más de %1 elementos").arg(maximum));
        return v.toArray();
    }
    QString path(const char *key) const { return path_ + QLatin1Char('.') + QLatin1String(key); }
    // Every key must have been read by now.
    void finish() {
        if (!object_.isEmpty())
            fail(QStringLiteral("clave desconocida \"%1\"").arg(object_.keys().constFirst()));
    }

    [[noreturn]] void fail(const QString &why) const {
        throw ReportError(QStringLiteral("Plantilla no válida (%1): %2").arg(path_, why));
    }
    [[noreturn]] void fail(const char *key, const QString &why) const {
        throw ReportError(QStringLiteral("Plantilla no válida (%1): %2").arg(path(key), why));
    }

private:
    // Removing the key is what lets finish detect unknown ones. A key read a second time comes
    // back undefined and yields the fallback.
    QJsonValue take(const char *key) {
        const QString k = QString::fromLatin1(key);
        const QJsonValue v = object_.value(k);
        object_.remove(k);
        return v;
    }

    QJsonObject object_;
    QString path_;
};

constexpr double maxLength = 5000; // mm: far beyond any sheet

// Absent keys keep the default ReportControl values. The font and frame booleans fall back to
// false, while the family, size and width keep their defaults.
ReportControl readControl(const QJsonValue &value, const QString &path) {
    ObjectReader r(value, path);
    ReportControl c;
    c.kind = r.enumeration("kind", c.kind);
    c.name = r.string("name");
    // Positions may be negative; widths and heights may not.
    const double x = r.number("x", 0, -maxLength, maxLength);
    const double y = r.number("y", 0, -maxLength, maxLength);
    const double w = r.number("width", c.rect.width(), 0, maxLength);
    const double h = r.number("height", c.rect.height(), 0, maxLength);
    c.rect = QRectF(x, y, w, h);
    c.text = r.string("text");
    c.dataSet = r.string("dataSet");
    c.field = r.string("field");
    c.system = r.enumeration("system", c.system);
    if (const QJsonValue f = r.child("font"); !f.isUndefined()) {
        ObjectReader fr(f, r.path("font"));
        c.font.family = fr.string("family", c.font.family);
        c.font.pointSize = fr.number("size", c.font.pointSize, 1, 500);
        c.font.bold = fr.boolean("bold", false);
        c.font.italic = fr.boolean("italic", false);
        c.font.underline = fr.boolean("underline", false);
        fr.finish();
    }
    c.color = r.color("color", c.color);
    c.background = r.color("background", c.background);
    c.align = r.enumeration("align", c.align);
    c.wordWrap = r.boolean("wordWrap", c.wordWrap);
    c.autoStretch = r.boolean("autoStretch", c.autoStretch);
    if (const QJsonValue f = r.child("frame"); !f.isUndefined()) {
        ObjectReader fr(f, r.path("frame"));
        c.frame.left = fr.boolean("left", false);
        c.frame.top = fr.boolean("top", false);
        c.frame.right = fr.boolean("right", false);
        c.frame.bottom = fr.boolean("bottom", false);
        c.frame.width = fr.number("width", c.frame.width, 0, 20);
        fr.finish();
    }
    c.lineWidth = r.number("lineWidth", c.lineWidth, 0, 20);
    c.line = r.enumeration("line", c.line);
    c.pictureFile = r.string("pictureFile");
    c.keepAspect = r.boolean("keepAspect", c.keepAspect);
    c.symbology = r.integer("symbology", c.symbology, 0, 31);
    c.showCodeText = r.boolean("showCodeText", c.showCodeText);
    c.decimals = r.integer("decimals", c.decimals, 0, 10);
    // finish runs before the field check, so an unknown key is reported ahead of a missing field.
    r.finish();
    // DataField and Sum controls need a field name; the other kinds may leave it empty.
    const bool needsField = c.kind == ControlKind::DataField || c.kind == ControlKind::Sum;
    if (needsField && c.field.isEmpty())
        r.fail(QStringLiteral("el control \"%1\" no indica su campo").arg(c.name));
    return c;
}

// Controls get paths like "bands[0].controls[3]" so their faults point into this band.
ReportBand readBand(const QJsonValue &value, const QString &path) {
    ObjectReader r(value, path);
    ReportBand b;
    b.kind = r.enumeration("kind", b.kind);
    b.name = r.string("name");
    b.height = r.number("height", b.height, 0, maxLength);
    // A band's autoStretch and newPage fall back to false, the same as the ReportBand defaults.
    b.autoStretch = r.boolean("autoStretch", false);
    b.groupField = r.string("groupField");
    b.group = r.string("group");
    b.newPage = r.boolean("newPage", false);
    const QJsonArray controls = r.array("controls", 10000);
    for (qsizetype i = 0; i < controls.size(); ++i)
        b.controls.push_back(readControl(controls[i], QStringLiteral("%1.controls[%2]").arg(path).arg(i)));
    r.finish();
    // A group header with no groupField is refused.
    if (b.kind == BandKind::GroupHeader && b.groupField.isEmpty())
        r.fail(QStringLiteral("la banda de cabecera de grupo \"%1\" no indica su campo").arg(b.name));
    return b;
}

// The format tag is checked first, so foreign JSON is refused for its tag rather than a stray key.
// A missing version reads as 0 and is refused, since only 1 to currentVersion is accepted. The
// wide integer range keeps other values to the specific version message.
ReportTemplate readTemplate(const QJsonValue &root) {
    ObjectReader r(root, QStringLiteral("plantilla"));
    const QString tag = r.string("format");
    if (tag != QLatin1String(formatTag))
        r.fail(QStringLiteral("no es una plantilla de listado (formato \"%1\")").arg(tag));
    const int version = r.integer("version", 0, 0, 1000000);
    if (version < 1 || version > TemplateFormat::currentVersion)
        r.fail(QStringLiteral("versión %1 no admitida (se admite hasta la %2)")
                   .arg(version)
                   .arg(TemplateFormat::currentVersion));
    ReportTemplate t;
    t.title = r.string("title");
    t.mainDataSet = r.string("mainDataSet");
    t.printIfEmpty = r.boolean("printIfEmpty", true);
    // Without a "page" object the PageSetup defaults stay. The paper must be one of
    // PageSetup::paperNames().
    if (const QJsonValue p = r.child("page"); !p.isUndefined()) {
        ObjectReader pr(p, r.path("page"));
        t.page.paper = pr.string("paper", t.page.paper);
        if (!PageSetup::paperNames().contains(t.page.paper))
            pr.fail("paper", QStringLiteral("papel desconocido \"%1\"").arg(t.page.paper));
        t.page.landscape = pr.boolean("landscape", false);
        t.page.leftMargin = pr.number("leftMargin", t.page.leftMargin, 0, 500);
        t.page.topMargin = pr.number("topMargin", t.page.topMargin, 0, 500);
        t.page.rightMargin = pr.number("rightMargin", t.page.rightMargin, 0, 500);
        t.page.bottomMargin = pr.number("bottomMargin", t.page.bottomMargin, 0, 500);
        t.page.customWidth = pr.number("customWidth", t.page.customWidth, 10, maxLength);
        t.page.customHeight = pr.number("customHeight", t.page.customHeight, 10, maxLength);
        pr.finish();
        // sizeMm applies orientation, so the margin check uses the sheet as printed. On a sheet
        // 210 mm wide, left and right margins of 105 each sum to 210 and are refused.
        const QSizeF size = t.page.sizeMm();
        if (t.page.leftMargin + t.page.rightMargin >= size.width() ||
            t.page.topMargin + t.page.bottomMargin >= size.height())
            pr.fail(QStringLiteral("los márgenes no dejan sitio en la página"));
    }
    // The printer name and paper size are taken as given without lookup. Copies must be 1 to 999,
    // and a page bound of 0 keeps the range open.
    if (const QJsonValue p = r.child("printer"); !p.isUndefined()) {
        ObjectReader pr(p, r.path("printer"));
        t.printer.printerName = pr.string("name");
        t.printer.copies = pr.integer("copies", 1, 1, 999);
        t.printer.bin = pr.enumeration("bin", t.printer.bin);
        t.printer.paperSize = pr.string("paper");
        t.printer.duplex = pr.boolean("duplex", false);
        t.printer.firstPage = pr.integer("firstPage", 0, 0, 1000000);
        t.printer.lastPage = pr.integer("lastPage", 0, 0, 1000000);
        pr.finish();
    }
    // Bands are read in order with paths like "bands[4]", up to 1000 of them.
    const QJsonArray bands = r.array("bands", 1000);
    for (qsizetype i = 0; i < bands.size(); ++i)
        t.bands.push_back(readBand(bands[i], QStringLiteral("bands[%1]").arg(i)));
    r.finish();
    // Footers are checked only after all bands are read, so a group header may come before or
    // after its footer. The match is by name, and any group header with that name satisfies it.
    for (const ReportBand &b : t.bands) {
        if (b.kind != BandKind::GroupFooter)
            continue;
        const bool found = std::any_of(t.bands.begin(), t.bands.end(), [&](const ReportBand &h) {
            return h.kind == BandKind::GroupHeader && h.name == b.group;
        });
        if (!found)
            r.fail(QStringLiteral("el pie de grupo \"%1\" nombra un grupo que no existe (\"%2\")")
                       .arg(b.name, b.group));
    }
    return t;
}

} // namespace

// version is always currentVersion. Every key written here is one that readTemplate takes, so a
// saved template loads back without unknown-key failures.
QByteArray TemplateFormat::save(const ReportTemplate &t) {
    QJsonArray bands;
    for (const ReportBand &b : t.bands)
        bands.append(writeBand(b));
    const QJsonObject page{{"paper", t.page.paper},
                           {"landscape", t.page.landscape},
                           {"leftMargin", t.page.leftMargin},
                           {"topMargin", t.page.topMargin},
                           {"rightMargin", t.page.rightMargin},
                           {"bottomMargin", t.page.bottomMargin},
                           {"customWidth", t.page.customWidth},
                           {"customHeight", t.page.customHeight}};
    const QJsonObject printer{{"name", t.printer.printerName},  {"copies", t.printer.copies},
                              {"bin", enumName(t.printer.bin)}, {"paper", t.printer.paperSize},
                              {"duplex", t.printer.duplex},     {"firstPage", t.printer.firstPage},
                              {"lastPage", t.printer.lastPage}};
    const QJsonObject root{{"format", QString::fromLatin1(formatTag)},
                           {"version", currentVersion},
                           {"title", t.title},
                           {"mainDataSet", t.mainDataSet},
                           {"printIfEmpty", t.printIfEmpty},
                           {"page", page},
                           {"printer", printer},
                           {"bands", bands}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Empty bytes give a default ReportTemplate without parsing. The size limit is applied before
// parsing.
ReportTemplate TemplateFormat::load(const QByteArray &bytes) {
    if (bytes.isEmpty())
        return {};
    if (bytes.size() > maximumBytes)
        throw ReportError(QStringLiteral("Plantilla no válida: ocupa más de %1 bytes").arg(maximumBytes));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw ReportError(QStringLiteral("Plantilla no válida: no se puede leer (%1, posición %2)")
                              .arg(error.errorString())
                              .arg(error.offset));
    // Array documents are passed on rather than refused here. The root ObjectReader then reports
    // that an object was expected.
    return readTemplate(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
}

// Only ReportError is caught. report is assigned only after load returns, so on failure it keeps
// its previous contents.
bool TemplateFormat::tryLoad(const QByteArray &bytes, ReportTemplate &report, QString *reason) {
    try {
        report = load(bytes);
        return true;
    } catch (const ReportError &e) {
        if (reason)
            *reason = e.message();
        return false;
    }
}

// QSaveFile writes to a temporary file and replaces the target only on commit. A failed save
// therefore leaves any existing file as it was, and the failure is thrown as a ReportError.
void TemplateFormat::saveToFile(const ReportTemplate &report, const QString &fileName) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(
            QStringLiteral("No se puede crear el fichero \"%1\": %2").arg(fileName, file.errorString()));
    file.write(save(report));
    if (!file.commit())
        throw ReportError(
            QStringLiteral("No se puede grabar el fichero \"%1\": %2").arg(fileName, file.errorString()));
}

ReportTemplate TemplateFormat::loadFromFile(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("No se puede abrir el fichero \"%1\": %2").arg(fileName, file.errorString()));
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (file.size() > maximumBytes)
        throw ReportError(QStringLiteral("Plantilla no válida: \"%1\" es demasiado grande").arg(fileName));
    return load(file.readAll());
}

} // namespace report
