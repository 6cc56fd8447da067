/*
 * Keeps the single process-wide error reporter and sends reported exceptions to it, falling back
 * to stderr. The reporting flag stops re-entry: an error reported while the reporter is running is
 * printed rather than reported again.
 */
#include "platform/ui/Guard.h"

#include <QtGlobal>

#include <cstdio>

namespace ui {

namespace {
ErrorReporter &installedReporter() {
    // A function-local static, built on first use.
    static ErrorReporter reporter;
    return reporter;
}
bool reporting = false;
} // namespace

ErrorReporter setErrorReporter(ErrorReporter reporter) {
    // The old reporter is moved out before the new one is moved in, so the caller receives it
    // intact.
    ErrorReporter previous = std::move(installedReporter());
    installedReporter() = std::move(reporter);
    return previous;
}

void reportError(const std::exception &e) noexcept {
    const ErrorReporter &reporter = installedReporter();
    // A failure while reporting (or no reporter at all) still leaves a trace.
    if (!reporter || reporting) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return;
    }
    // Any reportError call made from inside the reporter sees this flag set and prints to stderr
    // instead of recursing.
    reporting = true;
    try {
        reporter(e);
    } catch (const SilentAbort &) {
    } catch (const std::exception &inner) {
        std::fprintf(stderr, "error: %s\nwhile reporting: %s\n", e.what(), inner.what());
    } catch (...) {
        std::fprintf(stderr, "error: %s\nwhile reporting: unknown exception\n", e.what());
    }
    reporting = false;
}

} // namespace ui
