#pragma once

// Internal to platform/fb.

#include "platform/fb/FbApi.h"
#include "platform/fb/FbAttachment.h"

namespace fb {

struct Attachment::Impl {
    ConnectParams params;
    Firebird::IAttachment *attachment = nullptr;
    detail::Status status;

    // Detaches, or drops the reference when detaching fails. Never throws.
    void release() noexcept;

    // The live interface, or fb::Error when not attached.
    Firebird::IAttachment *live() const;
};

} // namespace fb
