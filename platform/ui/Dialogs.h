#pragma once

#include "platform/ui/SilentAbort.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace ui {

// What a modal dialog asks: its caption, its visible texts (labels and text
// boxes, in widget order, joined by new lines) and the captions of its
// visible push buttons, in the order they stand on screen (left to right).
struct ModalRequest {
    QString caption;
    QString text;
    QStringList buttons;
};

// Reads what a dialog shows (see ModalRequest).
ModalRequest describeDialog(const QDialog &dialog);

// The one place where the program runs a modal dialog: shows it, returns its
// result after it closed. While a ModalAnswerer is installed the answerer
// sees and answers the dialog instead of a user; an exception thrown by the
// answerer is carried out of the dialog's event loop and rethrown here, after
// the dialog closed.
int execModal(QDialog &dialog);

// A plain message box (the platform's message box) run through execModal.
// Returns the standard button that closed it.
QMessageBox::StandardButton showMessage(const QString &caption, const QString &text,
                                        QMessageBox::Icon icon = QMessageBox::NoIcon,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The widget to own a dialog: the active window of the application, if any.
QWidget *dialogParent();

// Helpers for answerers: each closes the dialog the way a user would.
// clickButton compares captions without their '&' markers; false when no
// visible, enabled button has that caption.
bool clickButton(QDialog &dialog, const QString &caption);
void pressKey(QDialog &dialog, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void closeWindow(QDialog &dialog); // the title bar's close box

// Line breaks as the program's texts write them (CR LF, a lone CR or LF)
// turned into '\n' for Qt's widgets.
QString normalizeLineBreaks(const QString &text);

} // namespace ui
