#pragma once

// Internal to platform/fb.

#include "platform/fb/FbApi.h"
#include "platform/fb/FbAttachmentImpl.h"
#include "platform/fb/FbTransaction.h"

#include <QByteArray>

namespace fb {

struct Transaction::Impl final : detail::Dependent {
    Attachment *attachment = nullptr;
    Attachment::Impl *owner = nullptr; // null once the attachment is gone
    QStringList params;
    QByteArray tpb; // built from params
    Firebird::ITransaction *transaction = nullptr;
    detail::Status status;

    ~Impl() override;
    bool isTransaction() const override { return true; }
    bool isActive() const override { return transaction != nullptr; }
    // Rolls back, or drops the reference when that fails. Never throws.
    void reset() noexcept override;
    void orphan() noexcept override;

    // The live interface; starts the transaction when it is not active.
    Firebird::ITransaction *live(Transaction &self);
    // Closes the cursors opened in this transaction before it ends.
    void ending() noexcept;
};

// Builds the transaction parameter buffer from the component's parameter list.
QByteArray buildTpb(const QStringList &params);

} // namespace fb
