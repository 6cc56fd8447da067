/*
 * Turns a report template and its data sources into a PreparedReport of pages that hold positioned
 * items in millimetres. ReportEngine picks the main dataset and hands everything to a single-use
 * Preparer. Its run() first binds every control to a source and field. It then walks the main
 * dataset record by record, printing group footers and headers on key changes, the detail band and
 * accumulated sums and counts, and breaking pages when a band does not fit. Page-count texts are
 * patched in once the last page exists, and text heights come from Measurer on a fixed 600-dpi
 * image.
 */
#include "platform/report/ReportEngine.h"

#include "platform/barcode/BarcodeError.h"
#include "platform/barcode/BarcodeRenderer.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportError.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QTextDocument>

namespace report {
namespace {

// Reference resolution for measuring; every result is converted back to millimetres.
constexpr double measureDpi = 600.0;

// The resolved source and field of one control; a null source means the control reads no field.
struct Binding {
    ReportDataSource *source = nullptr;
    QString field;
};

// Running totals of one Sum or Count control, kept until its band's scope is reset.
struct Accumulator {
    double sum = 0;
    qint64 count = 0;
};

// Measures texts on a fixed high-resolution reference so the layout does not depend on
// the screen.
class Measurer {
public:
    Measurer() : reference_(1, 1, QImage::Format_RGB32) {
        // 600 dots per inch expressed per metre: 600 / 0.0254 ≈ 23622.
        reference_.setDotsPerMeterX(qRound(measureDpi / 0.0254));
        reference_.setDotsPerMeterY(qRound(measureDpi / 0.0254));
    }
    // Returns the height the text needs at the given width. An empty text is measured as one
    // space, so it still takes one line. Example: a 50 mm box is 50 / 25.4 × 600 ≈ 1181 pixels
    // wide, and a result of 118 pixels converts back to about 5 mm.
    double textHeightMm(const QString &text, const FontSpec &spec, double widthMm, bool wrap) {
        const QFontMetricsF fm(PageRenderer::qfont(spec), &reference_);
        const double widthPx = widthMm / 25.4 * measureDpi;
        const int flags = wrap ? Qt::TextWordWrap : 0;
        const QRectF r =
            fm.boundingRect(QRectF(0, 0, widthPx, 1e7), flags, text.isEmpty() ? QStringLiteral(" ") : text);
        return r.height() / measureDpi * 25.4;
    }
    // Lays the HTML out with no document margin at the same reference resolution and returns its
    // height in millimetres.
    double richHeightMm(const QString &html, const FontSpec &spec, double widthMm) {
        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(&reference_);
        doc.setDefaultFont(PageRenderer::qfont(spec));
        doc.setDocumentMargin(0);
        doc.setHtml(html);
        doc.setTextWidth(widthMm / 25.4 * measureDpi);
        return doc.size().height() / measureDpi * 25.4;
    }

private:
    QImage reference_;
};

// Holds references to the template, source list, warnings and progress callback, so it must not
// outlive the call that creates it.
class Preparer {
public:
    Preparer(const ReportTemplate &t, ReportDataSource *main, const QList<ReportDataSource *> &sources,
             const QDateTime &now, QStringList &warnings, const std::function<void(int)> &progress)
        : t_(t), main_(main), sources_(sources), now_(now), warnings_(warnings), progress_(progress),
          locale_(QLocale::Spanish, QLocale::Spain) {}

    PreparedReport run();

private:
    ReportDataSource *findSource(const QString &name) const;
    void bind();
    void startPage();
    void endPage();
    void printBand(int band, bool fromLastRow = false);
    void accumulate(bool detailScope);
    void resetScope(BandKind kind, int groupHeader);
    void keepLastRow();
    QString fieldText(int band, int control, bool fromLastRow) const;
    QString controlText(int band, int control, bool fromLastRow);
    void addControl(std::vector<PageItem> &items, int band, int control, bool fromLastRow, double &bottom);

    const ReportTemplate &t_;
    ReportDataSource *main_;
    const QList<ReportDataSource *> &sources_;
    QDateTime now_;
    QStringList &warnings_;
    const std::function<void(int)> &progress_;
    QLocale locale_;
    Measurer measurer_;

    // One Binding per control, indexed like the bands and their controls.
    std::vector<std::vector<Binding>> bindings_;
    QHash<qint64, Accumulator> accumulators_; // key: band << 32 | control
    // Keyed by upper-case field name.
    QHash<QString, QString> lastRow_;         // main dataset texts of the last printed record
    // Main dataset fields used by group footers, the summary or the page footer, which print after
    // the cursor has moved on.
    QStringList footerFields_;
    // Pictures loaded from files, keyed by path, including failed loads.
    QHash<QString, QImage> fileImages_;

    // Band index for each single kind, -1 when absent; with several bands of one kind the last one
    // wins.
    int pageHeader_ = -1, pageFooter_ = -1, title_ = -1, columnHeader_ = -1, detail_ = -1, summary_ = -1;
    std::vector<int> groupHeaders_;
    std::vector<int> groupFooters_; // per group header, -1 without footer

    PreparedReport out_;
    PreparedPage *page_ = nullptr;
    double y_ = 0;
    double bodyTop_ = 0; // where the first band after the page's headers starts
    double limit_ = 0;   // lowest point bands may reach (above the page footer)
    // A page-count text waiting for the total: its page index, its item index within that page,
    // the control's prefix text, and whether it shows page of total.
    struct PageCountSlot {
        int page;
        size_t item;
        QString prefix;
        bool withNumber;
    };
    std::vector<PageCountSlot> pageCountSlots_;
};

// Packs band and control into one key; e.g. band 2, control 3 gives 2 × 2^32 + 3 = 8589934595.
qint64 accKey(int band, int control) {
    return (static_cast<qint64>(band) << 32) | static_cast<quint32>(control);
}

// Compares names case-insensitively and searches the listed sources before the main one.
ReportDataSource *Preparer::findSource(const QString &name) const {
    for (ReportDataSource *s : sources_)
        if (s && s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    if (main_ && main_->name().compare(name, Qt::CaseInsensitive) == 0)
        return main_;
    return nullptr;
}

// Resolves every control once before printing. It throws ReportError when a group header lacks a
// main dataset or its field, and when a field-reading control names a dataset or field that is not
// there. Controls without a field still get an empty Binding so the indices line up.
void Preparer::bind() {
    bindings_.resize(t_.bands.size());
    for (size_t b = 0; b < t_.bands.size(); ++b) {
        const ReportBand &band = t_.bands[b];
        switch (band.kind) {
        case BandKind::PageHeader:
            pageHeader_ = static_cast<int>(b);
            break;
        case BandKind::PageFooter:
            pageFooter_ = static_cast<int>(b);
            break;
        case BandKind::Title:
            title_ = static_cast<int>(b);
            break;
        case BandKind::ColumnHeader:
            columnHeader_ = static_cast<int>(b);
            break;
        case BandKind::Detail:
            detail_ = static_cast<int>(b);
            break;
        case BandKind::Summary:
            summary_ = static_cast<int>(b);
            break;
        case BandKind::GroupHeader:
            if (!main_)
                throw ReportError(
                    QStringLiteral("La banda de grupo \"%1\" necesita un conjunto de datos principal")
                        .arg(band.name));
            if (!main_->hasField(band.groupField))
                throw ReportError(QStringLiteral("El campo \"%1\" del grupo \"%2\" no existe en \"%3\"")
                                      .arg(band.groupField, band.name, main_->name()));
            groupHeaders_.push_back(static_cast<int>(b));
            break;
        case BandKind::GroupFooter:
            break;
        }
        const bool footer = band.kind == BandKind::GroupFooter || band.kind == BandKind::Summary ||
                            band.kind == BandKind::PageFooter;
        for (const ReportControl &c : band.controls) {
            Binding binding;
            // Label, Line, Frame and SystemData never read a field, even if one is stored.
            const bool usesField =
                !c.field.isEmpty() && (c.kind == ControlKind::DataField || c.kind == ControlKind::Sum ||
                                       c.kind == ControlKind::Count || c.kind == ControlKind::Picture ||
                                       c.kind == ControlKind::Barcode || c.kind == ControlKind::RichText);
            if (usesField) {
                // An empty dataset name means the main dataset.
                binding.source = c.dataSet.isEmpty() ? main_ : findSource(c.dataSet);
                if (!binding.source)
                    throw ReportError(
                        c.dataSet.isEmpty()
                            ? QStringLiteral("El control \"%1\" usa el campo \"%2\" y el listado no "
                                             "tiene conjunto de datos principal")
                                  .arg(c.name, c.field)
                            : QStringLiteral("El conjunto de datos \"%1\" no está disponible")
                                  .arg(c.dataSet));
                if (!binding.source->hasField(c.field))
                    throw ReportError(QStringLiteral("El campo \"%1\" no existe en \"%2\"")
                                          .arg(c.field, binding.source->name()));
                binding.field = c.field;
                // Fields of footer-like bands that come from the main dataset are recorded once,
                // case-insensitively, for keepLastRow().
                if (footer && binding.source == main_ &&
                    !footerFields_.contains(c.field, Qt::CaseInsensitive))
                    footerFields_ << c.field;
            }
            bindings_[b].push_back(binding);
        }
    }
    // Pairs each group header with the last group footer whose group names it, or -1.
    for (int h : groupHeaders_) {
        int footer = -1;
        for (size_t b = 0; b < t_.bands.size(); ++b)
            if (t_.bands[b].kind == BandKind::GroupFooter && t_.bands[b].group == t_.bands[h].name)
                footer = static_cast<int>(b);
        groupFooters_.push_back(footer);
    }
}

// With fromLastRow, main dataset fields come from the last printed record rather than the one the
// cursor now points at. Other sources are read at their current position.
QString Preparer::fieldText(int band, int control, bool fromLastRow) const {
    const Binding &b = bindings_[band][control];
    if (!b.source)
        return {};
    if (fromLastRow && b.source == main_)
        return lastRow_.value(b.field.toUpper());
    return b.source->displayText(b.field);
}

QString Preparer::controlText(int band, int control, bool fromLastRow) {
    const ReportControl &c = t_.bands[band].controls[control];
    switch (c.kind) {
    case ControlKind::Label:
        return c.text;
    case ControlKind::DataField:
        return fieldText(band, control, fromLastRow);
    case ControlKind::RichText:
        return c.field.isEmpty() ? c.text : fieldText(band, control, fromLastRow);
    case ControlKind::Barcode:
        return c.field.isEmpty() ? c.text : fieldText(band, control, fromLastRow);
    case ControlKind::Sum: {
        const Accumulator a = accumulators_.value(accKey(band, control));
        // Adds the control's text as a prefix and formats with its decimal count in the Spanish
        // style, e.g. 12.5 with 2 decimals becomes 12,50.
        return c.text + locale_.toString(a.sum, 'f', c.decimals);
    }
    case ControlKind::Count: {
        const Accumulator a = accumulators_.value(accKey(band, control));
        return c.text + locale_.toString(a.count);
    }
    case ControlKind::SystemData:
        switch (c.system) {
        case SystemData::Date:
            return c.text + locale_.toString(now_.date(), QStringLiteral("dd/MM/yyyy"));
        case SystemData::Time:
            return c.text + locale_.toString(now_.time(), QStringLiteral("HH:mm:ss"));
        case SystemData::DateTime:
            return c.text + locale_.toString(now_, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        case SystemData::PageNumber:
            // The page being built is the last one in out_, so the page count so far is its
            // 1-based number.
            return c.text + QString::number(out_.pages.size());
        case SystemData::ReportTitle:
            return c.text + t_.title;
        case SystemData::PageCount:
        case SystemData::PageNumberOfCount:
            return c.text; // filled in once the last page is known
        }
        return {};
    case ControlKind::Line:
    case ControlKind::Frame:
    case ControlKind::Picture:
        return {};
    }
    return {};
}

// Converts one control into a PageItem in band coordinates and raises bottom to the item's lower
// edge. A picture without an image, or a barcode with empty text, adds no item.
void Preparer::addControl(std::vector<PageItem> &items, int band, int control, bool fromLastRow,
                          double &bottom) {
    const ReportControl &c = t_.bands[band].controls[control];
    PageItem it;
    it.rect = c.rect;
    it.font = c.font;
    it.color = c.color.rgba();
    it.background = c.background.isValid() ? c.background.rgba() : 0;
    it.align = c.align;
    it.wordWrap = c.wordWrap;
    it.borders = c.frame;
    it.penWidth = c.lineWidth;
    it.line = c.line;
    it.keepAspect = c.keepAspect;
    switch (c.kind) {
    case ControlKind::Line:
        it.kind = ItemKind::Line;
        break;
    case ControlKind::Frame:
        it.kind = ItemKind::Rect;
        break;
    case ControlKind::Picture: {
        it.kind = ItemKind::Image;
        if (!c.field.isEmpty()) {
            const Binding &b = bindings_[band][control];
            const QByteArray bytes = b.source->blob(b.field);
            if (!bytes.isEmpty() && !it.image.loadFromData(bytes))
                warnings_ << QStringLiteral("La imagen del campo \"%1\" no se puede leer").arg(c.field);
        } else if (!c.pictureFile.isEmpty()) {
            // Each file is read once per report. A failed read is cached as a null image, so its
            // warning is added only once.
            auto found = fileImages_.find(c.pictureFile);
            if (found == fileImages_.end()) {
                QImage image(c.pictureFile);
                if (image.isNull())
                    warnings_ << QStringLiteral("No se puede leer la imagen \"%1\"").arg(c.pictureFile);
                found = fileImages_.insert(c.pictureFile, image);
            }
            it.image = found.value();
        }
        if (it.image.isNull())
            return;
        break;
    }
    case ControlKind::Barcode: {
        const QString code = controlText(band, control, fromLastRow);
        if (code.isEmpty())
            return;
        // Barcode pixels at 300 per inch: a 30 mm wide box gives 30 / 25.4 × 300 ≈ 354 pixels, and
        // a size is never less than 1.
        const QSize px(qMax(1, qRound(c.rect.width() / 25.4 * 300)),
                       qMax(1, qRound(c.rect.height() / 25.4 * 300)));
        try {
            const auto symbology = barcode::symbologyFromValue(c.symbology);
            if (!symbology)
                throw barcode::BarcodeError("unknown symbology");
            it.kind = ItemKind::Image;
            it.keepAspect = false;
            it.image = barcode::BarcodeRenderer::render(*symbology, code, {px, c.showCodeText, true});
        } catch (const barcode::BarcodeError &e) {
            // The page shows why the code is missing.
            it.kind = ItemKind::Text;
            it.text = QString::fromStdString(e.what());
            it.color = qRgb(200, 0, 0);
            it.wordWrap = true;
            warnings_ << it.text;
        }
        break;
    }
    case ControlKind::RichText:
        it.kind = ItemKind::RichText;
        it.text = controlText(band, control, fromLastRow);
        // With autoStretch the box only grows: it takes the measured height when that is larger,
        // and otherwise keeps the designed height.
        if (c.autoStretch)
            it.rect.setHeight(qMax(c.rect.height(), measurer_.richHeightMm(it.text, c.font, c.rect.width())));
        break;
    default:
        it.kind = ItemKind::Text;
        it.text = controlText(band, control, fromLastRow);
        if (c.autoStretch)
            it.rect.setHeight(
                qMax(c.rect.height(), measurer_.textHeightMm(it.text, c.font, c.rect.width(), c.wordWrap)));
        if (c.kind == ControlKind::SystemData &&
            (c.system == SystemData::PageCount || c.system == SystemData::PageNumberOfCount))
            pageCountSlots_.push_back({static_cast<int>(out_.pages.size()) - 1, items.size(), c.text,
                                       c.system == SystemData::PageNumberOfCount});
        break;
    }
    bottom = qMax(bottom, it.rect.bottom());
    items.push_back(std::move(it));
}

// Lays out a band at y_, breaking the page first if the band would cross limit_, then moves y_
// down by the band's height. The page footer is pinned above the bottom margin instead and does
// not move y_. The height is the designed one, or with autoStretch the lowest control edge when
// that is larger.
void Preparer::printBand(int band, bool fromLastRow) {
    if (band < 0)
        return;
    const ReportBand &b = t_.bands[band];
    const bool isPageFooter = band == pageFooter_;
    std::vector<PageItem> items;
    items.reserve(b.controls.size());
    double bottom = 0;
    const size_t slotsBefore = pageCountSlots_.size();
    for (size_t c = 0; c < b.controls.size(); ++c)
        addControl(items, band, static_cast<int>(c), fromLastRow, bottom);
    const double height = b.autoStretch ? qMax(b.height, bottom) : b.height;

    // The y_ > bodyTop_ test stops a band taller than an empty page body from breaking pages
    // endlessly: it prints on the fresh page even if it overflows. The 1e-9 absorbs rounding.
    if (!isPageFooter && y_ + height > limit_ + 1e-9 && y_ > bodyTop_ + 1e-9) {
        // Does not fit: the band goes to a new page (page-count slots move with it).
        std::vector<PageCountSlot> moved(pageCountSlots_.begin() + static_cast<std::ptrdiff_t>(slotsBefore),
                                         pageCountSlots_.end());
        pageCountSlots_.resize(slotsBefore);
        endPage();
        startPage();
        for (PageCountSlot &s : moved) {
            s.page = static_cast<int>(out_.pages.size()) - 1;
            pageCountSlots_.push_back(s);
        }
    }
    // Example: a 297 mm page with a 10 mm bottom margin and a 15 mm footer puts the footer's top
    // at 272 mm.
    const double top = isPageFooter ? t_.page.sizeMm().height() - t_.page.bottomMargin - height : y_;
    const size_t base = page_->items.size();
    for (size_t i = slotsBefore; i < pageCountSlots_.size(); ++i)
        pageCountSlots_[i].item += base;
    for (PageItem &it : items) {
        it.rect.translate(t_.page.leftMargin, top);
        page_->items.push_back(std::move(it));
    }
    if (!isPageFooter)
        y_ += height;
    // After a group footer or page footer prints, its own Sum and Count totals start again from
    // zero.
    if (b.kind == BandKind::GroupFooter || b.kind == BandKind::PageFooter)
        resetScope(b.kind, band);
}

// Adds a page and prints its headers. limit_ reserves the page footer's designed height. bodyTop_
// is held at the page height while the headers print, so none of them can start a break, and is
// then set to where the body begins.
void Preparer::startPage() {
    out_.pages.emplace_back();
    page_ = &out_.pages.back();
    if (progress_)
        progress_(static_cast<int>(out_.pages.size()));
    const double pageHeight = t_.page.sizeMm().height();
    y_ = t_.page.topMargin;
    bodyTop_ = pageHeight; // nothing may break the page while its headers print
    limit_ = pageHeight - t_.page.bottomMargin - (pageFooter_ >= 0 ? t_.bands[pageFooter_].height : 0);
    printBand(pageHeader_);
    // The title prints only on the first page, between the page header and the column header.
    if (out_.pages.size() == 1)
        printBand(title_);
    printBand(columnHeader_);
    bodyTop_ = y_;
}

void Preparer::endPage() {
    // The footer reads main dataset fields from the last printed record.
    printBand(pageFooter_, true);
}

void Preparer::resetScope(BandKind kind, int band) {
    for (size_t c = 0; c < t_.bands[band].controls.size(); ++c)
        accumulators_.remove(accKey(band, static_cast<int>(c)));
    Q_UNUSED(kind);
}

// Adds the current main record to Sum and Count controls, those in detail bands when detailScope
// is true and those in every other band otherwise. A control without a field only counts records.
// With a field, null values are skipped entirely, and values that do not convert to a number are
// counted but not summed.
void Preparer::accumulate(bool detailScope) {
    for (size_t b = 0; b < t_.bands.size(); ++b) {
        if ((t_.bands[b].kind == BandKind::Detail) != detailScope)
            continue;
        const auto &controls = t_.bands[b].controls;
        for (size_t c = 0; c < controls.size(); ++c) {
            const ReportControl &ctl = controls[c];
            if (ctl.kind != ControlKind::Sum && ctl.kind != ControlKind::Count)
                continue;
            Accumulator &a = accumulators_[accKey(static_cast<int>(b), static_cast<int>(c))];
            const Binding &binding = bindings_[b][c];
            if (!binding.source) {
                ++a.count;
                continue;
            }
            const QVariant v = binding.source->value(binding.field);
            if (v.isNull())
                continue;
            ++a.count;
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (ok)
                a.sum += d;
        }
    }
}

// Called after a record prints and before next(), so footers printed later still see this record's
// values.
void Preparer::keepLastRow() {
    for (const QString &f : footerFields_)
        lastRow_.insert(f.toUpper(), main_->displayText(f));
}

PreparedReport Preparer::run() {
    bind();
    out_.title = t_.title;
    out_.pageSizeMm = t_.page.sizeMm();
    out_.printer = t_.printer;
    // A template without bands gives a report with no pages, and so does an empty main dataset
    // unless printIfEmpty is set.
    if (t_.bands.empty())
        return out_;

    if (main_)
        main_->first();
    if (main_ && main_->eof() && !t_.printIfEmpty)
        return out_;
    startPage();

    const size_t groups = groupHeaders_.size();
    std::vector<QVariant> keys(groups);
    bool firstRecord = true;
    // Prints group footers from the innermost group out to group from.
    auto printFooters = [&](size_t from) {
        for (size_t g = groups; g-- > from;)
            printBand(groupFooters_[g], true);
    };
    if (main_) {
        while (!main_->eof()) {
            // changed is the outermost group whose key differs from the previous record, or groups
            // when none differs; the first record counts as a change of every group. Example: with
            // groups Country then City, going from ES/Madrid to ES/Bilbao gives 1, so the City
            // footer and header print. Going to FR/Paris gives 0, so both footers print inner
            // first and both headers outer first.
            size_t changed = firstRecord ? 0 : groups;
            for (size_t g = 0; g < groups; ++g) {
                const QVariant key = main_->value(t_.bands[groupHeaders_[g]].groupField);
                if (!firstRecord && changed == groups && key != keys[g])
                    changed = g;
                keys[g] = key;
            }
            if (!firstRecord)
                printFooters(changed);
            for (size_t g = changed; g < groups; ++g) {
                const ReportBand &header = t_.bands[groupHeaders_[g]];
                // A header with newPage starts a fresh page unless this is the first record or
                // nothing has printed below the page headers yet.
                if (header.newPage && !firstRecord && y_ > bodyTop_ + 1e-9) {
                    endPage();
                    startPage();
                }
                printBand(groupHeaders_[g]);
            }
            // Detail totals include the current record when the detail prints. Totals in other
            // bands take it in afterwards, so a group footer printed at the next key change
            // already includes it.
            accumulate(true);
            printBand(detail_);
            accumulate(false);
            keepLastRow();
            firstRecord = false;
            main_->next();
        }
        if (!firstRecord)
            printFooters(0);
    } else {
        // Without a main dataset the detail band prints once.
        printBand(detail_);
    }
    // The summary sees the last record's fields, and the last page's footer then closes the
    // report.
    printBand(summary_, true);
    endPage();

    const QString total = QString::number(out_.pages.size());
    // With the total now known, each waiting slot gets its text, e.g. the prefix plus 3 de 7 on
    // the third of seven pages, or the prefix plus 7.
    for (const PageCountSlot &s : pageCountSlots_) {
        PageItem &it = out_.pages[s.page].items[s.item];
        it.text = s.prefix + (s.withNumber ? QStringLiteral("%1 de %2").arg(s.page + 1).arg(total) : total);
    }
    return std::move(out_);
}

} // namespace

ReportEngine::ReportEngine(ReportTemplate report) : template_(std::move(report)) {}

void ReportEngine::setDataSources(const QList<ReportDataSource *> &sources) {
    sources_ = sources;
}

// A null source lets prepare() fall back to the template's named main dataset.
void ReportEngine::setMainDataSet(ReportDataSource *source) {
    main_ = source;
    mainChosen_ = source != nullptr;
}

// Warnings are cleared on each run. Without an explicitly chosen main source, the template's
// mainDataSet is looked up case-insensitively among the sources, with the last match winning, and
// a missing one is an error. A valid printTime_ fixes the printed date and time; otherwise the
// current time is used.
PreparedReport ReportEngine::prepare() {
    warnings_.clear();
    ReportDataSource *main = main_;
    if (!mainChosen_ && !template_.mainDataSet.isEmpty()) {
        for (ReportDataSource *s : sources_)
            if (s && s->name().compare(template_.mainDataSet, Qt::CaseInsensitive) == 0)
                main = s;
        if (!main)
            throw ReportError(QStringLiteral("El conjunto de datos principal \"%1\" no está disponible")
                                  .arg(template_.mainDataSet));
    }
    Preparer preparer(template_, main, sources_,
                      printTime_.isValid() ? printTime_ : QDateTime::currentDateTime(), warnings_, progress_);
    return preparer.run();
}

} // namespace report
