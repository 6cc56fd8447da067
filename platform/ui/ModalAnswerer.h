#pragma once

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QPointer>

#include <exception>
#include <functional>

class QDialog;
class QTimer;

namespace ui {

// Answers the program's modal dialogs instead of a user (tests, scripted
// runs). While an object of this class lives, every dialog run through
// execModal, and any other modal dialog that becomes the application's active
// modal widget, is handed to the answer callback once, from inside its event
// loop. The callback closes it (clickButton, pressKey, closeWindow ...); a
// dialog the callback leaves open is rejected so that nothing blocks. Every
// request is recorded in order.
//
// Exceptions thrown by the callback never cross the event loop: the dialog is
// rejected and execModal rethrows the exception to its caller.
class ModalAnswerer {
public:
    using Answer = std::function<void(QDialog &dialog, const ModalRequest &request)>;

    explicit ModalAnswerer(Answer answer);
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer &) = delete;
    ModalAnswerer &operator=(const ModalAnswerer &) = delete;

    void setAnswer(Answer answer);
    const QList<ModalRequest> &requests() const { return requests_; }
    int count() const { return static_cast<int>(requests_.size()); }
    void clear() { requests_.clear(); }

    // The installed answerer, or null.
    static ModalAnswerer *current();

    // Used by execModal: answer this dialog as soon as its event loop runs.
    void arm(QDialog &dialog);
    // The exception the callback threw for the dialog last answered, cleared.
    std::exception_ptr takeFailure();

private:
    void poll();
    void answer(QDialog &dialog);

    Answer answer_;
    QList<ModalRequest> requests_;
    QList<QPointer<QDialog>> answered_;
    QTimer *timer_ = nullptr;
    ModalAnswerer *previous_ = nullptr;
    std::exception_ptr failure_;
};

} // namespace ui
