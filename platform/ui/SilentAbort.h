#pragma once

#include <exception>

namespace ui {

// Stops the action in progress without any further message: the guard that
// runs program code from Qt slots and events swallows it.
class SilentAbort : public std::exception {
public:
    const char *what() const noexcept override { return "operation aborted"; }
};

[[noreturn]] inline void abortSilently() {
    throw SilentAbort();
}

} // namespace ui
