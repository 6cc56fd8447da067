#pragma once

#include "platform/data/DataLink.h"
#include "platform/ui/KeyFocusHooks.h"

#include <QComboBox>
#include <QPointer>

namespace ui {

// A combo box that picks a row of a lookup dataset: it shows the lookup
// dataset's display field and stores its key field in the bound field.
class DBLookupCombo : public KeyFocusHooks<QComboBox> {
public:
    explicit DBLookupCombo(QWidget *parent = nullptr);
    ~DBLookupCombo() override;

    void setDataSource(data::DataSource *source);
    void setDataField(const QString &name);
    // The rows offered, their key field and the field shown.
    void setLookupTable(data::DataSet *table, const QString &keyField, const QString &displayField);
    // Reads the lookup rows again.
    void refreshItems();

    NotifyEvent OnChange, OnCloseUp;

protected:
    void hidePopup() override;

private:
    void showField();
    data::FieldDataLink link_;
    QPointer<data::DataSet> table_;
    QString keyField_, displayField_;
    bool showing_ = false;
};

} // namespace ui
