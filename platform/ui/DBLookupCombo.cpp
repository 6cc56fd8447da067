/*
 * Shows the rows of a lookup dataset in a combo box and keeps the bound field equal to the key of
 * the chosen row. refreshItems fills the items from the lookup table, with the display text as
 * caption and the key as item data. showField selects the item whose key matches the field. A user
 * pick writes the key back only when the link can enter edit mode. The showing_ flag marks index
 * changes made by code, so OnChange fires only for other changes.
 */
#include "platform/ui/DBLookupCombo.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

namespace ui {

DBLookupCombo::DBLookupCombo(QWidget *parent) : KeyFocusHooks<QComboBox>(parent) {
    // Any change of the field's value or of the link's active state reselects the matching item.
    link_.OnDataChange = [this] { showField(); };
    link_.OnActiveChange = [this] { showField(); };
    // When the link asks for the record's data, the current item's key goes into the field.
    link_.OnUpdateData = [this] {
        if (data::Field *f = link_.field())
            f->setValue(currentData());
    };
    // activated fires only on a user pick. If the link cannot enter edit mode, showField puts the
    // field's item back, so the box never shows a value the field lacks.
    connect(this, &QComboBox::activated, this, [this](int) {
        guard([&] {
            if (link_.edit()) {
                link_.modified();
                if (data::Field *f = link_.field())
                    f->setValue(currentData());
            } else {
                showField();
            }
        });
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        guard([&] {
            // Changes made by refreshItems and showField run with showing_ set and do not raise
            // OnChange.
            if (!showing_ && OnChange)
                OnChange(this);
        });
    });
}

DBLookupCombo::~DBLookupCombo() = default;

void DBLookupCombo::setDataSource(data::DataSource *source) {
    link_.setDataSource(source);
    showField();
}

void DBLookupCombo::setDataField(const QString &name) {
    link_.setFieldName(name);
    showField();
}

void DBLookupCombo::setLookupTable(data::DataSet *table, const QString &keyField,
                                   const QString &displayField) {
    table_ = table;
    keyField_ = keyField;
    displayField_ = displayField;
    refreshItems();
}

void DBLookupCombo::refreshItems() {
    showing_ = true;
    clear();
    if (table_ && table_->active()) {
        table_->fetchMore(-1);
        const data::Field &key = table_->fieldByName(keyField_);
        const data::Field &shown = table_->fieldByName(displayField_);
        for (int row = 0; row < table_->rowCount(); ++row)
            table_->withRow(row, [&] { addItem(shown.displayText(), key.value()); });
    }
    // The list was rebuilt from scratch, so the field's item has to be found again.
    showing_ = false;
    showField();
}

void DBLookupCombo::showField() {
    showing_ = true;
    const data::Field *f = link_.field();
    int index = -1;
    if (f && !f->isNull())
        for (int i = 0; i < count() && index < 0; ++i)
            if (itemData(i).toString().trimmed() == f->asString().trimmed())
                index = i;
    setCurrentIndex(index);
    showing_ = false;
}

void DBLookupCombo::hidePopup() {
    // The popup is closed by the base class first; OnCloseUp then runs under guard, so its
    // exceptions are reported rather than passed into Qt.
    KeyFocusHooks<QComboBox>::hidePopup();
    guard([&] {
        if (OnCloseUp)
            OnCloseUp(this);
    });
}

} // namespace ui
