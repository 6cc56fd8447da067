#pragma once

#include "platform/ui/SilentAbort.h"

#include <exception>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace ui {

// Shows an error to the user. The program installs its own dialogs at start;
// without a reporter errors go to the log (stderr). A reporter may end by
// throwing SilentAbort; anything it throws is contained.
using ErrorReporter = std::function<void(const std::exception &)>;

// Installs the reporter and returns the previous one.
ErrorReporter setErrorReporter(ErrorReporter reporter);

// Reports E through the installed reporter. Never throws.
void reportError(const std::exception &e) noexcept;

// Runs program code from a Qt slot, event handler or item-model call: a
// SilentAbort is swallowed, any other exception is reported. Nothing escapes
// into Qt.
template <class F> void guard(F &&f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (const SilentAbort &) {
    } catch (const std::exception &e) {
        reportError(e);
    } catch (...) {
        reportError(std::runtime_error("unknown exception"));
    }
}

// As guard, for code that returns a value: the fallback when it fails.
template <class F, class R = std::invoke_result_t<F>> R guardValue(F &&f, R fallback) noexcept {
    try {
        return std::forward<F>(f)();
    } catch (const SilentAbort &) {
    } catch (const std::exception &e) {
        reportError(e);
    } catch (...) {
        reportError(std::runtime_error("unknown exception"));
    }
    return fallback;
}

// A slot wrapped in guard, for QObject::connect; the signal's arguments are
// passed on when the callable takes them:
//   connect(button, &QPushButton::clicked, this, ui::guarded([this] { Guardar(); }));
template <class F> auto guarded(F f) {
    return [f = std::move(f)](auto &&...args) {
        guard([&] {
            if constexpr (std::is_invocable_v<const F &, decltype(args)...>)
                f(std::forward<decltype(args)>(args)...);
            else
                f();
        });
    };
}

} // namespace ui
