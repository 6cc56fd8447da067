/*
 * Relays a dataset's signals to controls and fires the On... callbacks, but only while the source
 * is enabled. setDataSet swaps the dataset, rebuilds the connections and announces the swap.
 * connectDataSet wraps each handler so the enabled flag is read when each signal arrives, not when
 * it is connected. state() reports Inactive whenever there is no dataset or the source is
 * disabled.
 */
#include "platform/data/DataSource.h"

namespace data {

DataSource::DataSource(QObject *parent) : QObject(parent) {}

DataSource::~DataSource() {
    for (auto &c : connections_)
        disconnect(c);
}

void DataSource::setDataSet(DataSet *ds) {
    // Setting the same dataset again emits nothing.
    if (dataSet_ == ds)
        return;
    for (auto &c : connections_)
        disconnect(c);
    connections_.clear();
    dataSet_ = ds;
    connectDataSet();
    // Listeners get the replacement first, then the state, then the data-change signals.
    emit dataSetReplaced();
    emit stateChanged();
    emit dataSetChanged();
    emit dataChanged(nullptr);
}

void DataSource::setEnabled(bool e) {
    if (enabled_ == e)
        return;
    enabled_ = e;
    // Toggling does not reconnect anything; each wrapped handler checks enabled_ when its signal
    // fires.
    emit stateChanged();
    emit dataSetChanged();
    emit dataChanged(nullptr);
}

DataSetState DataSource::state() const {
    if (!dataSet_ || !enabled_)
        return DataSetState::Inactive;
    return dataSet_->state();
}

bool DataSource::edit() {
    if (!dataSet_)
        return false;
    // An edit is started only from Browse with AutoEdit on. Example: with AutoEdit off and the
    // dataset browsing, this returns false and nothing changes.
    if (autoEdit_ && dataSet_->state() == DataSetState::Browse)
        dataSet_->edit();
    return dataSet_->isEditing();
}

void DataSource::connectDataSet() {
    if (!dataSet_)
        return;
    DataSet *ds = dataSet_;
    // when(fn) returns a handler that forwards any signal arguments to fn, and drops the call
    // while enabled_ is false.
    auto when = [this](auto fn) {
        return [this, fn](auto... args) {
            if (enabled_)
                fn(args...);
        };
    };
    connections_.push_back(connect(ds, &DataSet::stateChanged, this, when([this] {
                                       emit stateChanged();
                                       if (OnStateChange)
                                           OnStateChange(*this);
                                   })));
    connections_.push_back(connect(ds, &DataSet::dataSetChanged, this, when([this] {
                                       emit dataSetChanged();
                                       emit dataChanged(nullptr);
                                       if (OnDataChange)
                                           OnDataChange(*this, nullptr);
                                   })));
    connections_.push_back(connect(ds, &DataSet::scrolled, this, when([this] {
                                       emit scrolled();
                                       emit dataChanged(nullptr);
                                       if (OnDataChange)
                                           OnDataChange(*this, nullptr);
                                   })));
    connections_.push_back(connect(ds, &DataSet::fieldChanged, this, when([this](Field *f) {
                                       emit fieldChanged(f);
                                       emit dataChanged(f);
                                       if (OnDataChange)
                                           OnDataChange(*this, f);
                                   })));
    connections_.push_back(
        connect(ds, &DataSet::recordChanged, this, when([this](int row) { emit recordChanged(row); })));
    connections_.push_back(
        connect(ds, &DataSet::rowsInserted, this, when([this](int f, int n) { emit rowsInserted(f, n); })));
    connections_.push_back(
        connect(ds, &DataSet::rowsRemoved, this, when([this](int f, int n) { emit rowsRemoved(f, n); })));
    connections_.push_back(connect(ds, &DataSet::updateRecordRequested, this, when([this] {
                                       emit updateData();
                                       if (OnUpdateData)
                                           OnUpdateData(*this);
                                   })));
    connections_.push_back(
        connect(ds, &DataSet::layoutChanged, this, when([this] { emit layoutChanged(); })));
    // Not wrapped in when(), so even a disabled source tells its listeners that the dataset is
    // gone. The stored connections are cleared because they died with the dataset.
    connections_.push_back(connect(ds, &QObject::destroyed, this, [this] {
        connections_.clear();
        emit dataSetReplaced();
        emit stateChanged();
        emit dataSetChanged();
    }));
}

} // namespace data
