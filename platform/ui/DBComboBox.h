#pragma once

#include "platform/data/DataLink.h"
#include "platform/ui/KeyFocusHooks.h"

#include <QComboBox>

namespace ui {

// A combo box bound to a field. Items are "Text" or "Text<TAB>Value": the field
// holds the value (the text when there is none) and the box shows the text.
class DBComboBox : public KeyFocusHooks<QComboBox> {
public:
    explicit DBComboBox(QWidget *parent = nullptr);
    ~DBComboBox() override;

    void setDataSource(data::DataSource *source);
    data::DataSource *dataSource() const { return link_.dataSource(); }
    void setDataField(const QString &name);
    QString dataField() const { return link_.fieldName(); }
    void setItems(const QStringList &items);

    NotifyEvent OnChange, OnCloseUp;

protected:
    void hidePopup() override;

private:
    void showField();
    data::FieldDataLink link_;
    bool showing_ = false;
};

} // namespace ui
