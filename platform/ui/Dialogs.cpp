/*
 * Sends every modal dialog through execModal. That function hands the dialog to an installed
 * ModalAnswerer; if none is installed on the offscreen platform, it rejects the dialog at once.
 * describeDialog turns a dialog into a ModalRequest from its title, its visible texts and its
 * visible push buttons. clickButton, pressKey and closeWindow let an answerer close a dialog the
 * way a user would. visibleButtons gives the on-screen order shared by the request's button list
 * and by clickButton.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace ui {

namespace {

// For example, "&Save && Close" becomes "Save & Close": the "\x01" placeholder protects the
// doubled ampersand while the single markers are removed.
QString withoutMnemonic(QString caption) {
    // "&&" is a literal ampersand, a single '&' marks the access key.
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

QList<QAbstractButton *> visibleButtons(const QDialog &dialog) {
    QList<QAbstractButton *> result;
    for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>()) {
        // Only push buttons count; check boxes, radio buttons and tool buttons are left out.
        if (qobject_cast<QPushButton *>(b) && b->isVisibleTo(&dialog))
            result.append(b);
    }
    // Buttons whose top edges fall in the same 8-pixel band count as one row and are ordered by x.
    // Tops at y 10 and 14 share band 1; tops at 15 and 16 fall in bands 1 and 2 and are ordered by
    // y. The stable sort keeps child order for ties.
    std::stable_sort(result.begin(), result.end(), [&dialog](QAbstractButton *a, QAbstractButton *b) {
        const QPoint pa = a->mapTo(&dialog, QPoint(0, 0));
        const QPoint pb = b->mapTo(&dialog, QPoint(0, 0));
        return pa.y() / 8 != pb.y() / 8 ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return result;
}

bool isHeadless() {
    // The offscreen platform has no display, so no user can answer a dialog there.
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

} // namespace

QString normalizeLineBreaks(const QString &text) {
    QString result = text;
    // CR LF is replaced first, so it becomes a single '\n' instead of two.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

ModalRequest describeDialog(const QDialog &dialog) {
    ModalRequest request;
    request.caption = dialog.windowTitle();
    QStringList texts;
    // A message box is described by its main and informative texts. Any other dialog is described
    // by its visible labels and text editors, in findChildren order.
    if (auto *box = qobject_cast<const QMessageBox *>(&dialog)) {
        texts << box->text();
        if (!box->informativeText().isEmpty())
            texts << box->informativeText();
    } else {
        for (QWidget *w : dialog.findChildren<QWidget *>()) {
            if (!w->isVisibleTo(&dialog))
                continue;
            if (auto *label = qobject_cast<QLabel *>(w)) {
                if (!label->text().isEmpty())
                    texts << label->text();
            } else if (auto *edit = qobject_cast<QTextEdit *>(w)) {
                texts << edit->toPlainText();
            } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
                // A plain-text editor with zero height is not on screen and is left out.
                if (plain->height() > 0)
                    texts << plain->toPlainText();
            }
        }
    }
    request.text = texts.join(QLatin1Char('\n'));
    for (QAbstractButton *b : visibleButtons(dialog))
        request.buttons << withoutMnemonic(b->text());
    return request;
}

int execModal(QDialog &dialog) {
    ModalAnswerer *answerer = ModalAnswerer::current();
    if (answerer) {
        answerer->arm(dialog);
    } else if (isHeadless()) {
        // Nobody could ever answer: refuse at once instead of blocking.
        const ModalRequest r = describeDialog(dialog);
        qWarning("Unanswered modal dialog refused: \"%s\" %s", qPrintable(r.caption), qPrintable(r.text));
        // The zero-delay timer fires once exec's event loop is running and rejects the dialog, so
        // exec returns at once. Using the dialog as context drops the timer if the dialog goes
        // away first.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
    }
    const int result = dialog.exec();
    // The answerer's failure is rethrown only if that same answerer is still installed after exec
    // returns.
    if (answerer && ModalAnswerer::current() == answerer) {
        if (std::exception_ptr failure = answerer->takeFailure())
            std::rethrow_exception(failure);
    }
    return result;
}

QMessageBox::StandardButton showMessage(const QString &caption, const QString &text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, caption, normalizeLineBreaks(text), buttons, dialogParent());
    // Plain text keeps markup-like characters in the message from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    execModal(box);
    QAbstractButton *clicked = box.clickedButton();
    // A box closed without clicking a button, for example through the close box, gives NoButton.
    return clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
}

QWidget *dialogParent() {
    return QApplication::activeWindow();
}

bool clickButton(QDialog &dialog, const QString &caption) {
    const QString wanted = withoutMnemonic(caption);
    for (QAbstractButton *b : visibleButtons(dialog)) {
        if (b->isEnabled() && withoutMnemonic(b->text()) == wanted) {
            b->click();
            return true;
        }
    }
    return false;
}

void pressKey(QDialog &dialog, int key, Qt::KeyboardModifiers modifiers) {
    // The key goes to the focused child, as typing would; with no focused child it goes to the
    // dialog itself.
    QWidget *target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

void closeWindow(QDialog &dialog) {
    dialog.close();
}

} // namespace ui
