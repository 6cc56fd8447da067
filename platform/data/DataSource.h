#pragma once

#include "platform/data/DataSet.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace data {

// Connects controls to a dataset. Re-emits the dataset's signals (while
// Enabled) and fires OnStateChange, OnDataChange and OnUpdateData.
// AutoEdit (default true): a control that starts changing a value puts the
// dataset in edit state through edit().
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    QString name() const { return objectName(); }
    DataSet *dataSet() const { return dataSet_; }
    void setDataSet(DataSet *dataSet);
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool a) { autoEdit_ = a; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    DataSetState state() const;
    // Starts editing when AutoEdit and the dataset is browsing; true when the
    // dataset is then editing.
    bool edit();

    // Field: the changed field, nullptr for a record change or a scroll.
    std::function<void(DataSource &, Field *field)> OnDataChange;
    std::function<void(DataSource &)> OnStateChange;
    std::function<void(DataSource &)> OnUpdateData;

signals:
    void dataSetReplaced(); // setDataSet() gave another dataset
    void stateChanged();
    void dataChanged(data::Field *field); // scroll, record or field change
    void dataSetChanged();
    void scrolled();
    void fieldChanged(data::Field *field);
    void recordChanged(int row);
    void rowsInserted(int first, int count);
    void rowsRemoved(int first, int count);
    void updateData();
    void layoutChanged();

private:
    void connectDataSet();
    QPointer<DataSet> dataSet_;
    bool autoEdit_ = true;
    bool enabled_ = true;
    std::vector<QMetaObject::Connection> connections_;
};

} // namespace data
