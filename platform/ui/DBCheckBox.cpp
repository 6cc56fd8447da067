/*
 * Keeps a check box and a field in step. showField sets the box from the field with showing_
 * raised, so the box's own toggled handler ignores it. A user toggle writes valueChecked or
 * valueUnchecked to the field once the link can edit.
 */
#include "platform/ui/DBCheckBox.h"

#include "platform/data/Field.h"

namespace ui {

DBCheckBox::DBCheckBox(QWidget *parent) : KeyFocusHooks<QCheckBox>(parent) {
    link_.OnDataChange = [this] { showField(); };
    link_.OnActiveChange = [this] { showField(); };
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_)
            return;
        guard([&] {
            if (link_.field() && link_.edit()) {
                link_.field()->setAsString(on ? valueChecked : valueUnchecked);
            } else if (link_.field()) {
                showField();
                return;
            }
            if (OnClick)
                OnClick(this);
        });
    });
}

DBCheckBox::~DBCheckBox() = default;

void DBCheckBox::setDataSource(data::DataSource *source) {
    link_.setDataSource(source);
    showField();
}

void DBCheckBox::setDataField(const QString &name) {
    link_.setFieldName(name);
    showField();
}

void DBCheckBox::showField() {
    showing_ = true;
    const data::Field *f = link_.field();
    const QString v = f ? f->asString().trimmed() : QString();
    // Trimmed text is compared, so "1 " counts as checked; Boolean fields are also checked when
    // true.
    setChecked(f && (v == valueChecked || (f->dataType() == data::FieldType::Boolean && f->asBoolean())));
    showing_ = false;
}

} // namespace ui
