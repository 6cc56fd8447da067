/*
 * Ties controls to a data source. DataLink connects to the source's signals and turns them into
 * virtual calls, reporting active and editing only when they flip. FieldDataLink narrows this to
 * one field, keeping a modified flag for a pending control value and forwarding to its On
 * callbacks. Setting the source is the step that connects; destroying the link or changing the
 * source disconnects.
 */
#include "platform/data/DataLink.h"

namespace data {

DataLink::DataLink() = default;

DataLink::~DataLink() {
    // Disconnects so the lambdas capturing this are never called on a destroyed link.
    disconnectSource();
}

void DataLink::setDataSource(DataSource *source) {
    if (source_ == source)
        return;
    // Old connections go first so the previous source stops calling in. The two calls after
    // connecting let the link and its control catch up with the new source.
    disconnectSource();
    source_ = source;
    connectSource();
    stateChanged();
    dataSetChanged();
}

bool DataLink::active() const {
    return source_ && source_->state() != DataSetState::Inactive;
}

bool DataLink::editing() const {
    if (!source_)
        return false;
    const DataSetState s = source_->state();
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

bool DataLink::edit() {
    if (readOnly_ || !source_)
        return false;
    if (!editing())
        source_->edit();
    return editing();
}

void DataLink::connectSource() {
    if (!source_)
        return;
    DataSource *s = source_;
    // Each handle is kept so disconnectSource can undo exactly these connections.
    connections_.push_back(QObject::connect(s, &DataSource::stateChanged, [this] { stateChanged(); }));
    connections_.push_back(QObject::connect(s, &DataSource::dataSetChanged, [this] { dataSetChanged(); }));
    connections_.push_back(QObject::connect(s, &DataSource::scrolled, [this] { dataSetScrolled(); }));
    connections_.push_back(
        QObject::connect(s, &DataSource::fieldChanged, [this](Field *f) { recordChanged(f); }));
    connections_.push_back(
        QObject::connect(s, &DataSource::recordChanged, [this](int) { recordChanged(nullptr); }));
    connections_.push_back(QObject::connect(s, &DataSource::updateData, [this] { updateData(); }));
    connections_.push_back(QObject::connect(s, &DataSource::layoutChanged, [this] { layoutChanged(); }));
    // Qt drops the source's connections when it is destroyed. The handles are cleared and the
    // flags are re-checked so the control hears of the change.
    connections_.push_back(QObject::connect(s, &QObject::destroyed, [this] {
        connections_.clear();
        stateChanged();
    }));
}

void DataLink::disconnectSource() {
    for (auto &c : connections_)
        QObject::disconnect(c);
    connections_.clear();
}

void DataLink::stateChanged() {
    const bool a = active();
    // Edge-triggered: wasActive_ and wasEditing_ hold the last reported values, so repeated state
    // signals with no change call nothing.
    if (a != wasActive_) {
        wasActive_ = a;
        activeChanged();
    }
    const bool e = editing();
    if (e != wasEditing_) {
        wasEditing_ = e;
        editingChanged();
    }
}

// --- FieldDataLink ---

void FieldDataLink::setFieldName(const QString &name) {
    fieldName_ = name;
    // A new field makes any pending control value meaningless.
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

Field *FieldDataLink::field() const {
    DataSet *ds = dataSet();
    if (!ds || fieldName_.isEmpty())
        return nullptr;
    return ds->findField(fieldName_);
}

bool FieldDataLink::canModify() const {
    Field *f = field();
    DataSet *ds = dataSet();
    // Writable only when neither the link nor the field is read-only, the field is a stored data
    // field, and the dataset allows changes. A missing field or dataset means no.
    return !readOnly() && f && !f->readOnly() && f->fieldKind() == FieldKind::Data && ds && ds->canModify();
}

void FieldDataLink::reset() {
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

void FieldDataLink::activeChanged() {
    if (OnActiveChange)
        OnActiveChange();
}

void FieldDataLink::editingChanged() {
    // Leaving edit or insert drops the pending value: after a post or cancel there is nothing left
    // to store.
    if (!editing())
        modified_ = false;
    if (OnEditingChange)
        OnEditingChange();
}

void FieldDataLink::dataSetChanged() {
    reset();
}
void FieldDataLink::dataSetScrolled() {
    reset();
}

void FieldDataLink::recordChanged(Field *f) {
    // A null field means the whole record changed; changes to other fields leave the control
    // alone.
    if (f == nullptr || f == field())
        reset();
}

void FieldDataLink::layoutChanged() {
    if (OnDataChange)
        OnDataChange();
}

void FieldDataLink::updateData() {
    if (modified_) {
        // Cleared before the callback, so an updateData reached from inside it does not store the
        // value twice.
        modified_ = false;
        if (OnUpdateData)
            OnUpdateData();
    }
}

} // namespace data
