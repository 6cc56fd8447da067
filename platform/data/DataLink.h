#pragma once

#include "platform/data/DataSource.h"

#include <QPointer>

namespace data {

// How a control follows a data source (the original's TDataLink). Override the
// virtuals; they are called on the UI thread from the source's signals.
class DataLink {
public:
    DataLink();
    virtual ~DataLink();
    DataLink(const DataLink &) = delete;
    DataLink &operator=(const DataLink &) = delete;

    DataSource *dataSource() const { return source_; }
    void setDataSource(DataSource *source);
    DataSet *dataSet() const { return source_ ? source_->dataSet() : nullptr; }
    // The source has an active dataset.
    bool active() const;
    // The dataset is in edit or insert state.
    bool editing() const;
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r) { readOnly_ = r; }
    // Puts the dataset in edit state through the source's AutoEdit.
    bool edit();

protected:
    virtual void activeChanged() {}
    virtual void editingChanged() {}
    virtual void dataSetChanged() {}
    virtual void dataSetScrolled() {}
    virtual void recordChanged(Field * /*field*/) {}
    virtual void layoutChanged() {}
    // Write the control's pending value into the field now.
    virtual void updateData() {}

private:
    void connectSource();
    void disconnectSource();
    void stateChanged();
    QPointer<DataSource> source_;
    std::vector<QMetaObject::Connection> connections_;
    bool readOnly_ = false;
    bool wasActive_ = false;
    bool wasEditing_ = false;
};

// A link to one field of the source's dataset, for single-value controls.
// OnDataChange: show the field's value; OnUpdateData: store the control's value;
// OnActiveChange / OnEditingChange: refresh enabled/read-only looks.
class FieldDataLink : public DataLink {
public:
    const QString &fieldName() const { return fieldName_; }
    void setFieldName(const QString &name);
    // The linked field, nullptr when the dataset is closed or lacks it.
    Field *field() const;
    bool canModify() const;
    // The control changed its value: marks it modified (and starts editing).
    void modified() { modified_ = true; }
    void reset(); // forget a pending change and show the field again

    std::function<void()> OnDataChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnActiveChange;
    std::function<void()> OnEditingChange;

protected:
    void activeChanged() override;
    void editingChanged() override;
    void dataSetChanged() override;
    void dataSetScrolled() override;
    void recordChanged(Field *field) override;
    void layoutChanged() override;
    void updateData() override;

private:
    QString fieldName_;
    bool modified_ = false;
};

} // namespace data
