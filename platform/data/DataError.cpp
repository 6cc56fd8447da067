/*
 * Keeps each dataset-layer error message both as what() text and as a QString, and throws it with
 * an optional component-name prefix.
 */
#include "platform/data/DataError.h"

namespace data {

DataError::DataError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}

void raiseDataError(const QString &message, const QString &componentName) {
    if (componentName.isEmpty())
        throw DataError(message);
    throw DataError(componentName + QStringLiteral(": ") + message);
}

} // namespace data
