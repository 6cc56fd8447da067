#include "platform/data/ErrorReporter.h"

#include <QDebug>

#include <stdexcept>

namespace data {

namespace {
ErrorReporter &reporter() {
    static ErrorReporter r;
    return r;
}
} // namespace

void setErrorReporter(ErrorReporter r) {
    reporter() = std::move(r);
}

void reportError(const std::exception &error) {
    try {
        if (reporter())
            reporter()(error);
        else
            qWarning("%s", error.what());
    } catch (...) {
        // A reporter may end with a silent abort; nothing more to do here.
    }
}

bool runReported(const std::function<void()> &fn) {
    try {
        fn();
        return true;
    } catch (const std::exception &e) {
        reportError(e);
    } catch (...) {
        reportError(std::runtime_error("unknown exception"));
    }
    return false;
}

} // namespace data
