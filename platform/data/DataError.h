#pragma once

#include <QString>

#include <stdexcept>

namespace data {

// An error raised by the dataset layer itself (the original's database error):
// a field or parameter not found, an operation in the wrong state, a required
// value missing. Server errors arrive as fb::Error and pass through unchanged.
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString &message);
    const QString &message() const { return message_; }

private:
    QString message_;
};

// Throws DataError with the message, prefixed "<component>: " when the
// component has a name (the original's DatabaseError(Message, Component)).
[[noreturn]] void raiseDataError(const QString &message, const QString &componentName = {});

} // namespace data
