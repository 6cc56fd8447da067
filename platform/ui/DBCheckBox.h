#pragma once

#include "platform/data/DataLink.h"
#include "platform/ui/KeyFocusHooks.h"

#include <QCheckBox>

namespace ui {

// A check box bound to a field: checked when the field holds valueChecked.
class DBCheckBox : public KeyFocusHooks<QCheckBox> {
public:
    explicit DBCheckBox(QWidget *parent = nullptr);
    ~DBCheckBox() override;

    void setDataSource(data::DataSource *source);
    void setDataField(const QString &name);
    QString valueChecked = QStringLiteral("1");
    QString valueUnchecked = QStringLiteral("0");

    NotifyEvent OnClick;

private:
    void showField();
    data::FieldDataLink link_;
    bool showing_ = false;
};

} // namespace ui
