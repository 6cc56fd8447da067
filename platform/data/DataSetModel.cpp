/*
 * Exposes the rows and fields of a data source's dataset as a flat Qt table. setDataSource
 * subscribes to the source's signals: structural changes go through reset(), which rebuilds the
 * column list and the cached row count rows_. Row inserts and removals are applied one step at a
 * time only when the dataset's new row count agrees with rows_, and otherwise fall back to
 * reset(). data() reads a cell inside a DisplayPass with the dataset on the requested row, and
 * reads, edits and fetches route errors through runReported. rows_ only changes between Qt's
 * begin/end notifications.
 */
#include "platform/data/DataSetModel.h"

#include "platform/data/DisplayPass.h"
#include "platform/data/ErrorReporter.h"

namespace data {

DataSetModel::DataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

DataSetModel::~DataSetModel() {
    for (auto &c : connections_)
        disconnect(c);
}

DataSet *DataSetModel::dataSet() const {
    return source_ ? source_->dataSet() : nullptr;
}

void DataSetModel::setDataSource(DataSource *source) {
    // Drops the old source's subscriptions first, so its signals can no longer reach this model
    // once another source is set.
    for (auto &c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source_) {
        auto *s = source_.data();
        connections_.push_back(connect(s, &DataSource::dataSetChanged, this, [this] { reset(); }));
        connections_.push_back(connect(s, &DataSource::dataSetReplaced, this, [this] { reset(); }));
        connections_.push_back(connect(s, &DataSource::layoutChanged, this, [this] { reset(); }));
        connections_.push_back(connect(s, &DataSource::rowsInserted, this, [this](int first, int count) {
            DataSet *ds = dataSet();
            // The step is taken only if the counts agree. Example: with rows_ = 10,
            // rowsInserted(10, 5) is accepted only when the dataset now has 15 rows; a first of
            // 11, or a dataset of 14 rows, forces a full reset, so rows_ never drifts from
            // ds->rowCount().
            if (!ds || first > rows_ || count <= 0 || ds->rowCount() != rows_ + count) {
                reset();
                return;
            }
            // Qt takes an inclusive last row: first 10 and count 5 announce rows 10 to 14.
            beginInsertRows(QModelIndex(), first, first + count - 1);
            rows_ += count;
            endInsertRows();
        }));
        connections_.push_back(connect(s, &DataSource::rowsRemoved, this, [this](int first, int count) {
            DataSet *ds = dataSet();
            // Example: with rows_ = 10, removing (8, 2) needs the dataset to now hold 8 rows; (9,
            // 2) runs past the end and resets instead.
            if (!ds || first + count > rows_ || ds->rowCount() != rows_ - count) {
                reset();
                return;
            }
            beginRemoveRows(QModelIndex(), first, first + count - 1);
            rows_ -= count;
            endRemoveRows();
        }));
        connections_.push_back(connect(s, &DataSource::recordChanged, this, [this](int row) {
            // Repaints every column of the row; rows outside the model and a model with no columns
            // are ignored.
            if (row >= 0 && row < rows_ && !fields_.empty())
                emit dataChanged(index(row, 0), index(row, int(fields_.size()) - 1));
        }));
        connections_.push_back(connect(s, &DataSource::fieldChanged, this, [this](Field *) {
            DataSet *ds = dataSet();
            // The field signal carries no row, so the dataset's current row is taken as the row
            // that changed.
            const int row = ds ? ds->currentRow() : -1;
            if (row >= 0 && row < rows_ && !fields_.empty())
                emit dataChanged(index(row, 0), index(row, int(fields_.size()) - 1));
        }));
        connections_.push_back(connect(s, &DataSource::stateChanged, this, [this] {
            DataSet *ds = dataSet();
            // Resets only when the row count no longer matches, so a state change that leaves the
            // rows alone does not cost the view a full reset.
            if (!ds || ds->rowCount() != rows_)
                reset();
        }));
    }
    // Runs even when the source is null, so clearing the source empties the model.
    reset();
}

void DataSetModel::setColumns(const QStringList &fieldNames) {
    columnNames_ = fieldNames;
    reset();
}

void DataSetModel::rebuildColumns() {
    fields_.clear();
    DataSet *ds = dataSet();
    if (!ds)
        return;
    // An empty list gives the visible fields in dataset order. Otherwise columns follow the list's
    // order, names with no field are skipped, and a name listed twice gives two columns.
    if (columnNames_.isEmpty()) {
        for (int i = 0; i < ds->fieldCount(); ++i)
            if (ds->field(i)->visible())
                fields_.emplace_back(ds->field(i));
    } else {
        for (const QString &n : columnNames_)
            if (Field *f = ds->findField(n))
                fields_.emplace_back(f);
    }
}

void DataSetModel::reset() {
    beginResetModel();
    rebuildColumns();
    DataSet *ds = dataSet();
    // Columns are rebuilt whenever a dataset exists, but rows stay 0 while the dataset is inactive
    // or the source is disabled, so such a grid shows headers and no rows.
    rows_ = (ds && ds->active() && source_ && source_->enabled()) ? ds->rowCount() : 0;
    endResetModel();
}

Field *DataSetModel::fieldAt(int column) const {
    // Out-of-range columns give nullptr. Because fields_ holds QPointers, a destroyed field also
    // comes back as nullptr.
    if (column < 0 || column >= int(fields_.size()))
        return nullptr;
    return fields_[size_t(column)];
}

int DataSetModel::columnOf(const Field *field) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == field)
            return int(i);
    return -1;
}

int DataSetModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DataSetModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(fields_.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const {
    QVariant out;
    DataSet *ds = dataSet();
    Field *f = fieldAt(index.column());
    // Checks both counts, because the dataset can shrink before the model hears of it.
    if (!ds || !f || !index.isValid() || index.row() >= rows_ || index.row() >= ds->rowCount())
        return out;
    runReported([&] {
        // DisplayPass stops display-text handlers from changing datasets while the cell is read;
        // withRow runs the read with the dataset on index.row().
        DisplayPass pass;
        ds->withRow(index.row(), [&] {
            switch (role) {
            case Qt::DisplayRole:
                out = f->displayText();
                break;
            case Qt::EditRole:
                out = f->text();
                break;
            case ValueRole:
                out = f->value();
                break;
            case Qt::TextAlignmentRole:
                out = int(f->alignment());
                break;
            default:
                break;
            }
        });
    });
    return out;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers are 1-based: section 0 shows 1.
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return section + 1;
        return {};
    }
    Field *f = fieldAt(section);
    if (!f)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return f->displayLabel();
    case FieldNameRole:
        return f->fieldName();
    case Qt::TextAlignmentRole:
        return int(f->alignment());
    default:
        return {};
    }
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const {
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    DataSet *ds = dataSet();
    Field *f = fieldAt(index.column());
    // A cell is editable only when the dataset accepts changes, the field is a writable data
    // field, and either AutoEdit may start an edit or an edit is already open.
    if (ds && f && ds->canModify() && !f->readOnly() && f->fieldKind() == FieldKind::Data &&
        (source_->autoEdit() || ds->isEditing()))
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::EditRole)
        return false;
    DataSet *ds = dataSet();
    Field *f = fieldAt(index.column());
    if (!ds || !f || !index.isValid())
        return false;
    return runReported([&] {
        // recNo and currentRow are taken to differ by a fixed offset. Example: recNo 101 with
        // currentRow 3 and target row 5 gives setRecNo(103).
        if (ds->currentRow() != index.row())
            ds->setRecNo(ds->recNo() - ds->currentRow() + index.row());
        // When the dataset cannot be put in edit state, the value is not written.
        if (!source_->edit())
            return;
        f->setText(value.toString());
    });
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const {
    DataSet *ds = dataSet();
    // Stops offering more once every row is fetched or the dataset is inactive.
    return !parent.isValid() && ds && ds->active() && !ds->allFetched();
}

void DataSetModel::fetchMore(const QModelIndex &parent) {
    DataSet *ds = dataSet();
    if (parent.isValid() || !ds)
        return;
    // A chunk of 0 or less falls back to the dataset's own chunk size; the fetched rows reach the
    // model through rowsInserted.
    runReported([&] { ds->fetchMore(chunk_ > 0 ? chunk_ : ds->bufferChunks()); });
}

} // namespace data
