/*
 * Builds fb::Error values, either from a parsed status vector or from plain text, and answers
 * queries on the gds codes they carry.
 */
#include "platform/fb/FbError.h"

#include <algorithm>

namespace fb {

Error::Error(std::vector<std::intptr_t> codes, int sqlCode, QString sqlState, QString text)
    : std::runtime_error(text.toStdString()), codes_(std::move(codes)), sqlCode_(sqlCode),
      sqlState_(std::move(sqlState)), text_(std::move(text)) {}

// A text-only error has no codes, SQLCODE 0 and an empty SQLSTATE, so gdsCode() is 0 and
// isRecordInUse() is false.
Error::Error(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}

bool Error::hasCode(std::intptr_t code) const {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

bool Error::isRecordInUse() const {
    // Any position in the vector counts, not just the first code.
    return hasCode(gds::lockConflict) || hasCode(gds::deadlock) || hasCode(gds::updateConflict);
}

} // namespace fb
