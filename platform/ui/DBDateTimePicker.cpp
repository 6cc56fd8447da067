/*
 * Binds a date editor to a date-time field. showField sets the date with showing_ raised, and user
 * changes start editing and store the date at midnight. Keys typed into the inner line edit are
 * caught by an event filter and go to the key-down step first. Typed two-digit years are moved
 * into the hundred years starting at epoch_.
 */
#include "platform/ui/DBDateTimePicker.h"

#include "platform/data/Field.h"

#include <QCalendarWidget>
#include <QLineEdit>

namespace ui {

DBDateTimePicker::DBDateTimePicker(QWidget *parent) : KeyFocusHooks<QDateEdit>(parent) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    lineEdit()->installEventFilter(this);
    link_.OnDataChange = [this] { showField(); };
    link_.OnActiveChange = [this] { showField(); };
    link_.OnUpdateData = [this] {
        if (data::Field *f = link_.field())
            f->setAsDateTime(QDateTime(date(), QTime(0, 0)));
    };
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate &) {
        if (showing_)
            return;
        guard([&] {
            if (link_.field()) {
                // Editing was refused, so the field's date comes back and OnChange is not raised;
                // with no field, OnChange still fires.
                if (!link_.edit()) {
                    showField();
                    return;
                }
                link_.modified();
                link_.field()->setAsDateTime(QDateTime(date(), QTime(0, 0)));
            }
            if (OnChange)
                OnChange(this);
        });
    });
}

DBDateTimePicker::~DBDateTimePicker() = default;

void DBDateTimePicker::setDataSource(data::DataSource *source) {
    link_.setDataSource(source);
    showField();
}

void DBDateTimePicker::setDataField(const QString &name) {
    link_.setFieldName(name);
    showField();
}

void DBDateTimePicker::showField() {
    showing_ = true;
    const data::Field *f = link_.field();
    // A missing or null field shows minimumDate().
    setDate(f && !f->isNull() ? f->asDateTime().date() : minimumDate());
    showing_ = false;
}

void DBDateTimePicker::openCalendar() {
    QCalendarWidget *calendar = calendarWidget(); // made with the popup
    if (!calendar)
        return;
    calendar->setSelectedDate(date());
    QWidget *popup = calendar->window();
    // The popup opens under the editor's bottom-left corner.
    popup->move(mapToGlobal(rect().bottomLeft()));
    popup->show();
    calendar->setFocus();
}

bool DBDateTimePicker::calendarOpen() const {
    const QCalendarWidget *calendar = calendarWidget();
    return calendar && calendar->window()->isVisible();
}

bool DBDateTimePicker::eventFilter(QObject *watched, QEvent *event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress && !inKey_) {
        auto *key = static_cast<QKeyEvent *>(event);
        int code = key->key();
        bool taken = false;
        // inKey_ keeps a key sent to the line edit again during keyDown from entering keyDown a
        // second time.
        inKey_ = true;
        guard([&] { taken = keyDown(code, key->modifiers()); });
        inKey_ = false;
        // Keys the key-down step took go no further; the rest go to the base filter.
        if (taken)
            return true;
    }
    return KeyFocusHooks<QDateEdit>::eventFilter(watched, event);
}

QDateTime DBDateTimePicker::dateTimeFromText(const QString &text) const {
    QDateTime value = QDateEdit::dateTimeFromText(text);
    const QString year = text.section(QLatin1Char('/'), 2).trimmed();
    // Only a valid date with exactly two year digits is moved. With epoch 1950, "05/03/49" becomes
    // 2049 and "05/03/50" stays 1950.
    if (value.isValid() && year.size() == 2) {
        int y = 1900 + year.toInt();
        while (y < epoch_)
            y += 100;
        while (y >= epoch_ + 100)
            y -= 100;
        value.setDate(QDate(y, value.date().month(), value.date().day()));
    }
    return value;
}

} // namespace ui
