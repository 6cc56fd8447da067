/*
 * Keeps a line edit and a field in step. showField shows the field's edit text while focused and
 * its display text otherwise. Typing starts editing and marks the text pending, and the text is
 * stored either by the link's update step or on leaving the edit. Key presses are filtered by the
 * field's type before the base handling.
 */
#include "platform/ui/DBEdit.h"

#include "platform/data/Field.h"

#include <QLocale>

namespace ui {

DBEdit::DBEdit(QWidget *parent) : KeyFocusHooks<QLineEdit>(parent) {
    link_.OnDataChange = [this] { showField(); };
    link_.OnUpdateData = [this] { storeText(); };
    link_.OnActiveChange = [this] { showField(); };
    // The edit is read-only whenever the link reports the field can't be modified.
    link_.OnEditingChange = [this] { setReadOnly(!link_.canModify()); };
    connect(this, &QLineEdit::textEdited, this, [this] {
        guard([&] {
            // Starting the edit shows the record again: what was typed stays.
            const QString typed = text();
            const int cursor = cursorPosition();
            // When editing is refused, showField puts the field's value back over what was typed.
            if (link_.edit()) {
                if (text() != typed) {
                    setText(typed);
                    setCursorPosition(cursor);
                }
                link_.modified();
                // pending_ lets doExit store the text when focus leaves.
                pending_ = true;
            } else
                showField();
        });
    });
    connect(this, &QLineEdit::textChanged, this, [this] {
        guard([&] {
            // OnChange fires for every text change, including those made by showField.
            if (OnChange)
                OnChange(this);
        });
    });
}

DBEdit::~DBEdit() = default;

void DBEdit::setDataSource(data::DataSource *source) {
    link_.setDataSource(source);
    showField();
}

void DBEdit::setDataField(const QString &name) {
    link_.setFieldName(name);
    showField();
}

void DBEdit::showField() {
    pending_ = false;
    const data::Field *f = link_.field();
    setText(f ? (hasFocus() ? f->text() : f->displayText()) : QString());
}

void DBEdit::storeText() {
    pending_ = false;
    if (data::Field *f = link_.field())
        f->setText(text());
}

void DBEdit::doExit() {
    // What was typed goes to the field when the focus leaves.
    guard([&] {
        // Only pending text is stored, and only while the source is editing.
        if (pending_ && link_.editing())
            storeText();
    });
    KeyFocusHooks<QLineEdit>::doExit();
}

bool DBEdit::isValidChar(const data::Field &field, QChar key) {
    const QString separator = QLocale().decimalPoint();
    // Integer types take digits and signs. Float also takes E, e and the current locale's decimal
    // separator, so with a comma separator a period is refused. Other types take anything.
    switch (field.dataType()) {
    case data::FieldType::SmallInt:
    case data::FieldType::Integer:
    case data::FieldType::LargeInt:
        return key.isDigit() || key == QLatin1Char('+') || key == QLatin1Char('-');
    case data::FieldType::Float:
        return key.isDigit() || key == QLatin1Char('+') || key == QLatin1Char('-') ||
               key == QLatin1Char('E') || key == QLatin1Char('e') || separator.contains(key);
    default:
        return true;
    }
}

void DBEdit::keyPress(QChar &key) {
    if (const data::Field *f = link_.field(); f && !isValidChar(*f, key))
        key = QChar();
    KeyFocusHooks<QLineEdit>::keyPress(key);
}

void DBEdit::typeReplaced(QChar key, QKeyEvent *event) {
    // The replacement character goes straight to QLineEdit with the original key code and
    // modifiers, bypassing any override of keyPressEvent above it.
    QKeyEvent replaced(QEvent::KeyPress, event->key(), event->modifiers(), QString(key));
    QLineEdit::keyPressEvent(&replaced);
}

} // namespace ui
