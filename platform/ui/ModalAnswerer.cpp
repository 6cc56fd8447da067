/*
 * Keeps a stack of answerers through a file-level pointer. Each new answerer remembers the one
 * installed before it and becomes current; its destructor puts that one back. Dialogs reach
 * answer() either through arm, called by execModal, or through a 10 ms timer that polls the active
 * modal widget. answer records the request, runs the callback, keeps any exception it throws and
 * rejects a dialog still open.
 */
#include "platform/ui/ModalAnswerer.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace ui {

namespace {
ModalAnswerer *installed = nullptr;
}

ModalAnswerer::ModalAnswerer(Answer answer) : answer_(std::move(answer)), previous_(installed) {
    installed = this;
    // Modal widgets not shown through execModal (a standard file dialog, say)
    // are found by looking at the application's active modal widget.
    timer_ = new QTimer();
    timer_->setInterval(10);
    QObject::connect(timer_, &QTimer::timeout, [this] { poll(); });
    timer_->start();
}

ModalAnswerer::~ModalAnswerer() {
    delete timer_;
    if (installed == this)
        installed = previous_;
}

void ModalAnswerer::setAnswer(Answer answer) {
    answer_ = std::move(answer);
}

ModalAnswerer *ModalAnswerer::current() {
    return installed;
}

void ModalAnswerer::arm(QDialog &dialog) {
    QPointer<QDialog> target(&dialog);
    QTimer::singleShot(0, &dialog, [this, target] {
        if (installed == this && target && target->isVisible() && !answered_.contains(target))
            answer(*target);
    });
}

std::exception_ptr ModalAnswerer::takeFailure() {
    std::exception_ptr f = failure_;
    failure_ = nullptr;
    return f;
}

void ModalAnswerer::poll() {
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible() && !answered_.contains(dialog))
        answer(*dialog);
}

void ModalAnswerer::answer(QDialog &dialog) {
    // Null pointers to destroyed dialogs are dropped first so the list does not grow. The list
    // keeps a visible dialog from being answered twice, once by arm and once by poll.
    answered_.removeAll(QPointer<QDialog>());
    answered_.append(QPointer<QDialog>(&dialog));
    const ModalRequest request = describeDialog(dialog);
    requests_.append(request);
    QPointer<QDialog> target(&dialog);
    try {
        if (answer_)
            answer_(dialog, request);
    } catch (...) {
        failure_ = std::current_exception();
    }
    if (target && target->isVisible())
        target->reject();
}

} // namespace ui
