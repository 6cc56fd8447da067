#pragma once

#include <exception>
#include <functional>

namespace data {

// Where the layer reports an error it cannot pass to a caller (item-model
// calls from Qt views). The program installs its message routine; the default
// writes a warning. A silent abort should be ignored by the reporter.
using ErrorReporter = std::function<void(const std::exception &)>;
void setErrorReporter(ErrorReporter reporter);
void reportError(const std::exception &error);
// Runs fn; any exception goes to reportError(). Returns false on error.
bool runReported(const std::function<void()> &fn);

} // namespace data
