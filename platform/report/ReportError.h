#pragma once

#include <QString>
#include <stdexcept>

namespace report {

// Every failure of the report layer: a template or page file that cannot be read,
// a dataset or field a template names that is not there, an export or print that failed.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

} // namespace report
