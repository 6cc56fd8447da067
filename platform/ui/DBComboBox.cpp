/*
 * Binds a combo box to a field through item data. showField selects the item whose value matches
 * the field. A user pick (activated) starts editing and stores the item's value, and OnUpdateData
 * copies the current item's value into the field. showing_ keeps programmatic index changes from
 * raising OnChange.
 */
#include "platform/ui/DBComboBox.h"

#include "platform/data/Field.h"

namespace ui {

DBComboBox::DBComboBox(QWidget *parent) : KeyFocusHooks<QComboBox>(parent) {
    link_.OnDataChange = [this] { showField(); };
    link_.OnActiveChange = [this] { showField(); };
    link_.OnUpdateData = [this] {
        if (data::Field *f = link_.field())
            f->setAsString(currentData().toString());
    };
    connect(this, &QComboBox::activated, this, [this](int) {
        guard([&] {
            if (link_.edit()) {
                link_.modified();
                if (data::Field *f = link_.field())
                    f->setAsString(currentData().toString());
            } else {
                // The record can't be edited, so the box returns to the field's value.
                showField();
            }
        });
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        guard([&] {
            if (!showing_ && OnChange)
                OnChange(this);
        });
    });
}

DBComboBox::~DBComboBox() = default;

void DBComboBox::setDataSource(data::DataSource *source) {
    link_.setDataSource(source);
    showField();
}

void DBComboBox::setDataField(const QString &name) {
    link_.setFieldName(name);
    showField();
}

void DBComboBox::setItems(const QStringList &items) {
    showing_ = true;
    clear();
    for (const QString &item : items) {
        // "Madrid<TAB>M" shows Madrid and stores M, while "Otro" shows and stores Otro. Everything
        // after the first tab is the value.
        const QString text = item.section(QLatin1Char('\t'), 0, 0);
        const QString value = item.contains(QLatin1Char('\t')) ? item.section(QLatin1Char('\t'), 1) : text;
        addItem(text, value);
    }
    // showing_ covers clear() and addItem, so rebuilding the list raises no OnChange; afterwards
    // the field's item is selected.
    showing_ = false;
    showField();
}

void DBComboBox::showField() {
    showing_ = true;
    const data::Field *f = link_.field();
    // findData gives -1 when no item holds the value, which leaves the box with no selection.
    setCurrentIndex(f ? findData(f->asString().trimmed()) : -1);
    showing_ = false;
}

void DBComboBox::hidePopup() {
    KeyFocusHooks<QComboBox>::hidePopup();
    guard([&] {
        if (OnCloseUp)
            OnCloseUp(this);
    });
}

} // namespace ui
