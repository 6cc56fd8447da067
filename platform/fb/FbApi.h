#pragma once

// Internal to platform/fb: the Firebird OO API and the helpers the
// implementation files share. Never include this from a public header.

#include <firebird/Interface.h>

#include <ibase.h>

#include <QString>

#include <memory>

namespace fb::detail {

Firebird::IMaster *master();
Firebird::IUtil *util();
Firebird::IProvider *provider();

// Converts an error status into fb::Error and throws it.
[[noreturn]] void raise(Firebird::IStatus *status);

// One status object, disposed on destruction. Each API call takes it through
// operator& or get(); check() throws fb::Error when the last call failed.
class Status {
public:
    Status() : status_(master()->getStatus()), wrapper_(status_) {}
    ~Status() { status_->dispose(); }
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    Firebird::CheckStatusWrapper *get() { return &wrapper_; }
    Firebird::CheckStatusWrapper *operator&() { return &wrapper_; }
    bool failed() const { return wrapper_.getState() & Firebird::IStatus::STATE_ERRORS; }
    void check() {
        if (failed())
            raise(&wrapper_);
    }

private:
    Firebird::IStatus *status_;
    Firebird::CheckStatusWrapper wrapper_;
};

// Owns one reference of a reference-counted interface.
template <class T> struct Releaser {
    void operator()(T *p) const {
        if (p)
            p->release();
    }
};
template <class T> using Ref = std::unique_ptr<T, Releaser<T>>;

// Owns a disposable interface (IXpbBuilder).
template <class T> struct Disposer {
    void operator()(T *p) const {
        if (p)
            p->dispose();
    }
};
template <class T> using Owned = std::unique_ptr<T, Disposer<T>>;

} // namespace fb::detail
