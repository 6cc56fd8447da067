#pragma once

// Internal to platform/fb.

#include "platform/fb/FbApi.h"
#include "platform/fb/FbTransaction.h"

#include <QByteArray>

namespace fb {

struct Transaction::Impl {
    Attachment *attachment = nullptr;
    QStringList params;
    QByteArray tpb; // built from params
    Firebird::ITransaction *transaction = nullptr;
    detail::Status status;

    // Rolls back, or drops the reference when that fails. Never throws.
    void release() noexcept;
    // The live interface; starts the transaction when it is not active.
    Firebird::ITransaction *live(Transaction &owner);
};

// Builds the transaction parameter buffer from the component's parameter list.
QByteArray buildTpb(const QStringList &params);

} // namespace fb
