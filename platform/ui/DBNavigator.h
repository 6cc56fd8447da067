#pragma once

#include "platform/data/DataSource.h"

#include <QFlags>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QToolButton;

namespace ui {

// A row of buttons that moves through and edits the dataset of a data source.
// The buttons follow the dataset: with no active dataset all are disabled;
// while browsing the moves are enabled by bof/eof and the edits by whether the
// dataset can be modified; while editing only Post and Cancel are enabled.
class DBNavigator : public QWidget {
public:
    enum class Button {
        First = 0x001,
        Prior = 0x002,
        Next = 0x004,
        Last = 0x008,
        Insert = 0x010,
        Delete = 0x020,
        Edit = 0x040,
        Post = 0x080,
        Cancel = 0x100,
        Refresh = 0x200,
    };
    Q_DECLARE_FLAGS(Buttons, Button)
    static constexpr int buttonCount = 10;

    explicit DBNavigator(QWidget *parent = nullptr);
    ~DBNavigator() override;

    data::DataSource *dataSource() const { return source_; }
    void setDataSource(data::DataSource *source);

    Buttons visibleButtons() const { return visible_; }
    void setVisibleButtons(Buttons buttons);

    QToolButton *button(Button which) const;
    // Runs what the button does, as a click would (a disabled button does nothing).
    void click(Button which);

    // Asked before Delete removes the current row; false keeps it. Without a
    // hook the row is removed at once.
    std::function<bool()> ConfirmDelete;

private:
    void connectSource();
    void disconnectSource();
    void updateButtons();
    void run(Button which);

    QPointer<data::DataSource> source_;
    std::vector<QMetaObject::Connection> connections_;
    std::array<QToolButton *, buttonCount> buttons_{};
    Buttons visible_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DBNavigator::Buttons)

} // namespace ui
