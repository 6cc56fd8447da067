#pragma once

#include "platform/data/DataSource.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace data {

// A table model over a dataset, for grids. Columns are the visible fields (or
// an explicit list); rows are the fetched rows: the view asks for more through
// canFetchMore()/fetchMore(), BufferChunks rows at a time.
// Roles: DisplayRole = field display text, EditRole = edit text, TextAlignment,
// headers = display labels. setData() edits the dataset (AutoEdit of the
// source decides whether it may start editing) and moves to the row.
// No exception leaves a model call: errors go to reportError().
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject *parent = nullptr);
    ~DataSetModel() override;

    DataSource *dataSource() const { return source_; }
    void setDataSource(DataSource *source);
    DataSet *dataSet() const;
    // Field names shown as columns, in order; empty = every visible field.
    void setColumns(const QStringList &fieldNames);
    const QStringList &columns() const { return columnNames_; }
    Field *fieldAt(int column) const;
    int columnOf(const Field *field) const;
    // Rows asked for at each fetchMore (default: the dataset's BufferChunks).
    void setFetchChunk(int rows) { chunk_ = rows; }

    // Role for the field name of a column header.
    static constexpr int FieldNameRole = Qt::UserRole + 1;
    // Role giving the raw value.
    static constexpr int ValueRole = Qt::UserRole + 2;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    void rebuildColumns();
    void reset();
    QPointer<DataSource> source_;
    QStringList columnNames_;
    std::vector<QPointer<Field>> fields_;
    std::vector<QMetaObject::Connection> connections_;
    int chunk_ = 0;
    int rows_ = 0;
};

} // namespace data
