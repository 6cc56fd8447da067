#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace fb {

// Well-known gds codes the program tests for.
namespace gds {
constexpr std::intptr_t lockConflict = 335544345;   // lock conflict on no wait transaction
constexpr std::intptr_t deadlock = 335544336;       // deadlock
constexpr std::intptr_t updateConflict = 335544451; // update conflicts with concurrent update
constexpr std::intptr_t concurrentTransaction = 335544878;
constexpr std::intptr_t loginFailed = 335544472; // your user name and password are not defined
} // namespace gds

// A failure reported by the Firebird client or server. Carries the whole status
// vector: every gds code in order, the SQLCODE the client library derives from
// it, the SQLSTATE and the formatted message text.
class Error : public std::runtime_error {
public:
    Error(std::vector<std::intptr_t> codes, int sqlCode, QString sqlState, QString text);
    // An error raised by this layer itself (misuse, conversion), not by the server.
    explicit Error(const QString &text);

    const std::vector<std::intptr_t> &codes() const { return codes_; }
    int sqlCode() const { return sqlCode_; }
    const QString &sqlState() const { return sqlState_; }
    const QString &text() const { return text_; }

    // First gds code of the vector, 0 if none.
    std::intptr_t gdsCode() const { return codes_.empty() ? 0 : codes_.front(); }
    bool hasCode(std::intptr_t code) const;
    // The row is being changed by another user's transaction: any of
    // lock conflict, deadlock or update conflict anywhere in the vector.
    bool isRecordInUse() const;

private:
    std::vector<std::intptr_t> codes_;
    int sqlCode_ = 0;
    QString sqlState_;
    QString text_;
};

} // namespace fb
