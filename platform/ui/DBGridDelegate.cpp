/*
 * Connects the grid's cell painting and editor keys to the grid. initStyleOption asks
 * highlightCell for each cell's font and colours. eventFilter offers every key pressed in the
 * in-place editor to the grid's editorKey first, then hands a printable character to the grid's
 * key-press step, which may keep, replace or refuse it.
 */
#include "platform/ui/DBGridDelegate.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/Guard.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

DBGridDelegate::DBGridDelegate(DBGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

void DBGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    QFont font = option->font;
    QColor background, text;
    if (grid_->highlightCell(index.row(), index.column(), font, background, text)) {
        option->font = font;
        if (background.isValid())
            option->backgroundBrush = background;
        // Both Text and HighlightedText get the hook's colour, so a selected cell keeps the same
        // text colour.
        if (text.isValid()) {
            option->palette.setColor(QPalette::Text, text);
            option->palette.setColor(QPalette::HighlightedText, text);
        }
    }
}

bool DBGridDelegate::eventFilter(QObject *editor, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(editor, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (grid_->editorKey(key))
        return true;
    if (key->text().isEmpty() || !key->text().at(0).isPrint())
        return QStyledItemDelegate::eventFilter(editor, event);
    QChar c = key->text().at(0);
    const QChar typed = c;
    guard([&] { grid_->editorKeyPress(c); });
    // A null character from the hook drops the key. A different character is inserted into a line
    // editor instead of the typed one. Otherwise, or for other editors, the original event goes
    // on.
    if (c.isNull())
        return true; // refused
    if (c != typed) {
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->insert(QString(c));
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

} // namespace ui
