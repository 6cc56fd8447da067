/*
 * Layers the grid's settings over the dataset model. Check-box fields are keyed by upper-case
 * field name, so matching ignores case; they show a check state instead of text and store their
 * checked or unchecked value. Non-empty titles from the grid replace the header text. The vertical
 * header marks only the dataset's current row. Flags combine the base model's editability with the
 * grid-wide read-only flag, per-column read-only and calculated-field rules.
 */
#include "platform/ui/DBGridModel.h"

#include "platform/data/Field.h"
#include "platform/ui/Guard.h"

namespace ui {

void DBGridModel::setCheckBox(const QString &fieldName, const QString &checked, const QString &unchecked) {
    checkBoxes_.insert(fieldName.toUpper(), {checked, unchecked});
}

bool DBGridModel::isCheckBoxField(const QString &fieldName) const {
    return checkBoxes_.contains(fieldName.toUpper());
}

bool DBGridModel::isCheckBox(int column) const {
    const data::Field *f = fieldAt(column);
    return f && isCheckBoxField(f->fieldName());
}

void DBGridModel::indicatorChanged() {
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

QVariant DBGridModel::data(const QModelIndex &index, int role) const {
    if (index.isValid() && isCheckBox(index.column())) {
        // A check-box cell returns nothing for the text roles, so only its check state is shown.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return {};
        if (role == Qt::CheckStateRole) {
            // The stored text is trimmed before comparing; any other value, including the
            // unchecked value or an empty field, reads as unchecked.
            const QString text = data::DataSetModel::data(index, Qt::EditRole).toString().trimmed();
            const CheckValues &v = checkBoxes_.value(fieldAt(index.column())->fieldName().toUpper());
            return text == v.checked ? Qt::Checked : Qt::Unchecked;
        }
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
    }
    return data::DataSetModel::data(index, role);
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < titles_.size() && !titles_.at(section).isEmpty()) {
        QString title = titles_.at(section);
        // A tilde splits a title into lines, e.g. "Unit~Price" shows as "Unit" over "Price".
        return title.replace(QLatin1Char('~'), QLatin1Char('\n'));
    }
    if (orientation == Qt::Vertical) {
        if (role != Qt::DisplayRole)
            return {};
        const data::DataSet *ds = dataSet();
        if (!ds || !ds->active() || ds->currentRow() != section)
            return QString();
        // The current row shows "*" while inserting, "I" while editing and an arrow in any other
        // state.
        switch (ds->state()) {
        case data::DataSetState::Insert:
            return QStringLiteral("*");
        case data::DataSetState::Edit:
            return QStringLiteral("I");
        default:
            return QStringLiteral("\u25BA");
        }
    }
    return data::DataSetModel::headerData(section, orientation, role);
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex &index) const {
    Qt::ItemFlags f = data::DataSetModel::flags(index);
    if (!index.isValid())
        return f;
    const data::Field *field = fieldAt(index.column());
    const bool calculated = field && field->isCalculated();
    // A calculated field is editable only with editCalculated_. The grid-wide flag or a true
    // readOnlyColumns_ entry overrides that, and columns beyond the end of readOnlyColumns_ count
    // as writable.
    bool editable = (f & Qt::ItemIsEditable) || (calculated && editCalculated_);
    if (gridReadOnly_ || (index.column() < readOnlyColumns_.size() && readOnlyColumns_.at(index.column())) ||
        (calculated && !editCalculated_))
        editable = false;
    // Editability is cleared and granted again, so a check-box column is toggled through
    // ItemIsUserCheckable and never gets ItemIsEditable.
    f &= ~Qt::ItemIsEditable;
    if (isCheckBox(index.column())) {
        if (editable)
            f |= Qt::ItemIsUserCheckable;
    } else if (editable) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool DBGridModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role == Qt::CheckStateRole && isCheckBox(index.column())) {
        const CheckValues &v = checkBoxes_.value(fieldAt(index.column())->fieldName().toUpper());
        // The view sends a check state, which becomes the field's configured text; with the grid's
        // default values, Checked writes "1" and Unchecked writes "0".
        const bool checked = value.toInt() == Qt::Checked;
        return data::DataSetModel::setData(index, checked ? v.checked : v.unchecked, Qt::EditRole);
    }
    return data::DataSetModel::setData(index, value, role);
}

} // namespace ui
