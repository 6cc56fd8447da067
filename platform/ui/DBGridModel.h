#pragma once

#include "platform/data/DataSetModel.h"

#include <QHash>
#include <QStringList>
#include <QVector>

namespace ui {

// The grid's view of the dataset model: the grid's titles and read-only
// columns, check-box columns, and the indicator of the current row.
class DBGridModel : public data::DataSetModel {
    Q_OBJECT
public:
    using data::DataSetModel::DataSetModel;

    void setTitles(const QStringList &titles) { titles_ = titles; }
    void setReadOnlyColumns(const QVector<bool> &readOnly) { readOnlyColumns_ = readOnly; }
    void setGridReadOnly(bool readOnly) { gridReadOnly_ = readOnly; }
    void setEditCalculated(bool on) { editCalculated_ = on; }
    // Check-box fields: upper-case name -> checked and unchecked values.
    void setCheckBox(const QString &fieldName, const QString &checked, const QString &unchecked);
    bool isCheckBox(int column) const;
    bool isCheckBoxField(const QString &fieldName) const;
    // Repaints the indicator column.
    void indicatorChanged();

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    struct CheckValues {
        QString checked, unchecked;
    };
    QStringList titles_;
    QVector<bool> readOnlyColumns_;
    bool gridReadOnly_ = false;
    bool editCalculated_ = false;
    QHash<QString, CheckValues> checkBoxes_;
};

} // namespace ui
