#pragma once

#include <QStyledItemDelegate>

namespace ui {

class DBGrid;

// Paints the grid's cells with the colour hook and hands the keys typed into
// the in-place editor to the grid, which decides where they go.
class DBGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DBGridDelegate(DBGrid *grid);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    DBGrid *grid_;
};

} // namespace ui
