#pragma once

// Internal to platform/fb.

#include "platform/fb/FbApi.h"
#include "platform/fb/FbAttachment.h"

#include <vector>

namespace fb {

namespace detail {

// A transaction or statement made on an attachment. The attachment gives its
// server handles back before it detaches, so that nothing outlives it on the
// client library's side, whatever order the objects are destroyed in.
struct Dependent {
    virtual ~Dependent() = default;
    virtual bool isTransaction() const { return false; }
    virtual bool isActive() const { return false; }
    // Gives back every server handle; the object stays usable.
    virtual void reset() noexcept = 0;
    // The attachment object itself is going away.
    virtual void orphan() noexcept = 0;
    // The transaction (its Impl) is about to end or to be destroyed.
    virtual void transactionEnding(const void *) noexcept {}
    virtual void transactionGone(const void *) noexcept {}
};

} // namespace detail

struct Attachment::Impl {
    ConnectParams params;
    Firebird::IAttachment *attachment = nullptr;
    detail::Status status;
    std::vector<detail::Dependent *> dependents;

    ~Impl();

    // Gives back the dependents' handles, then detaches, or drops the
    // reference when detaching fails. Never throws.
    void release() noexcept;
    // Gives back the statements' handles (before a detach).
    void resetStatements() noexcept;
    bool hasActiveTransaction() const;

    void add(detail::Dependent *dependent) { dependents.push_back(dependent); }
    void remove(detail::Dependent *dependent) noexcept;
    void transactionEnding(const void *transaction) noexcept;
    void transactionGone(const void *transaction) noexcept;

    // The live interface, or fb::Error when not attached.
    Firebird::IAttachment *live() const;
};

} // namespace fb
