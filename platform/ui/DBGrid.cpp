/*
 * A table view over DBGridModel bound to a data source. Its columns come from specs in selected_
 * of the form "Name<TAB>Width<TAB>Title<TAB>T|F[<TAB>extra]". The current cell and the data set's
 * current row follow each other: syncFromDataSet moves the cell, moveToRow moves the data set, and
 * the syncing_ and rebuilding_ flags stop each from triggering the other. The column layout can be
 * saved to and loaded from an ini section. Keys pass through OnKeyDown and baseKeyDown before
 * printable characters open the cell editor.
 */
#include "platform/ui/DBGrid.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/ui/DBGridDelegate.h"
#include "platform/ui/DBGridModel.h"
#include "platform/ui/Guard.h"
#include "platform/ui/IniFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <stdexcept>

namespace ui {

namespace {

// A spec is split on tabs; part gives an empty string for a missing part, so short specs read as
// blanks.
QStringList specParts(const QString &spec) {
    return spec.split(QLatin1Char('\t'));
}

QString part(const QStringList &parts, int i) {
    return i < parts.size() ? parts.at(i) : QString();
}

} // namespace

DBGrid::DBGrid(QWidget *parent) : QTableView(parent) {
    model_ = new DBGridModel(this);
    setModel(model_);
    setItemDelegate(new DBGridDelegate(this));
    setTabKeyNavigation(true);
    // Typing, the edit key or a click on the selected cell opens its editor.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row indicator column is a fixed 14 pixels, and each row is one text line plus 4 pixels
    // high.
    verticalHeader()->setFixedWidth(14);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    titleFont_ = font();

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int oldSize, int newSize) { columnResized(logical, oldSize, newSize); });
    connect(
        horizontalHeader(), &QHeaderView::sectionMoved, this,
        [this](int logical, int oldVisual, int newVisual) { columnMoved(logical, oldVisual, newVisual); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        guard([&] {
            if (titleButtons_ && OnTitleButtonClick)
                OnTitleButtonClick(this, columnFieldName(logical));
        });
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { syncFromDataSet(); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { syncFromDataSet(); });
    // Application-wide focus changes tell when focus enters or leaves the grid together with its
    // editors.
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *old, QWidget *now) { focusChanged(old, now); });
}

DBGrid::~DBGrid() {
    disconnect(focusConnection_); // no focus events from a grid being destroyed
    // The layout goes to its file once more when the grid goes, as long as the
    // layout routines left the ini attributes enabled.
    if (!ini_.enabled)
        return;
    // An exception can't leave the destructor, so a failed save is only reported, and not at all
    // when a layout error was already shown.
    try {
        saveToIniFile();
    } catch (const std::exception &e) {
        if (!layoutErrorShown_)
            reportError(e);
    }
}

data::DataSource *DBGrid::dataSource() const {
    return model_->dataSource();
}

void DBGrid::setDataSource(data::DataSource *source) {
    if (source == dataSource())
        return;
    // All of the old source's connections to this grid are dropped before the new ones are made.
    if (data::DataSource *old = dataSource())
        disconnect(old, nullptr, this, nullptr);
    model_->setDataSource(source);
    if (source) {
        connect(source, &data::DataSource::scrolled, this, [this] { syncFromDataSet(); });
        connect(source, &data::DataSource::stateChanged, this, [this] {
            model_->indicatorChanged();
            syncFromDataSet();
        });
        connect(source, &data::DataSource::dataSetChanged, this, [this] { applySelected(); });
        // A layoutChanged raised while applySelected is rebuilding doesn't start another rebuild.
        connect(source, &data::DataSource::layoutChanged, this, [this] {
            if (!rebuilding_)
                applySelected();
        });
    }
    applySelected();
}

data::DataSet *DBGrid::dataSet() const {
    return model_->dataSet();
}

bool DBGrid::dataSetActive() const {
    const data::DataSet *ds = dataSet();
    return ds && ds->active();
}

void DBGrid::setSelected(const QStringList &columns) {
    selected_ = columns;
    applySelected();
}

void DBGrid::setUseTFields(bool on) {
    useTFields_ = on;
    applySelected();
}

int DBGrid::columnCountShown() const {
    return model_->columnCount();
}

QString DBGrid::columnFieldName(int column) const {
    if (column < 0 || column >= columnCountShown())
        return {};
    // Named columns come first; past them, the model's field gives the name.
    if (column < model_->columns().size())
        return model_->columns().at(column);
    const data::Field *f = model_->fieldAt(column);
    return f ? f->fieldName() : QString();
}

data::Field *DBGrid::columnField(int column) const {
    return column >= 0 && column < columnCountShown() ? model_->fieldAt(column) : nullptr;
}

int DBGrid::selectedIndex() const {
    if (currentIndex().isValid())
        return currentIndex().column();
    // With no valid current cell, column 0 counts as selected when there are columns; otherwise
    // the result is -1.
    return columnCountShown() > 0 ? 0 : -1;
}

void DBGrid::setSelectedIndex(int column) {
    if (column < 0 || column >= columnCountShown())
        return;
    int row = currentIndex().isValid() ? currentIndex().row() : -1;
    // Without a current cell, the data set's current row is used. An out-of-range row or column
    // changes nothing.
    if (row < 0 && dataSetActive())
        row = dataSet()->currentRow();
    if (row < 0 || row >= model_->rowCount())
        return;
    setCurrentIndex(model_->index(row, column));
}

data::Field *DBGrid::selectedField() const {
    return columnField(selectedIndex());
}

void DBGrid::setEditCalculated(bool on) {
    editCalculated_ = on;
    model_->setEditCalculated(on);
}

void DBGrid::setReadOnly(bool on) {
    readOnly_ = on;
    model_->setGridReadOnly(on);
}

void DBGrid::applyTitleLook() {
    QString style = QStringLiteral("QHeaderView::section:horizontal { padding: 1px; border: 0px; "
                                   "border-right: 1px solid #a0a0a0; border-bottom: 1px solid #a0a0a0;");
    if (titleColor_.isValid())
        style += QStringLiteral(" background-color: %1;").arg(titleColor_.name());
    if (titleTextColor_.isValid())
        style += QStringLiteral(" color: %1;").arg(titleTextColor_.name());
    style += QStringLiteral(" }");
    horizontalHeader()->setStyleSheet(style);
    horizontalHeader()->setFont(titleFont_);
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // The header fits titleLines_ lines (at least one) plus 6 pixels: a 16-pixel font with 2 lines
    // gives 38.
    horizontalHeader()->setFixedHeight(QFontMetrics(titleFont_).height() * std::max(1, titleLines_) + 6);
}

void DBGrid::setTitleColor(const QColor &color) {
    titleColor_ = color;
    applyTitleLook();
}

void DBGrid::setTitleTextColor(const QColor &color) {
    titleTextColor_ = color;
    applyTitleLook();
}

void DBGrid::setTitleLines(int lines) {
    titleLines_ = lines;
    applyTitleLook();
}

void DBGrid::setTitleFont(const QFont &font) {
    titleFont_ = font;
    applyTitleLook();
}

void DBGrid::setAlternatingRowColor(const QColor &color) {
    // An invalid colour turns alternation off and leaves the palette as it was.
    setAlternatingRowColors(color.isValid());
    if (color.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::AlternateBase, color);
        setPalette(p);
    }
}

void DBGrid::setMultiSelect(bool on) {
    multiSelect_ = on;
    // Multi-select selects whole rows with extended selection; otherwise one cell is selected at a
    // time.
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> DBGrid::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        rows.append(i.row());
    // Rows come back sorted ascending.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DBGrid::unselectAll() {
    clearSelection();
}

void DBGrid::setCheckBoxField(const QString &fieldName, const QString &checkedValue,
                              const QString &uncheckedValue) {
    model_->setCheckBox(fieldName, checkedValue, uncheckedValue);
    viewport()->update();
}

bool DBGrid::isCheckBoxField(const QString &fieldName) const {
    return model_->isCheckBoxField(fieldName);
}

int DBGrid::charWidth() const {
    // Column widths are counted in widths of '0', at least 1 pixel.
    return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

// --- columns -----------------------------------------------------------------

void DBGrid::applySelected() {
    // Rebuilds the model's columns from selected_. rebuilding_ blocks re-entry and the resize,
    // move and sync handlers while it runs, and the selected column index is restored afterwards.
    if (rebuilding_)
        return;
    rebuilding_ = true;
    const int column = selectedIndex();
    QStringList names, titles;
    QVector<bool> readOnly;
    QVector<int> widths;
    data::DataSet *ds = dataSet();
    for (const QString &spec : selected_) {
        const QStringList parts = specParts(spec);
        const QString name = part(parts, 0).trimmed();
        bool okWidth = false;
        const int width = part(parts, 1).toInt(&okWidth);
        const QString title = part(parts, 2);
        names << name;
        // With useTFields_, titles come from the fields, so spec titles are blanked here and
        // copied into the field's display label instead.
        titles << (useTFields_ ? QString() : title);
        // The fourth part marks a column read-only when it is T, in any case and with any padding.
        readOnly << (part(parts, 3).trimmed().toUpper() == QLatin1String("T"));
        widths << (okWidth ? width : -1);
        if (useTFields_ && ds) {
            if (data::Field *f = ds->findField(name)) {
                // A positive spec width is written to the field's display width, and only when it
                // differs.
                if (okWidth && width > 0 && f->displayWidth() != width)
                    f->setDisplayWidth(width);
                if (!title.isEmpty() && f->displayLabel() != title)
                    f->setDisplayLabel(title);
            }
        }
    }
    model_->setTitles(titles);
    model_->setReadOnlyColumns(readOnly);
    model_->setEditCalculated(editCalculated_);
    model_->setColumns(names);
    for (int c = 0; c < columnCountShown(); ++c) {
        int width = c < widths.size() ? widths.at(c) : -1;
        // With useTFields_, or when the spec has no valid width, the field's display width is
        // used.
        if (width < 0 || useTFields_) {
            const data::Field *f = model_->fieldAt(c);
            if (f)
                width = f->displayWidth();
        }
        // Pixels are characters × charWidth() + 4, so 10 characters with a 7-pixel '0' make 74.
        if (width > 0)
            setColumnWidth(c, width * charWidth() + 4);
    }
    rebuilding_ = false;
    syncFromDataSet();
    if (column >= 0 && column < columnCountShown())
        setSelectedIndex(column);
}

void DBGrid::columnResized(int logical, int, int newSize) {
    if (rebuilding_ || logical < 0 || logical >= columnCountShown())
        return;
    // Pixels are turned back into characters, rounded and at least 1. For example, 74 pixels with
    // a 7-pixel '0' give (70 + 3) / 7 = 10.
    const int width = std::max(1, (newSize - 4 + charWidth() / 2) / charWidth());
    // With no specs yet, the current layout is turned into specs so the new width has one to go
    // into.
    if (selected_.isEmpty())
        selected_ = specsFromLayout();
    if (logical < selected_.size()) {
        QStringList parts = specParts(selected_.at(logical));
        // Short specs are padded so the width part exists.
        while (parts.size() < 2)
            parts << QString();
        parts[1] = QString::number(width);
        selected_[logical] = parts.join(QLatin1Char('\t'));
    }
    if (useTFields_) {
        // rebuilding_ stops the field's new display width from feeding back into applySelected.
        rebuilding_ = true;
        if (data::Field *f = model_->fieldAt(logical))
            f->setDisplayWidth(width);
        rebuilding_ = false;
    }
}

void DBGrid::columnMoved(int, int oldVisual, int newVisual) {
    if (rebuilding_)
        return;
    // The column list follows the display order; the header goes back to
    // logical order once the list is rebuilt.
    const QStringList specs = specsFromLayout(); // in display order
    Q_UNUSED(oldVisual);
    Q_UNUSED(newVisual);
    rebuilding_ = true;
    QHeaderView *header = horizontalHeader();
    header->blockSignals(true);
    // Puts logical column v back at visual position v for each v. Header signals are blocked so
    // these moves don't re-enter columnMoved.
    for (int v = 0; v < header->count(); ++v)
        header->moveSection(header->visualIndex(v), v);
    header->blockSignals(false);
    rebuilding_ = false;
    // After the rebuild, the selected column is found again by field name, case-insensitively.
    const QString current = columnFieldName(selectedIndex());
    setSelected(specs);
    for (int c = 0; c < columnCountShown(); ++c)
        if (columnFieldName(c).compare(current, Qt::CaseInsensitive) == 0)
            setSelectedIndex(c);
}

// --- the layout file ---------------------------------------------------------

QString DBGrid::formName() const {
    // The name is cached once found: it is the first ancestor whose object name starts with "Form"
    // or that is a window. An empty result is not kept, so the search runs again next time.
    if (!formName_.isEmpty())
        return formName_;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (w->objectName().startsWith(QLatin1String("Form")) || w->isWindow()) {
            formName_ = w->objectName();
            break;
        }
    }
    return formName_;
}

QString DBGrid::iniSectionName() const {
    // Without a set section name, the form name and the grid's object name make the section.
    return ini_.sectionName.isEmpty() ? formName() + objectName() : ini_.sectionName;
}

QStringList DBGrid::layoutLines() const {
    QStringList lines;
    const QString d = ini_.delimiter;
    const QHeaderView *header = horizontalHeader();
    // Lines follow the header's display order; columns without a name are skipped.
    for (int v = 0; v < columnCountShown(); ++v) {
        const int c = header->logicalIndex(v);
        const QStringList parts = c < selected_.size() ? specParts(selected_.at(c)) : QStringList();
        const data::Field *f = model_->fieldAt(c);
        const QString name = columnFieldName(c);
        if (name.isEmpty())
            continue;
        QString value;
        if (useTFields_ && f) {
            // From fields, a line holds the width, the label, and T when the field or its spec is
            // read-only, else F.
            const bool ro = f->readOnly() || part(parts, 3).trimmed().toUpper() == QLatin1String("T");
            value = QString::number(f->displayWidth()) + d + f->displayLabel() + d +
                    (ro ? QStringLiteral("T") : QStringLiteral("F"));
        } else {
            // From specs, a line holds the width and title as stored, F when the spec has no flag,
            // and a fifth part when present. With delimiter ",", "Cliente<TAB>12<TAB>Nombre"
            // writes "Cliente=12,Nombre,F".
            const QString flag = parts.size() < 4 ? QStringLiteral("F") : parts.at(3);
            value = part(parts, 1) + d + part(parts, 2) + d + flag;
            if (!part(parts, 4).isEmpty())
                value += d + parts.at(4);
        }
        lines << name + QLatin1Char('=') + value;
    }
    return lines;
}

QStringList DBGrid::specsFromLayout() const {
    QStringList specs;
    for (QString line : layoutLines()) {
        const int eq = line.indexOf(QLatin1Char('='));
        // Each delimiter in the value becomes a tab, giving back the spec form.
        specs << line.left(eq) + QLatin1Char('\t') +
                     line.mid(eq + 1).replace(ini_.delimiter, QStringLiteral("\t"));
    }
    return specs;
}

void DBGrid::saveToIniFile() {
    const QStringList lines = layoutLines();
    // An empty layout writes nothing and leaves the section as it was.
    if (lines.isEmpty())
        return;
    // A missing directory is reported, not thrown, and nothing is written.
    if (!QFileInfo(ini_.fileName).absoluteDir().exists()) {
        reportError(std::runtime_error("Directory does not exist"));
        return;
    }
    IniFile file(ini_.fileName);
    file.setAutoFlush(false);
    const QString section = iniSectionName();
    // The section is erased first so columns no longer shown don't stay in the file. With
    // auto-flush off, all writes reach the file in the single updateFile.
    file.eraseSection(section);
    for (const QString &line : lines) {
        const int eq = line.indexOf(QLatin1Char('='));
        file.writeString(section, line.left(eq), line.mid(eq + 1));
    }
    file.updateFile();
}

void DBGrid::loadFromIniFile() {
    const IniFile file(ini_.fileName);
    const QStringList lines = file.readSectionValues(iniSectionName());
    if (lines.isEmpty())
        return;
    // The layout in use before loading is kept, so it can be restored if a line is malformed.
    const QStringList previous = selected_.isEmpty() ? specsFromLayout() : selected_;
    QStringList loaded, names;
    for (const QString &line : lines) {
        const int eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1);
        // A line with no '=' or no delimiter in its value aborts the whole load and puts back the
        // previous layout.
        if (eq < 0 || !value.contains(ini_.delimiter)) {
            reportError(std::runtime_error("Key Delimiter Not Found"));
            setSelected(previous);
            return;
        }
        loaded << key + QLatin1Char('\t') + value.replace(ini_.delimiter, QStringLiteral("\t"));
        names << key;
    }
    // Previous columns missing from the file and not in knownFields are added after the loaded
    // ones. With a previous layout of A, B, C and a file holding A, B, column C is added unless it
    // is known.
    if (ini_.checkNewFields) {
        for (const QString &spec : previous) {
            const QString name = part(specParts(spec), 0).trimmed();
            if (!names.contains(name, Qt::CaseInsensitive) &&
                !ini_.knownFields.contains(name, Qt::CaseInsensitive))
                loaded << spec;
        }
    }
    setSelected(loaded);
}

// --- rows --------------------------------------------------------------------

void DBGrid::syncFromDataSet() {
    // Moves the current cell to the data set's current row, keeping the column. syncing_ keeps
    // currentChanged from moving the data set back. When the cell is already there, only the row
    // indicator is refreshed.
    if (syncing_ || rebuilding_)
        return;
    const data::DataSet *ds = dataSet();
    if (!ds || !ds->active())
        return;
    const int row = ds->currentRow();
    if (row < 0 || row >= model_->rowCount() || columnCountShown() == 0)
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    if (currentIndex().row() == row && currentIndex().column() == column) {
        model_->indicatorChanged();
        return;
    }
    syncing_ = true;
    const QModelIndex index = model_->index(row, column);
    // In multi-select, the current cell moves without touching the row selection.
    selectionModel()->setCurrentIndex(index, multiSelect_ ? QItemSelectionModel::NoUpdate
                                                          : QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
    syncing_ = false;
    model_->indicatorChanged();
}

void DBGrid::moveToRow(int row) {
    data::DataSet *ds = dataSet();
    if (!ds || !ds->active() || ds->currentRow() == row)
        return;
    // The data set moves by the difference from its current row.
    guard([&] { ds->moveBy(row - ds->currentRow()); });
    syncFromDataSet();
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    if (syncing_ || rebuilding_ || !current.isValid())
        return;
    // A column change raises OnColExit and then OnColEnter; a row change moves the data set.
    if (previous.isValid() && current.column() != previous.column()) {
        guard([&] { colExit(); });
        guard([&] { colEnter(); });
    }
    if (!previous.isValid() || current.row() != previous.row())
        moveToRow(current.row());
}

// --- keys and focus ----------------------------------------------------------

void DBGrid::appendOrMove(int step) {
    // Tab navigation moves one column within the row. Past the last column it goes to the next
    // row's first column, appending a row when none is left and inserting is allowed. Before the
    // first column it goes to the previous row's last column. When none of these applies, or the
    // data set is inactive, focus moves to the next or previous widget.
    const int n = columnCountShown();
    const int column = selectedIndex();
    data::DataSet *ds = dataSet();
    const int row = ds && ds->active() ? ds->currentRow() : -1;
    if (step > 0 && column < n - 1) {
        setSelectedIndex(column + 1);
        return;
    }
    if (step < 0 && column > 0) {
        setSelectedIndex(column - 1);
        return;
    }
    if (!ds || !ds->active()) {
        QWidget::focusNextPrevChild(step > 0);
        return;
    }
    if (step > 0) {
        // Another row may exist when not all rows are fetched; the move counts only if the current
        // row actually changed.
        if (row + 1 < ds->rowCount() || !ds->allFetched()) {
            ds->next();
            if (ds->currentRow() != row) {
                syncFromDataSet();
                setSelectedIndex(0);
                return;
            }
        }
        if ((keyOptions_ & dgAllowInsert) && !readOnly_ && ds->canModify()) {
            ds->append();
            syncFromDataSet();
            setSelectedIndex(0);
            return;
        }
        QWidget::focusNextPrevChild(true);
    } else {
        if (row > 0) {
            ds->prior();
            syncFromDataSet();
            setSelectedIndex(n - 1);
            return;
        }
        QWidget::focusNextPrevChild(false);
    }
}

bool DBGrid::baseKeyDown(int key, Qt::KeyboardModifiers shift) {
    data::DataSet *ds = dataSet();
    const bool active = ds && ds->active();
    const bool ctrl = shift & Qt::ControlModifier;
    // A page is the number of default-height rows that fit in the viewport, at least 1.
    const int page = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
    switch (key) {
    case Qt::Key_Tab:
        appendOrMove(shift & Qt::ShiftModifier ? -1 : 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts as Tab only with dgEnterToTab; otherwise it isn't handled here.
        if (keyOptions_ & dgEnterToTab) {
            appendOrMove(1);
            return true;
        }
        return false;
    case Qt::Key_Left:
        setSelectedIndex(std::max(0, selectedIndex() - 1));
        return true;
    case Qt::Key_Right:
        setSelectedIndex(std::min(columnCountShown() - 1, selectedIndex() + 1));
        return true;
    case Qt::Key_Home:
        if (ctrl && active)
            ds->first();
        setSelectedIndex(0);
        syncFromDataSet();
        return true;
    case Qt::Key_End:
        if (ctrl && active)
            ds->last();
        setSelectedIndex(columnCountShown() - 1);
        syncFromDataSet();
        return true;
    case Qt::Key_Up:
        if (active)
            ds->prior();
        syncFromDataSet();
        return true;
    case Qt::Key_Down:
        if (active) {
            const int row = ds->currentRow();
            ds->next();
            // Down on the last row, when next() stays put at eof, appends a row if inserting is
            // allowed and the data set can be modified.
            if (ds->currentRow() == row && ds->eof() && (keyOptions_ & dgAllowInsert) && !readOnly_ &&
                ds->canModify())
                ds->append();
        }
        syncFromDataSet();
        return true;
    case Qt::Key_PageUp:
        if (active)
            ds->moveBy(-page);
        syncFromDataSet();
        return true;
    case Qt::Key_PageDown:
        if (active)
            ds->moveBy(page);
        syncFromDataSet();
        return true;
    case Qt::Key_Insert:
        if (active && (keyOptions_ & dgAllowInsert) && !readOnly_ && ds->canModify())
            ds->insert();
        syncFromDataSet();
        return true;
    case Qt::Key_Escape:
        if (active && ds->isEditing())
            ds->cancel();
        syncFromDataSet();
        return true;
    case Qt::Key_F2:
        edit(currentIndex());
        return true;
    default:
        return false;
    }
}

// OnKeyDown runs first and may change the key or set it to 0 to drop it. A key that baseKeyDown
// handles is set to 0.
void DBGrid::keyDown(int &key, Qt::KeyboardModifiers shift) {
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    if (key != 0 && baseKeyDown(key, shift))
        key = 0;
}

void DBGrid::keyPress(QChar &key) {
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void DBGrid::colEnter() {
    if (OnColEnter)
        OnColEnter(this);
}

void DBGrid::colExit() {
    if (OnColExit)
        OnColExit(this);
}

void DBGrid::doEnter() {
    if (OnEnter)
        OnEnter(this);
}

void DBGrid::doExit() {
    if (OnExit)
        OnExit(this);
}

void DBGrid::keyPressEvent(QKeyEvent *event) {
    int key = event->key();
    Qt::KeyboardModifiers shift = event->modifiers();
    // Shift+Tab arrives as Backtab and is treated as Tab with Shift.
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
        shift |= Qt::ShiftModifier;
    }
    const int typed = key;
    guard([&] { keyDown(key, shift); });
    event->accept();
    // A character goes on only when the key was neither handled nor changed and the character is
    // printable.
    if (key == 0 || typed != key || event->text().isEmpty() || !event->text().at(0).isPrint())
        return;
    QChar c = event->text().at(0);
    guard([&] { keyPress(c); });
    // A null character from OnKeyPress drops the key. Otherwise a new event carrying the possibly
    // replaced character opens the current cell's editor.
    if (c.isNull() || !currentIndex().isValid())
        return;
    QKeyEvent forwarded(QEvent::KeyPress, typed, event->modifiers(), QString(c));
    forwarding_ = true;
    edit(currentIndex(), QAbstractItemView::AnyKeyPressed, &forwarded);
    forwarding_ = false;
}

bool DBGrid::editorKey(QKeyEvent *event) {
    int key = event->key();
    // Only navigation keys are taken from an open editor; others stay with it.
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
        break;
    default:
        return false;
    }
    QWidget *editor = indexWidget(currentIndex());
    if (!editor)
        editor = qobject_cast<QWidget *>(focusWidget());
    if (editor && editor != this) {
        // Escape drops the editor's changes; the other keys commit them before closing.
        if (key == Qt::Key_Escape) {
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        } else {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    // The grid takes focus and handles the key as if it had been typed on the grid.
    setFocus();
    QKeyEvent again(QEvent::KeyPress, key, event->modifiers(), event->text());
    keyPressEvent(&again);
    return true;
}

void DBGrid::mousePressEvent(QMouseEvent *event) {
    QTableView::mousePressEvent(event);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent *event) {
    // The base handler is not called, so a double-click raises only OnDblClick.
    guard([&] {
        if (OnDblClick)
            OnDblClick(this);
    });
    event->accept();
}

void DBGrid::focusChanged(QWidget *, QWidget *now) {
    // Focus on the grid or any of its children counts as inside, so moving between the grid and
    // its editors raises neither OnEnter nor OnExit.
    const bool nowInside = now && (now == this || isAncestorOf(now));
    if (nowInside && !inside_) {
        inside_ = true;
        guard([&] { doEnter(); });
    } else if (!nowInside && inside_) {
        inside_ = false;
        guard([&] { doExit(); });
    }
}

bool DBGrid::highlightCell(int row, int column, QFont &font, QColor &background, QColor &text) const {
    // Returns false when no handler is set or there is no field; returns true once
    // OnCalcCellColors has run.
    if (!OnCalcCellColors)
        return false;
    const data::DataSet *ds = dataSet();
    data::Field *f = model_->fieldAt(column);
    if (!ds || !ds->active() || !f)
        return false;
    // highlight tells the handler whether this cell is the current one.
    const bool highlight = currentIndex().row() == row && currentIndex().column() == column;
    guard([&] {
        // The handler runs inside withRow for the row being painted.
        ds->withRow(
            row, [&] { OnCalcCellColors(const_cast<DBGrid *>(this), f, highlight, font, background, text); });
    });
    return true;
}

} // namespace ui
