#pragma once

#include "platform/data/DataLink.h"
#include "platform/ui/RadioGroup.h"

namespace ui {

// A radio group bound to a field: item i stands for values()[i] (its caption
// when no values are given).
class DBRadioGroup : public RadioGroup {
public:
    explicit DBRadioGroup(QWidget *parent = nullptr);
    ~DBRadioGroup() override;

    void setDataSource(data::DataSource *source);
    void setDataField(const QString &name);
    void setValues(const QStringList &values);

protected:
    void userChanged(int index) override;

private:
    QString valueOf(int index) const;
    void showField();
    data::FieldDataLink link_;
    QStringList values_;
};

} // namespace ui
