#pragma once

#include "platform/data/DataLink.h"
#include "platform/ui/KeyFocusHooks.h"

#include <QDateEdit>

namespace ui {

// A date editor bound to a field, with a drop-down calendar. Two-digit years
// fall in the hundred years starting at epoch().
class DBDateTimePicker : public KeyFocusHooks<QDateEdit> {
public:
    explicit DBDateTimePicker(QWidget *parent = nullptr);
    ~DBDateTimePicker() override;

    void setDataSource(data::DataSource *source);
    void setDataField(const QString &name);
    int epoch() const { return epoch_; }
    void setEpoch(int year) { epoch_ = year; }
    // The first year and the years per column of the calendar's year list.
    int yearPopupStart = 0;
    int yearPopupPerColumn = 10;
    // Opens the drop-down calendar.
    void openCalendar();
    bool calendarOpen() const;

    NotifyEvent OnChange, OnCloseUp;

protected:
    QDateTime dateTimeFromText(const QString &text) const override;
    // The keys reach the inner line edit first: the key-down step sees them there.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showField();
    data::FieldDataLink link_;
    int epoch_ = 1950;
    bool showing_ = false;
    bool inKey_ = false;
};

} // namespace ui
