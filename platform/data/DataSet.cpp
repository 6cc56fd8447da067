/*
 * Keeps an in-memory, navigable set of rows for the data layer. Rows are shared Row objects in
 * rows_, and current_ indexes the current one. Field values are read and written through
 * activeValues, which picks the override row, the key buffer, the edit buffer or the current row,
 * in that order. Rows arrive through fetchRows and appendFetchedRow, in chunks as navigation needs
 * them, and the do hooks run around opening, closing and scrolling. Fields are defined while the
 * dataset is closed, and signals to controls are held back between disableControls and the
 * matching enableControls.
 */
#include "platform/data/DataSet.h"

#include "platform/data/DataError.h"
#include "platform/ui/SilentAbort.h"

#include <algorithm>

namespace data {

namespace {

// Restores the row override and state after reading another row.
struct OverrideScope {
    Row *&slot;
    int &indexSlot;
    Row *saved;
    int savedIndex;
    // Saves the previous row and index on construction and puts them back on destruction, even
    // when the body throws, so nested reads of other rows unwind in order.
    OverrideScope(Row *&s, int &i, Row *row, int index) : slot(s), indexSlot(i), saved(s), savedIndex(i) {
        slot = row;
        indexSlot = index;
    }
    ~OverrideScope() {
        slot = saved;
        indexSlot = savedIndex;
    }
};

// "A; B;;C" gives A, B, C: empty parts are skipped and each name is trimmed.
QStringList splitNames(const QString &names) {
    QStringList out;
    for (const QString &n : names.split(';', Qt::SkipEmptyParts))
        out << n.trimmed();
    return out;
}

QVariantList asList(const QVariant &v, int count) {
    // A single key name takes a plain value as a one-element list. With several names, a value
    // that is not a list yields an empty list, and findRow then compares every key field against
    // null.
    if (count == 1 && v.typeId() != QMetaType::QVariantList)
        return {v};
    return v.toList();
}

} // namespace

DataSet::DataSet(QObject *parent) : QObject(parent) {}

DataSet::~DataSet() = default;

// --- errors and checks ---

void DataSet::error(const QString &message) const {
    // Prefixes the dataset's name when it has one.
    raiseDataError(message, name());
}

void DataSet::checkActive() const {
    if (!active())
        error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void DataSet::checkInactive() const {
    if (active())
        error(QStringLiteral("Cannot perform this operation on an open dataset"));
}

void DataSet::setStateInternal(DataSetState s) {
    // No signal when nothing changes or while controls are disabled; enableControls sends
    // stateChanged at the end.
    if (state_ == s)
        return;
    state_ = s;
    if (!controlsDisabled())
        emit stateChanged();
}

// --- fields ---

Field *DataSet::findField(const QString &name) const {
    // Case-insensitive linear search; the first match wins.
    for (const auto &f : fields_)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field &DataSet::fieldByName(const QString &name) const {
    if (Field *f = findField(name))
        return *f;
    error(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList DataSet::fieldNames() const {
    QStringList out;
    for (const auto &f : fields_)
        out << f->fieldName();
    return out;
}

Field &DataSet::createField(const QString &name, FieldType type, int size, FieldKind kind, bool persistent) {
    // The duplicate test uses findField, so names that differ only in case also clash.
    if (findField(name))
        error(QStringLiteral("Duplicate field name '%1'").arg(name));
    fields_.push_back(std::make_unique<Field>(this, name, type, size, kind));
    Field &f = *fields_.back();
    f.setPersistent(persistent);
    // Reindexing gives the new field its position and widens the null row.
    reindexFields();
    return f;
}

Field &DataSet::addField(const QString &name, FieldType type, int size, FieldKind kind) {
    checkInactive();
    Field &f = createField(name, type, size, kind, true);
    emitLayoutChanged();
    return f;
}

Field &DataSet::addLookupField(const QString &name, FieldType type, int size, DataSet *lookupDataSet,
                               const QString &keyFields, const QString &lookupKeyFields,
                               const QString &lookupResultField) {
    // The lookup settings are assigned after addField has already emitted layoutChanged.
    Field &f = addField(name, type, size, FieldKind::Lookup);
    f.LookupDataSet = lookupDataSet;
    f.KeyFields = keyFields;
    f.LookupKeyFields = lookupKeyFields;
    f.LookupResultField = lookupResultField;
    return f;
}

void DataSet::removeField(Field *field) {
    checkInactive();
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const auto &p) { return p.get() == field; });
    if (it == fields_.end())
        return;
    // Erasing destroys the field, so pointers to it must not be used afterwards. A pointer that is
    // not in the list is ignored.
    fields_.erase(it);
    reindexFields();
    emitLayoutChanged();
}

void DataSet::clearFields() {
    checkInactive();
    fields_.clear();
    reindexFields();
    emitLayoutChanged();
}

void DataSet::reindexFields() {
    calcFieldCount_ = 0;
    for (size_t i = 0; i < fields_.size(); ++i) {
        // index_ is the field's slot in each row's values vector. Every field that is not a stored
        // data field counts toward calcFieldCount_.
        fields_[i]->index_ = int(i);
        if (fields_[i]->fieldKind() != FieldKind::Data)
            ++calcFieldCount_;
    }
    nullRow_.values.assign(fields_.size(), QVariant());
}

void DataSet::emitLayoutChanged() {
    if (!controlsDisabled())
        emit layoutChanged();
}

bool DataSet::hasCalcFields() const {
    // Recalculation also happens with no calculated or lookup fields when an OnCalcFields handler
    // is set.
    return calcFieldCount_ > 0 || OnCalcFields != nullptr;
}

QVariant DataSet::fieldValues(const QString &names) const {
    const QStringList list = splitNames(names);
    // One name gives a plain value and several give a list: "A;B" gives {A, B}.
    if (list.size() == 1)
        return fieldByName(list.front()).value();
    QVariantList out;
    for (const QString &n : list)
        out << fieldByName(n).value();
    return out;
}

// --- record buffers ---

std::vector<QVariant> &DataSet::activeValues() const {
    // A row being read through withRow, calculateRow or acceptRow takes precedence over every
    // buffer.
    if (override_)
        return override_->values;
    if (state_ == DataSetState::SetKey && key_)
        return key_->values;
    if (edit_)
        return edit_->values;
    if (current_ >= 0 && current_ < int(rows_.size()))
        return rows_[size_t(current_)]->values;
    // With no row to read, a fresh null row is handed out each time, so anything written to it is
    // lost on the next call.
    nullRow_.values.assign(fields_.size(), QVariant());
    return nullRow_.values;
}

QVariant DataSet::fieldValue(const Field &field) const {
    const auto &v = activeValues();
    const int i = field.index();
    return (i >= 0 && i < int(v.size())) ? v[size_t(i)] : QVariant();
}

QVariant DataSet::fieldOldValue(const Field &field) const {
    // A row being inserted has no old values. Otherwise the stored row still holds them, because
    // edits go to the separate edit buffer.
    if (state_ == DataSetState::Insert)
        return QVariant();
    if (current_ < 0 || current_ >= int(rows_.size()))
        return QVariant();
    const auto &v = rows_[size_t(current_)]->values;
    const int i = field.index();
    return (i >= 0 && i < int(v.size())) ? v[size_t(i)] : QVariant();
}

void DataSet::storeFieldValue(Field &field, const QVariant &value) {
    const bool calculating = state_ == DataSetState::CalcFields;
    // During calculation only non-data fields may be written. Otherwise the dataset must be in
    // edit, insert or SetKey state.
    if (calculating) {
        if (field.fieldKind() == FieldKind::Data)
            error(QStringLiteral("Field '%1' cannot be modified").arg(field.fieldName()));
    } else if (!isEditing() && state_ != DataSetState::SetKey) {
        error(QStringLiteral("Dataset not in edit or insert mode"));
    }
    // Read-only and lookup fields are refused outside calculation and SetKey.
    if (!calculating && state_ != DataSetState::SetKey &&
        (field.readOnly() || field.fieldKind() == FieldKind::Lookup))
        error(QStringLiteral("Field '%1' cannot be modified").arg(field.fieldName()));
    const QVariant converted = field.convert(value);
    auto &values = activeValues();
    const size_t i = size_t(field.index());
    // A row shorter than the field list is grown to full width before writing.
    if (i >= values.size())
        values.resize(fields_.size());
    // Calculated values are stored quietly: no validation, modified flag, recalculation or
    // signals.
    if (calculating) {
        values[i] = converted;
        return;
    }
    QVariant previous = values[i];
    values[i] = converted;
    // OnValidate sees the new value in place. If it throws, the previous value is put back before
    // the exception continues.
    if (state_ != DataSetState::SetKey && field.OnValidate) {
        try {
            field.OnValidate(field);
        } catch (...) {
            activeValues()[i] = previous;
            throw;
        }
    }
    // Key buffer values are search keys, not changes, so nothing is marked or signalled.
    if (state_ == DataSetState::SetKey)
        return;
    if (field.fieldKind() == FieldKind::Data)
        modified_ = true;
    // Calculated fields are refreshed from the edit buffer before controls and OnChange hear of
    // the change.
    if (hasCalcFields() && edit_)
        calculateRow(*edit_);
    if (!controlsDisabled())
        emit fieldChanged(&field);
    if (field.OnChange)
        field.OnChange(field);
}

void DataSet::calculateRow(Row &row) {
    if (!hasCalcFields())
        return;
    row.values.resize(fields_.size());
    // Points reads at the row being calculated, so fieldByName(...).value() below and inside
    // OnCalcFields read this row.
    OverrideScope scope(override_, overrideIndex_, &row, -1);
    const DataSetState saved = state_;
    // CalcFields state lets calculated fields be written. The Restore object puts the previous
    // state back even if a handler throws.
    state_ = DataSetState::CalcFields;
    struct Restore {
        DataSetState &s;
        DataSetState v;
        ~Restore() { s = v; }
    } restore{state_, saved};
    for (const auto &f : fields_) {
        if (f->fieldKind() == FieldKind::Data)
            continue;
        // Each non-data field starts null, so a lookup that finds nothing leaves it null.
        row.values[size_t(f->index())] = QVariant();
        if (f->fieldKind() == FieldKind::Lookup && f->LookupDataSet && f->LookupDataSet->active()) {
            const QStringList keys = splitNames(f->KeyFields);
            QVariantList kv;
            for (const QString &k : keys)
                kv << fieldByName(k).value();
            bool anyNull = false;
            for (const auto &v : kv)
                anyNull = anyNull || v.isNull();
            // Any null key skips the lookup. One key is passed as a plain value and several as a
            // list.
            if (!anyNull)
                row.values[size_t(f->index())] = f->LookupDataSet->lookup(
                    f->LookupKeyFields, kv.size() == 1 ? kv.front() : QVariant(kv), f->LookupResultField);
        }
    }
    doOnCalcFields();
}

void DataSet::withRow(int row, const std::function<void()> &fn) const {
    Row *target = nullptr;
    // While the current row is being edited, it is read from its edit buffer so unposted values
    // are seen. An index outside the buffer reads the null row.
    if (row == current_ && edit_)
        target = edit_.get();
    else if (row >= 0 && row < int(rows_.size()))
        target = rows_[size_t(row)].get();
    else
        target = &nullRow_;
    OverrideScope scope(override_, overrideIndex_, target, row);
    fn();
}

std::vector<QVariant> &DataSet::currentRowValues() {
    if (current_ < 0 || current_ >= int(rows_.size()))
        error(QStringLiteral("No current record"));
    return rows_[size_t(current_)]->values;
}

void DataSet::rowContentChanged(int row) {
    // Recalculates the changed row first. The current row also gets fieldChanged(nullptr), which
    // field links treat as a whole-record change.
    if (row >= 0 && row < int(rows_.size()))
        calculateRow(*rows_[size_t(row)]);
    if (!controlsDisabled()) {
        emit recordChanged(row);
        if (row == current_)
            emit fieldChanged(nullptr);
    }
}

// --- fetching ---

void DataSet::appendFetchedRow(std::vector<QVariant> values) {
    // Pads or trims the values to the field count, so a short row reads nulls for its missing
    // fields.
    values.resize(fields_.size());
    auto row = std::make_shared<Row>();
    row->values = std::move(values);
    // Counts every fetched row, including those the filter then rejects.
    ++rowsFetched_;
    // Calculated before filtering, so OnFilterRecord can test calculated fields.
    if (calcFieldCount_ > 0 || OnCalcFields)
        calculateRow(*row);
    if (filtered_) {
        // With a filter on, all_ keeps every row so that switching the filter off can restore
        // them.
        all_.push_back(row);
        if (!acceptRow(*row))
            return;
    }
    rows_.push_back(std::move(row));
}

bool DataSet::acceptRow(Row &row) {
    if (!filtered_ || !OnFilterRecord)
        return true;
    bool accept = true;
    // OnFilterRecord reads field values from this row through the override; accept starts true.
    OverrideScope scope(override_, overrideIndex_, &row, -1);
    OnFilterRecord(*this, accept);
    return accept;
}

int DataSet::fetchMore(int count) {
    if (!active() || allFetched_)
        return 0;
    const int before = int(rows_.size());
    // fetchRows returning false means nothing is left to fetch.
    if (!fetchRows(count))
        allFetched_ = true;
    const int added = int(rows_.size()) - before;
    // rowsInserted carries the first new index and the count: 50 buffered rows plus 20 accepted
    // ones gives (50, 20).
    if (added > 0 && !controlsDisabled())
        emit rowsInserted(before, added);
    return added;
}

bool DataSet::ensureRow(int row) {
    // Fetches chunk by chunk until the row exists or nothing is left; a negative row returns
    // false.
    while (int(rows_.size()) <= row && !allFetched_)
        fetchMore(bufferChunks_);
    return row >= 0 && row < int(rows_.size());
}

bool DataSet::advance() {
    if (current_ + 1 < int(rows_.size())) {
        ++current_;
        return true;
    }
    if (allFetched_)
        return false;
    // A unidirectional dataset drops its buffered rows before fetching more and adds their count
    // to uniOffset_, so record numbers stay absolute. After 50 rows are dropped, the next row is
    // recNo 51.
    if (uniDirectional_ && !rows_.empty()) {
        uniOffset_ += static_cast<long long>(rows_.size());
        rows_.clear();
        all_.clear();
        current_ = -1;
        if (!controlsDisabled())
            emit dataSetChanged();
    }
    if (!ensureRow(current_ + 1))
        return false;
    ++current_;
    return true;
}

void DataSet::resetRows() {
    rows_.clear();
    all_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    allFetched_ = false;
    uniOffset_ = 0;
    if (!controlsDisabled())
        emit dataSetChanged();
}

// --- opening and closing ---

void DataSet::setActive(bool a) {
    a ? open() : close();
}

void DataSet::open() {
    if (active())
        return;
    // Runs before the try, so a failing doBeforeOpen leaves the dataset closed without the cleanup
    // below.
    doBeforeOpen();
    try {
        rows_.clear();
        all_.clear();
        edit_.reset();
        key_.reset();
        deferred_.clear();
        current_ = -1;
        allFetched_ = false;
        rowsFetched_ = 0;
        uniOffset_ = 0;
        modified_ = false;
        internalOpen();
        // Reindexed after internalOpen, which may have created fields.
        reindexFields();
        state_ = DataSetState::Browse;
        // Fetches the first chunk so the first row, if any, becomes current.
        ensureRow(0);
        current_ = rows_.empty() ? -1 : 0;
        bof_ = true;
        eof_ = rows_.empty();
    } catch (...) {
        state_ = DataSetState::Inactive;
        rows_.clear();
        all_.clear();
        // Errors from closing are swallowed so that the opening error is the one rethrown.
        try {
            internalClose();
        } catch (...) {
        }
        doOpenFailed();
        throw;
    }
    if (!controlsDisabled()) {
        emit stateChanged();
        emit dataSetChanged();
        emit scrolled();
    }
    doAfterOpen();
    // doAfterScroll runs only when there is a row to be on.
    if (!rows_.empty())
        doAfterScroll();
}

void DataSet::close() {
    if (!active())
        return;
    doBeforeClose();
    // Pending edits and deferred writes are discarded, not posted.
    edit_.reset();
    key_.reset();
    deferred_.clear();
    insertedRow_ = false;
    modified_ = false;
    state_ = DataSetState::Inactive;
    rows_.clear();
    all_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    if (!controlsDisabled()) {
        emit stateChanged();
        emit dataSetChanged();
    }
    // Controls hear of the close before internalClose and doAfterClose run.
    internalClose();
    doAfterClose();
}

void DataSet::refresh() {
    checkActive();
    checkBrowseMode();
    doBeforeRefresh();
    internalRefresh();
    doAfterRefresh();
}

void DataSet::internalRefresh() {
    if (!controlsDisabled())
        emit dataSetChanged();
}

// The base keeps no storage beyond its row buffers, so these do nothing.
void DataSet::internalPost(bool, std::vector<QVariant> &, const std::vector<QVariant> *) {}
void DataSet::internalDelete(const std::vector<QVariant> &) {}

// --- navigation ---

bool DataSet::isEmpty() const {
    // A closed dataset counts as empty.
    return !active() || rows_.empty();
}

int DataSet::recNo() const {
    if (!active() || current_ < 0)
        return 0;
    // One-based and absolute: row 0 after 50 dropped rows gives 51.
    return int(uniOffset_ + current_ + 1);
}

int DataSet::recordCount() const {
    if (!active())
        return 0;
    // Counts rows fetched so far, plus those a unidirectional dataset dropped; rows not yet
    // fetched are not included.
    return int(uniOffset_ + static_cast<long long>(rows_.size()));
}

void DataSet::first() {
    checkActive();
    // Rows already dropped by a unidirectional dataset cannot be returned to.
    if (uniDirectional_ && uniOffset_ > 0)
        error(QStringLiteral("Operation not allowed on a unidirectional dataset"));
    checkBrowseMode();
    doBeforeScroll();
    ensureRow(0);
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    if (!controlsDisabled())
        emit scrolled();
    doAfterScroll();
}

void DataSet::last() {
    checkActive();
    checkBrowseMode();
    doBeforeScroll();
    if (uniDirectional_) {
        // Walking forward chunk by chunk is the only way to the end of a unidirectional dataset.
        while (advance()) {
        }
    } else {
        while (!allFetched_)
            fetchMore(-1);
        current_ = int(rows_.size()) - 1;
    }
    eof_ = true;
    // bof_ is true here only when there are no rows.
    bof_ = rows_.empty();
    if (!controlsDisabled())
        emit scrolled();
    doAfterScroll();
}

void DataSet::next() {
    moveBy(1);
}
void DataSet::prior() {
    moveBy(-1);
}

int DataSet::moveBy(int distance) {
    checkActive();
    if (distance < 0 && uniDirectional_)
        error(QStringLiteral("Operation not allowed on a unidirectional dataset"));
    checkBrowseMode();
    int moved = 0;
    doBeforeScroll();
    // Moving toward an edge already reached does nothing, but both scroll hooks still run.
    if ((distance > 0 && !eof_) || (distance < 0 && !bof_)) {
        bof_ = eof_ = false;
        if (distance > 0) {
            while (moved < distance) {
                // Returns the distance actually moved. At row 2 of 5 fully fetched rows, moveBy(5)
                // moves 2 and sets eof_.
                if (!advance()) {
                    eof_ = true;
                    break;
                }
                ++moved;
            }
        } else {
            while (moved > distance) {
                if (current_ <= 0) {
                    bof_ = true;
                    break;
                }
                --current_;
                --moved;
            }
        }
        if (rows_.empty())
            bof_ = eof_ = true;
        if (moved != 0 && !controlsDisabled())
            emit scrolled();
    }
    doAfterScroll();
    return moved;
}

// No bounds check: callers pass a row they have made sure exists.
void DataSet::moveTo(int row) {
    doBeforeScroll();
    current_ = row;
    bof_ = eof_ = false;
    if (!controlsDisabled())
        emit scrolled();
    doAfterScroll();
}

void DataSet::setRecNo(int recNo) {
    checkActive();
    checkBrowseMode();
    // The record number is made relative to the buffer. A row before the buffer or past the last
    // fetchable row is ignored without error.
    const int row = int(recNo - 1 - uniOffset_);
    if (row == current_)
        return;
    if (row < 0 || !ensureRow(row))
        return;
    moveTo(row);
}

Bookmark DataSet::bookmark() const {
    Bookmark b;
    // Holds a weak reference to the row object, so the bookmark stays usable only while the
    // buffers still hold that row.
    if (active() && current_ >= 0 && current_ < int(rows_.size()))
        b.row_ = rows_[size_t(current_)];
    return b;
}

bool DataSet::bookmarkValid(const Bookmark &b) const {
    auto row = b.row_.lock();
    // The row must still exist and be among the visible rows, so a filtered-out row is not valid.
    return row && std::find(rows_.begin(), rows_.end(), row) != rows_.end();
}

void DataSet::gotoBookmark(const Bookmark &b) {
    checkActive();
    checkBrowseMode();
    auto row = b.row_.lock();
    auto it = row ? std::find(rows_.begin(), rows_.end(), row) : rows_.end();
    if (it == rows_.end())
        error(QStringLiteral("Record not found"));
    moveTo(int(it - rows_.begin()));
}

namespace {

bool matches(const Field &f, const QVariant &key, LocateOptions options) {
    const QVariant v = f.value();
    // A null key matches only a null value, and a null value matches no other key.
    if (key.isNull())
        return v.isNull();
    if (v.isNull())
        return false;
    // Text comparison is used when the field is text or the key is a string. A non-text field is
    // then compared by its asString.
    if (f.dataType() == FieldType::String || f.dataType() == FieldType::Memo ||
        key.typeId() == QMetaType::QString) {
        const QString a = f.dataType() == FieldType::String || f.dataType() == FieldType::Memo ? v.toString()
                                                                                               : f.asString();
        const QString b = key.toString();
        const Qt::CaseSensitivity cs =
            (options & int(LocateOption::CaseInsensitive)) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // PartialKey matches a prefix: key "Ab" matches "Abc".
        if (options & int(LocateOption::PartialKey))
            return a.startsWith(b, cs);
        return a.compare(b, cs) == 0;
    }
    // Numbers compare as doubles, so 2 and 2.0 match.
    if (f.isNumeric())
        return v.toDouble() == key.toDouble();
    if (f.dataType() == FieldType::DateTime || f.dataType() == FieldType::Date)
        return f.asDateTime() == key.toDateTime();
    return v == key;
}

} // namespace

int DataSet::findRow(const QString &keyFields, const QVariant &keyValues, LocateOptions options) {
    const QStringList names = splitNames(keyFields);
    const QVariantList keys = asList(keyValues, int(names.size()));
    std::vector<Field *> fs;
    for (const QString &n : names)
        fs.push_back(&fieldByName(n));
    // May fetch every remaining row when no row matches.
    for (int r = 0; ensureRow(r); ++r) {
        bool ok = true;
        // withRow makes the key fields read row r.
        withRow(r, [&] {
            for (size_t i = 0; i < fs.size() && ok; ++i)
                ok = matches(*fs[i], i < size_t(keys.size()) ? keys[int(i)] : QVariant(), options);
        });
        if (ok)
            return r;
    }
    return -1;
}

bool DataSet::locate(const QString &keyFields, const QVariant &keyValues, LocateOptions options) {
    checkActive();
    checkBrowseMode();
    doBeforeScroll();
    const int r = findRow(keyFields, keyValues, options);
    // A miss leaves the position unchanged; doBeforeScroll has run, but doAfterScroll does not.
    if (r < 0)
        return false;
    current_ = r;
    bof_ = eof_ = false;
    if (!controlsDisabled())
        emit scrolled();
    doAfterScroll();
    return true;
}

QVariant DataSet::lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields) {
    checkActive();
    checkBrowseMode();
    // Exact, case-sensitive match. A miss gives a null QVariant, and the current row never moves.
    const int r = findRow(keyFields, keyValues, 0);
    QVariant result;
    if (r >= 0)
        withRow(r, [&] { result = fieldValues(resultFields); });
    return result;
}

// --- filtering ---

void DataSet::setFiltered(bool f) {
    if (filtered_ == f)
        return;
    // On a closed dataset only the flag changes; rows are filtered as they are fetched after
    // opening.
    if (!active()) {
        filtered_ = f;
        return;
    }
    checkBrowseMode();
    filtered_ = f;
    rebuildFilter();
    // Returns to the first visible row.
    first();
}

void DataSet::rebuildFilter() {
    if (filtered_) {
        // Only rows fetched so far are filtered here; later fetches are filtered in
        // appendFetchedRow.
        all_ = rows_;
        rows_.clear();
        for (const auto &r : all_)
            if (acceptRow(*r))
                rows_.push_back(r);
    } else {
        // all_ is emptied after the move so that it holds no stale rows.
        rows_ = std::move(all_);
        all_.clear();
    }
    current_ = rows_.empty() ? -1 : 0;
    if (!controlsDisabled())
        emit dataSetChanged();
}

// --- controls ---

void DataSet::disableControls() {
    ++disableCount_;
}

void DataSet::enableControls() {
    // An unmatched enableControls is ignored.
    if (disableCount_ == 0)
        return;
    if (--disableCount_ == 0) {
        // On the last enable, a full refresh of state, data and position stands in for the signals
        // held back.
        emit stateChanged();
        emit dataSetChanged();
        emit scrolled();
    }
}

void DataSet::updateRecord() {
    if (!isEditing())
        error(QStringLiteral("Dataset not in edit or insert mode"));
    if (!controlsDisabled())
        emit updateRecordRequested();
}

void DataSet::deferFieldWrite(Field *field, const QVariant &value) {
    if (!isEditing() || !field)
        return;
    // Keeps one pending write per field, and the latest wins: writing 5 then 7 leaves 7.
    for (auto &d : deferred_)
        if (d.first == field) {
            d.second = value;
            return;
        }
    deferred_.emplace_back(field, value);
}

void DataSet::applyDeferredWrites() {
    // Pending writes are moved out first, so writes deferred while setValue runs start a fresh
    // list instead of changing the one being walked.
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto &d : pending)
        if (d.first)
            d.first->setValue(d.second);
}

} // namespace data
