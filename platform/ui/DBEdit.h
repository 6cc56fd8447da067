#pragma once

#include "platform/data/DataLink.h"
#include "platform/ui/KeyFocusHooks.h"

#include <QLineEdit>

namespace ui {

// A line edit bound to one field of a data source: shows the field's text,
// starts editing through the source's AutoEdit when the user types, and
// stores the text when the record is posted or the focus leaves. The base key
// press refuses characters that the field's type cannot hold.
class DBEdit : public KeyFocusHooks<QLineEdit> {
public:
    explicit DBEdit(QWidget *parent = nullptr);
    ~DBEdit() override;

    data::DataSource *dataSource() const { return link_.dataSource(); }
    void setDataSource(data::DataSource *source);
    QString dataField() const { return link_.fieldName(); }
    void setDataField(const QString &name);
    data::Field *field() const { return link_.field(); }

    NotifyEvent OnChange;

protected:
    void keyPress(QChar &key) override;
    void doExit() override;
    void typeReplaced(QChar key, QKeyEvent *event) override;
    // Whether the field's type can take the character.
    static bool isValidChar(const data::Field &field, QChar key);

private:
    void showField();
    void storeText();

    data::FieldDataLink link_;
    bool pending_ = false; // typed and not yet stored
};

} // namespace ui
