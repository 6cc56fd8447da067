/*
 * Provides the modal designer dialog: a canvas that draws each band of the held template with its
 * controls, a tool bar of editing commands, and a side form showing the properties of the selected
 * band or control. Every edit goes through remember(), which snapshots the whole template for
 * undo. It then changes report_ and calls rebuild(), which redraws the scene from scratch and
 * reloads the form. The selection is kept as a band index and a control index rather than as scene
 * items, because every rebuild deletes and recreates those items. The loading_ flag stops the form
 * and the scene from writing back while they are being refilled.
 */
#include "platform/report/ReportDesignerWindow.h"

#include "platform/report/DesignerControlItem.h"
#include "platform/report/ExportSettingsDialog.h"
#include "platform/report/PageSetupDialog.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/TemplateFormat.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {
namespace {

// Millimetres in the template are multiplied by this to get scene pixels, the same factor
// DesignerControlItem uses.
constexpr double scale = DesignerControlItem::pixelsPerMm;
constexpr double bandGap = 16; // pixels above each band for its caption

// The order of these entries is the order of the Añadir banda menu; controlKinds below does the
// same for Añadir control.
const BandKind bandKinds[] = {BandKind::Title,       BandKind::PageHeader, BandKind::ColumnHeader,
                              BandKind::GroupHeader, BandKind::Detail,     BandKind::GroupFooter,
                              BandKind::Summary,     BandKind::PageFooter};
const ControlKind controlKinds[] = {ControlKind::Label,   ControlKind::DataField,  ControlKind::Sum,
                                    ControlKind::Count,   ControlKind::SystemData, ControlKind::Line,
                                    ControlKind::Frame,   ControlKind::Picture,    ControlKind::Barcode,
                                    ControlKind::RichText};

} // namespace

QString ReportDesignerWindow::bandCaption(BandKind kind) {
    switch (kind) {
    case BandKind::Title:
        return QStringLiteral("Título");
    case BandKind::PageHeader:
        return QStringLiteral("Cabecera de página");
    case BandKind::ColumnHeader:
        return QStringLiteral("Cabecera de columnas");
    case BandKind::GroupHeader:
        return QStringLiteral("Cabecera de grupo");
    case BandKind::Detail:
        return QStringLiteral("Detalle");
    case BandKind::GroupFooter:
        return QStringLiteral("Pie de grupo");
    case BandKind::Summary:
        return QStringLiteral("Resumen");
    case BandKind::PageFooter:
        return QStringLiteral("Pie de página");
    }
    // Reached only for a value outside the listed kinds, which yields an empty caption.
    return {};
}

QString ReportDesignerWindow::controlCaption(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label:
        return QStringLiteral("Etiqueta");
    case ControlKind::DataField:
        return QStringLiteral("Campo");
    case ControlKind::Sum:
        return QStringLiteral("Suma");
    case ControlKind::Count:
        return QStringLiteral("Cuenta");
    case ControlKind::SystemData:
        return QStringLiteral("Dato del sistema");
    case ControlKind::Line:
        return QStringLiteral("Línea");
    case ControlKind::Frame:
        return QStringLiteral("Marco");
    case ControlKind::Picture:
        return QStringLiteral("Imagen");
    case ControlKind::Barcode:
        return QStringLiteral("Código de barras");
    case ControlKind::RichText:
        return QStringLiteral("Texto enriquecido");
    }
    return {};
}

// The template is taken by value and edited as the window's own copy, so the caller sees edits
// only through reportTemplate(). The data source pointers are only read for field lists and
// preview; the window never deletes them.
ReportDesignerWindow::ReportDesignerWindow(ReportTemplate report, QList<ReportDataSource *> dataSets,
                                           QWidget *parent)
    : QDialog(parent), report_(std::move(report)), dataSets_(std::move(dataSets)) {
    setModal(true);
    setWindowTitle(QStringLiteral("Diseñador de informes"));
    resize(1100, 750);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    layout->addWidget(bar);
    auto *body = new QHBoxLayout;
    layout->addLayout(body, 1);
    scene_ = new QGraphicsScene(this);
    view_ = new QGraphicsView(scene_, this);
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->addWidget(view_, 1);
    auto *panel = new QWidget(this);
    panel->setFixedWidth(300);
    form_ = new QFormLayout(panel);
    body->addWidget(panel);
    // A single selected control item becomes the selection. With none or several selected, nothing
    // changes. The handler is skipped while loading_ is set, because scene_->clear() and
    // setSelected() in rebuild() fire this signal, and a select() there would start another
    // rebuild.
    connect(scene_, &QGraphicsScene::selectionChanged, this, [this] {
        if (loading_)
            return;
        const auto items = scene_->selectedItems();
        if (items.size() == 1)
            if (auto *item = dynamic_cast<DesignerControlItem *>(items.first()))
                select(item->band(), item->index());
    });
    // The form widgets must exist before rebuild(), because rebuild() ends in loadProperties(),
    // which fills them.
    buildToolbar(bar);
    buildProperties();
    rebuild();
}

// Without the disconnect, the selection lambda could run against members that are already being
// torn down.
ReportDesignerWindow::~ReportDesignerWindow() {
    // The scene outlives this part of the window and reports its items' removal.
    scene_->disconnect(this);
}

// Runs an action and turns any std::exception into a message, through showError when the host set
// it and otherwise through a warning box. Exceptions of other types are not caught here.
void ReportDesignerWindow::guarded(const std::function<void()> &body) {
    try {
        body();
    } catch (const std::exception &e) {
        if (showError)
            showError(QString::fromUtf8(e.what()));
        else
            QMessageBox::warning(this, QStringLiteral("Aviso"), QString::fromUtf8(e.what()));
    }
}

void ReportDesignerWindow::buildToolbar(QToolBar *bar) {
    // Makes a tool button that opens its menu on the first click instead of needing the arrow.
    auto menuButton = [&](const QString &caption, QMenu *menu) {
        auto *b = new QToolButton(bar);
        b->setText(caption);
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        bar->addWidget(b);
    };
    auto *bands = new QMenu(this);
    for (BandKind k : bandKinds)
        bands->addAction(bandCaption(k), this, [this, k] { guarded([&] { addBand(k); }); });
    menuButton(QStringLiteral("Añadir banda"), bands);
    auto *controls = new QMenu(this);
    for (ControlKind k : controlKinds)
        controls->addAction(controlCaption(k), this, [this, k] { guarded([&] { addControl(k); }); });
    menuButton(QStringLiteral("Añadir control"), controls);
    bar->addAction(QStringLiteral("Eliminar"), this, [this] { guarded([&] { removeSelection(); }); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("Deshacer"), this, [this] { guarded([&] { undo(); }); })
        ->setShortcut(QKeySequence::Undo);
    bar->addAction(QStringLiteral("Rehacer"), this, [this] { guarded([&] { redo(); }); })
        ->setShortcut(QKeySequence::Redo);
    bar->addSeparator();
    // The page dialog starts from the current setup, and only an accepted dialog becomes an
    // undoable change.
    bar->addAction(QStringLiteral("Configurar página"), this, [this] {
        guarded([&] {
            PageSetupDialog dialog(report_.page, this);
            if (dialog.exec() == QDialog::Accepted)
                setPageSetup(dialog.setup());
        });
    });
    bar->addAction(QStringLiteral("Vista previa"), this, [this] { guarded([&] { preview(); }); });
    // The export dialog runs on its own; nothing it returns is written into the template here.
    QAction *exportOptions = bar->addAction(QStringLiteral("Opciones de Exportación"), this, [this] {
        guarded([&] {
            ExportSettingsDialog dialog(this);
            dialog.exec();
        });
    });
    exportOptions->setToolTip(QStringLiteral("Exportar Informe"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Abrir..."), this, [this] {
        guarded([&] {
            const QString name = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir"), QString(),
                                                              QStringLiteral("Reports (*.QR2)"));
            // An empty name means the file dialog was cancelled.
            if (!name.isEmpty())
                loadFromFile(name);
        });
    });
    bar->addAction(QStringLiteral("Guardar como..."), this, [this] {
        guarded([&] {
            const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Guardar como"), QString(),
                                                              QStringLiteral("Reports (*.QR2)"));
            if (!name.isEmpty())
                saveToFile(name);
        });
    });
    // save() is not wrapped because it reports its own failure through guarded().
    bar->addAction(QStringLiteral("Guardar"), this, [this] { save(); });
    // Without a help callback the button does nothing.
    bar->addAction(QStringLiteral("Ayuda"), this, [this] {
        if (helpRequested)
            guarded(helpRequested);
    });
    bar->addAction(QStringLiteral("Cerrar"), this, &QDialog::reject);
}

void ReportDesignerWindow::buildProperties() {
    // Makes a one-decimal spin box whose callback runs apply, under guarded(), only for changes
    // the user made and not for values set by loadProperties().
    auto spin = [&](const QString &caption, double low, double high, auto apply) {
        auto *s = new QDoubleSpinBox(this);
        s->setRange(low, high);
        s->setDecimals(1);
        form_->addRow(caption, s);
        connect(s, &QDoubleSpinBox::valueChanged, this, [this, apply](double v) {
            if (!loading_)
                guarded([&] { apply(v); });
        });
        return s;
    };
    // Same pattern for a check box, with the caption on the box itself and an empty row label.
    auto check = [&](const QString &caption, auto apply) {
        auto *c = new QCheckBox(caption, this);
        form_->addRow(QString(), c);
        connect(c, &QCheckBox::toggled, this, [this, apply](bool v) {
            if (!loading_)
                guarded([&] { apply(v); });
        });
        return c;
    };
    kind_ = new QLabel(this);
    form_->addRow(QStringLiteral("Elemento"), kind_);
    bandHeight_ = spin(QStringLiteral("Alto de la banda"), 0, 2000,
                       [this](double v) { changeBand([v](ReportBand &b) { b.height = v; }); });
    groupField_ = new QComboBox(this);
    form_->addRow(QStringLiteral("Campo del grupo"), groupField_);
    // textActivated fires only on a user choice, so refilling the list in loadProperties() does
    // not write the group field back and needs no loading_ check.
    connect(groupField_, &QComboBox::textActivated, this, [this](const QString &f) {
        guarded([&] { changeBand([f](ReportBand &b) { b.groupField = f; }); });
    });
    bandStretch_ = check(QStringLiteral("La banda crece con su contenido"),
                         [this](bool v) { changeBand([v](ReportBand &b) { b.autoStretch = v; }); });
    text_ = new QLineEdit(this);
    form_->addRow(QStringLiteral("Texto"), text_);
    // setText() does not emit editingFinished, so refilling the form never writes the text back.
    // The text is read before the change runs.
    connect(text_, &QLineEdit::editingFinished, this, [this] {
        const QString t = text_->text();
        guarded([&] { changeControl([t](ReportControl &c) { c.text = t; }); });
    });
    dataSet_ = new QComboBox(this);
    form_->addRow(QStringLiteral("Conjunto de datos"), dataSet_);
    connect(dataSet_, &QComboBox::textActivated, this, [this](const QString &d) {
        guarded([&] {
            // Choosing the template's main dataset stores an empty name, which makes the control
            // follow whatever mainDataSet the template names. Any other choice stores that
            // dataset's name.
            changeControl(
                [this, d](ReportControl &c) { c.dataSet = d == report_.mainDataSet ? QString() : d; });
        });
    });
    field_ = new QComboBox(this);
    field_->setObjectName(QStringLiteral("Campo"));
    form_->addRow(QStringLiteral("Campo"), field_);
    connect(field_, &QComboBox::textActivated, this, [this](const QString &f) {
        guarded([&] { changeControl([f](ReportControl &c) { c.field = f; }); });
    });
    system_ = new QComboBox(this);
    // The index of each entry is cast straight to SystemData, so this list must keep that
    // enumeration's order.
    system_->addItems({"Fecha", "Hora", "Fecha y hora", "Número de página", "Número de páginas",
                       "Página de páginas", "Título del informe"});
    form_->addRow(QStringLiteral("Dato del sistema"), system_);
    connect(system_, &QComboBox::activated, this, [this](int i) {
        guarded([&] { changeControl([i](ReportControl &c) { c.system = static_cast<SystemData>(i); }); });
    });
    // Position and size are millimetres within the band; left and top may be negative, width and
    // height may not.
    x_ = spin(QStringLiteral("Izquierda"), -1000, 5000,
              [this](double v) { changeControl([v](ReportControl &c) { c.rect.moveLeft(v); }); });
    y_ = spin(QStringLiteral("Arriba"), -1000, 5000,
              [this](double v) { changeControl([v](ReportControl &c) { c.rect.moveTop(v); }); });
    w_ = spin(QStringLiteral("Ancho"), 0, 5000,
              [this](double v) { changeControl([v](ReportControl &c) { c.rect.setWidth(v); }); });
    h_ = spin(QStringLiteral("Alto"), 0, 5000,
              [this](double v) { changeControl([v](ReportControl &c) { c.rect.setHeight(v); }); });
    fontSize_ = spin(QStringLiteral("Tamaño de letra"), 1, 500,
                     [this](double v) { changeControl([v](ReportControl &c) { c.font.pointSize = v; }); });
    bold_ = check(QStringLiteral("Negrita"),
                  [this](bool v) { changeControl([v](ReportControl &c) { c.font.bold = v; }); });
    align_ = new QComboBox(this);
    // Cast by index to HAlign, so the order must match that enumeration.
    align_->addItems({"Izquierda", "Centro", "Derecha"});
    form_->addRow(QStringLiteral("Alineación"), align_);
    connect(align_, &QComboBox::activated, this, [this](int i) {
        guarded([&] { changeControl([i](ReportControl &c) { c.align = static_cast<HAlign>(i); }); });
    });
    wrap_ = check(QStringLiteral("Ajustar el texto"),
                  [this](bool v) { changeControl([v](ReportControl &c) { c.wordWrap = v; }); });
    stretch_ = check(QStringLiteral("Crecer con el texto"),
                     [this](bool v) { changeControl([v](ReportControl &c) { c.autoStretch = v; }); });
}

// Matches the dataset name case-insensitively, and an empty name stands for the template's main
// dataset. The first match wins and its field names come back sorted without regard to case. An
// unknown name gives an empty list.
QStringList ReportDesignerWindow::fieldsOf(const QString &dataSet) const {
    const QString name = dataSet.isEmpty() ? report_.mainDataSet : dataSet;
    for (ReportDataSource *s : dataSets_)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0) {
            QStringList fields = s->fieldNames();
            fields.sort(Qt::CaseInsensitive);
            return fields;
        }
    return {};
}

// Refills the side form from band_ and control_, treating out-of-range indices as no selection.
// loading_ is raised so that every setValue and setChecked here is ignored by the edit callbacks.
void ReportDesignerWindow::loadProperties() {
    loading_ = true;
    const bool hasBand = band_ >= 0 && band_ < static_cast<int>(report_.bands.size());
    const bool hasControl =
        hasBand && control_ >= 0 && control_ < static_cast<int>(report_.bands[band_].controls.size());
    for (QWidget *w : std::initializer_list<QWidget *>{bandHeight_, bandStretch_, groupField_})
        w->setEnabled(hasBand);
    for (QWidget *w : std::initializer_list<QWidget *>{text_, dataSet_, field_, system_, x_, y_, w_, h_,
                                                       fontSize_, bold_, align_, wrap_, stretch_})
        w->setEnabled(hasControl);
    // The combo lists are rebuilt on every call, so they follow the current datasets and the
    // selected control's dataset.
    dataSet_->clear();
    field_->clear();
    groupField_->clear();
    for (ReportDataSource *s : dataSets_)
        dataSet_->addItem(s->name());
    if (hasBand) {
        const ReportBand &b = report_.bands[band_];
        bandHeight_->setValue(b.height);
        bandStretch_->setChecked(b.autoStretch);
        groupField_->addItems(fieldsOf(QString()));
        groupField_->setCurrentText(b.groupField);
        // The group field is editable only on a group header, which overrides the enable set
        // above.
        groupField_->setEnabled(b.kind == BandKind::GroupHeader);
        kind_->setText(bandCaption(b.kind));
    } else {
        kind_->setText(QStringLiteral("Nada seleccionado"));
    }
    if (hasControl) {
        const ReportControl &c = report_.bands[band_].controls[control_];
        // With a control selected, the caption names both the control and its band, e.g. Campo en
        // Detalle.
        kind_->setText(controlCaption(c.kind) + QStringLiteral(" en ") +
                       bandCaption(report_.bands[band_].kind));
        text_->setText(c.text);
        dataSet_->setCurrentText(c.dataSet.isEmpty() ? report_.mainDataSet : c.dataSet);
        field_->addItems(fieldsOf(c.dataSet));
        field_->setCurrentText(c.field);
        system_->setCurrentIndex(static_cast<int>(c.system));
        x_->setValue(c.rect.x());
        y_->setValue(c.rect.y());
        w_->setValue(c.rect.width());
        h_->setValue(c.rect.height());
        fontSize_->setValue(c.font.pointSize);
        bold_->setChecked(c.font.bold);
        align_->setCurrentIndex(static_cast<int>(c.align));
        wrap_->setChecked(c.wordWrap);
        stretch_->setChecked(c.autoStretch);
    }
    loading_ = false;
}

// Redraws the whole canvas from report_, stacking bands downward. Each band gets a caption, then a
// rectangle as wide as the printable page, then its controls as children of that rectangle.
// Example: a 210 mm page with 10 mm left and right margins gives bands 190 × scale pixels wide.
// loading_ covers clear() and setSelected() so the selection handler ignores them.
void ReportDesignerWindow::rebuild() {
    loading_ = true;
    scene_->clear();
    const QSizeF page = report_.page.sizeMm();
    const double width = (page.width() - report_.page.leftMargin - report_.page.rightMargin) * scale;
    double y = 0;
    for (size_t b = 0; b < report_.bands.size(); ++b) {
        const ReportBand &band = report_.bands[b];
        QString caption = bandCaption(band.kind);
        // Group headers show their field in the caption, e.g. Cabecera de grupo (CLIENTE).
        if (band.kind == BandKind::GroupHeader)
            caption += QStringLiteral(" (%1)").arg(band.groupField);
        auto *label = scene_->addSimpleText(caption);
        label->setPos(0, y);
        y += bandGap;
        // A band of height 0 still gets a 2-pixel strip so it stays visible and clickable. The
        // selected band is outlined in blue.
        auto *area = scene_->addRect(0, 0, width, qMax(2.0, band.height * scale),
                                     QPen(static_cast<int>(b) == band_ ? Qt::blue : Qt::darkGray),
                                     QBrush(QColor(250, 250, 240)));
        area->setPos(0, y);
        for (size_t c = 0; c < band.controls.size(); ++c) {
            // The item stores its band and control indices, which stay valid only until the next
            // rebuild replaces every item.
            auto *item =
                new DesignerControlItem(band.controls[c], static_cast<int>(b), static_cast<int>(c), area);
            // The change is queued to the event loop, so rebuild(), which deletes this very item,
            // runs only after the item's own code has returned.
            item->geometryChanged = [this](int bi, int ci, const QRectF &mm) {
                QMetaObject::invokeMethod(
                    this, [this, bi, ci, mm] { guarded([&] { setControlGeometry(bi, ci, mm); }); },
                    Qt::QueuedConnection);
            };
            if (static_cast<int>(b) == band_ && static_cast<int>(c) == control_)
                item->setSelected(true);
        }
        // The next band starts below this one plus a 6-pixel gap, and its caption then adds
        // bandGap again.
        y += band.height * scale + 6;
    }
    scene_->setSceneRect(-10, -10, width + 20, y + 20);
    loading_ = false;
    // Called after loading_ is cleared, because loadProperties() raises and clears the flag
    // itself.
    loadProperties();
}

// Accepts any pair of indices; an out-of-range pair simply shows as nothing selected when the form
// reloads.
void ReportDesignerWindow::select(int band, int control) {
    band_ = band;
    control_ = control;
    rebuild();
}

// Snapshots the whole template before an edit. Any new edit discards the redo history.
void ReportDesignerWindow::remember() {
    undo_.push_back(report_);
    redo_.clear();
}

int ReportDesignerWindow::addBand(BandKind kind) {
    remember();
    ReportBand band;
    band.kind = kind;
    // New bands start 8 mm high.
    band.height = 8;
    if (kind == BandKind::GroupHeader) {
        // Group headers are named Grupo plus the band count including the new one, e.g. Grupo4
        // when three bands exist. They group on the first field of the main dataset, or on CAMPO
        // when it lists none.
        band.name = QStringLiteral("Grupo%1").arg(report_.bands.size() + 1);
        const QStringList fields = fieldsOf(QString());
        band.groupField = fields.isEmpty() ? QStringLiteral("CAMPO") : fields.first();
    }
    if (kind == BandKind::GroupFooter) {
        // A group footer attaches to the last group header in the list. Without one, the snapshot
        // taken by remember() is dropped and the add fails with a message, leaving the template as
        // it was.
        for (const ReportBand &b : report_.bands)
            if (b.kind == BandKind::GroupHeader)
                band.group = b.name;
        if (band.group.isEmpty()) {
            undo_.pop_back();
            throw std::runtime_error("Añada antes la cabecera del grupo");
        }
    }
    // Bands keep the order they print in.
    auto at = report_.bands.begin();
    // Bands are compared by BandKind's numeric value, and the new band goes after every band whose
    // value is not greater, so it follows bands of its own kind. Example: with kinds valued 0, 4
    // and 6, a kind valued 4 is inserted at index 2.
    while (at != report_.bands.end() && static_cast<int>(at->kind) <= static_cast<int>(kind))
        ++at;
    const int index = static_cast<int>(at - report_.bands.begin());
    report_.bands.insert(at, band);
    select(index, -1);
    return index;
}

int ReportDesignerWindow::addControl(ControlKind kind, int band) {
    // A band of -1 means the selected band. If that is out of range too, the last Detail band is
    // used, and if there is none, a Detail band is created.
    if (band < 0)
        band = band_;
    if (band < 0 || band >= static_cast<int>(report_.bands.size())) {
        band = -1;
        for (size_t b = 0; b < report_.bands.size(); ++b)
            if (report_.bands[b].kind == BandKind::Detail)
                band = static_cast<int>(b);
        // Creating the missing detail band is its own undo step, recorded before the control's.
        if (band < 0)
            band = addBand(BandKind::Detail);
    }
    remember();
    ReportControl c;
    c.kind = kind;
    // The name is the caption plus the control count after adding, e.g. the third label in a band
    // is Etiqueta3.
    c.name = controlCaption(kind) + QString::number(report_.bands[band].controls.size() + 1);
    // Lines start 60 mm long with zero height, and every other control starts as a 30 × 5 mm box.
    // Both are placed 2 mm from the left and 1 mm from the top.
    c.rect = QRectF(2, 1, kind == ControlKind::Line ? 60 : 30, kind == ControlKind::Line ? 0 : 5);
    if (kind == ControlKind::Label)
        c.text = controlCaption(kind);
    // Field and sum controls start on the first field of the main dataset, whichever band they are
    // in.
    if (kind == ControlKind::DataField || kind == ControlKind::Sum) {
        const QStringList fields = fieldsOf(QString());
        c.field = fields.isEmpty() ? QStringLiteral("CAMPO") : fields.first();
    }
    if (kind == ControlKind::Barcode)
        c.text = QStringLiteral("12345678");
    report_.bands[band].controls.push_back(c);
    const int index = static_cast<int>(report_.bands[band].controls.size()) - 1;
    select(band, index);
    return index;
}

// Removes the selected control if there is one, and otherwise the whole selected band with its
// controls. With no valid band, nothing is recorded.
void ReportDesignerWindow::removeSelection() {
    if (band_ < 0 || band_ >= static_cast<int>(report_.bands.size()))
        return;
    remember();
    auto &controls = report_.bands[band_].controls;
    if (control_ >= 0 && control_ < static_cast<int>(controls.size())) {
        controls.erase(controls.begin() + control_);
        select(band_, -1);
    } else {
        report_.bands.erase(report_.bands.begin() + band_);
        select(-1, -1);
    }
}

// Called from the queued canvas callback. It makes the dragged control the selection, then applies
// the new rectangle through changeControl(), so the move is undoable and is skipped when nothing
// changed.
void ReportDesignerWindow::setControlGeometry(int band, int control, const QRectF &mm) {
    band_ = band;
    control_ = control;
    changeControl([&](ReportControl &c) { c.rect = mm; });
}

// Edits a copy and compares it with the stored control. A no-op change, such as a spin box
// reporting the value it already had, therefore pushes no undo step and skips the rebuild.
void ReportDesignerWindow::changeControl(const std::function<void(ReportControl &)> &change) {
    if (band_ < 0 || band_ >= static_cast<int>(report_.bands.size()) || control_ < 0 ||
        control_ >= static_cast<int>(report_.bands[band_].controls.size()))
        return;
    ReportControl updated = report_.bands[band_].controls[control_];
    change(updated);
    if (updated == report_.bands[band_].controls[control_])
        return;
    remember();
    report_.bands[band_].controls[control_] = updated;
    rebuild();
}

// Same copy, compare and commit steps for the selected band.
void ReportDesignerWindow::changeBand(const std::function<void(ReportBand &)> &change) {
    if (band_ < 0 || band_ >= static_cast<int>(report_.bands.size()))
        return;
    ReportBand updated = report_.bands[band_];
    change(updated);
    if (updated == report_.bands[band_])
        return;
    remember();
    report_.bands[band_] = updated;
    rebuild();
}

void ReportDesignerWindow::setPageSetup(const PageSetup &setup) {
    remember();
    report_.page = setup;
    rebuild();
}

// Restores the top undo snapshot and keeps the current state for redo. The selection is cleared
// because its indices may not exist in the restored template.
void ReportDesignerWindow::undo() {
    if (undo_.empty())
        return;
    redo_.push_back(report_);
    report_ = undo_.back();
    undo_.pop_back();
    select(-1, -1);
}

// Mirror of undo(), moving the state between the two stacks the other way.
void ReportDesignerWindow::redo() {
    if (redo_.empty())
        return;
    undo_.push_back(report_);
    report_ = redo_.back();
    redo_.pop_back();
    select(-1, -1);
}

void ReportDesignerWindow::save() {
    // Only a design that loads again may be handed back.
    QString reason;
    ReportTemplate check;
    // Serialises the design and parses it back. On a parse failure, the reason is thrown inside
    // guarded() so it reaches the usual error display, and saved_ stays false.
    if (!TemplateFormat::tryLoad(TemplateFormat::save(report_), check, &reason)) {
        guarded([&] { throw std::runtime_error(reason.toStdString()); });
        return;
    }
    saved_ = true;
}

void ReportDesignerWindow::saveToFile(const QString &fileName) {
    // Writes the file without touching the undo history or saved_.
    TemplateFormat::saveToFile(report_, fileName);
}

void ReportDesignerWindow::loadFromFile(const QString &fileName) {
    // The file is read before remember(), so a file that fails to load leaves both the design and
    // its history untouched.
    ReportTemplate loaded = TemplateFormat::loadFromFile(fileName);
    remember();
    report_ = std::move(loaded);
    select(-1, -1);
}

// Runs the engine on the current template with all datasets. If prepare() throws, the window,
// which has not been shown yet, is deleted and the error goes on to the caller. Otherwise the
// window deletes itself when closed.
void ReportDesignerWindow::preview() {
    ReportEngine engine(report_);
    engine.setDataSources(dataSets_);
    auto *window = new ReportPreview(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    try {
        window->setReport(engine.prepare());
    } catch (...) {
        delete window;
        throw;
    }
    window->show();
}

} // namespace report
