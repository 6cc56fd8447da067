/*
 * Binds a RadioGroup to a field. showField selects the item whose value equals the field's trimmed
 * text. A user pick writes that value back when the link enters edit mode; otherwise the selection
 * reverts to the field.
 */
#include "platform/ui/DBRadioGroup.h"

#include "platform/data/Field.h"

namespace ui {

DBRadioGroup::DBRadioGroup(QWidget *parent) : RadioGroup(parent) {
    link_.OnDataChange = [this] { showField(); };
    link_.OnActiveChange = [this] { showField(); };
}

DBRadioGroup::~DBRadioGroup() = default;

void DBRadioGroup::setDataSource(data::DataSource *source) {
    link_.setDataSource(source);
    showField();
}

void DBRadioGroup::setDataField(const QString &name) {
    link_.setFieldName(name);
    showField();
}

void DBRadioGroup::setValues(const QStringList &values) {
    values_ = values;
    showField();
}

QString DBRadioGroup::valueOf(int index) const {
    if (index < 0)
        return {};
    // Indices past the end of values_ fall back to the item caption. For example, with values
    // {"A"} and items {"Yes","No"}, index 1 gives "No".
    return index < values_.size() ? values_.at(index) : items().value(index);
}

void DBRadioGroup::showField() {
    const data::Field *f = link_.field();
    int index = -1;
    if (f)
        for (int i = 0; i < items().size() && index < 0; ++i)
            if (valueOf(i) == f->asString().trimmed())
                index = i;
    // Index -1, meaning nothing selected, when there is no field or no item matches.
    setItemIndex(index);
}

void DBRadioGroup::userChanged(int index) {
    if (link_.field() && link_.edit())
        link_.field()->setAsString(valueOf(index));
    else if (link_.field())
        showField();
    // The base handler runs after the field was written or the selection restored.
    RadioGroup::userChanged(index);
}

} // namespace ui
