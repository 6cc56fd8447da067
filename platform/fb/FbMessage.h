#pragma once

// Internal to platform/fb: one message buffer described by IMessageMetadata,
// with the conversions between its fields and QVariant.

#include "platform/fb/FbApi.h"
#include "platform/fb/FbStatement.h"

#include <QVariant>

#include <vector>

namespace fb::detail {

struct FieldLayout {
    unsigned type = 0; // SQL_xxx without the null flag
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    int charLength = 0;
};

class Message {
public:
    Message() = default;
    ~Message() { reset(); }
    Message(const Message &) = delete;
    Message &operator=(const Message &) = delete;

    // Takes over one reference of metadata (may be null: an empty message).
    void assign(Firebird::IMessageMetadata *metadata, Status &st);
    void reset();

    Firebird::IMessageMetadata *metadata() const { return metadata_; }
    unsigned char *buffer() { return buffer_.data(); }
    int count() const { return int(fields_.size()); }
    const FieldLayout &field(int i) const { return fields_[size_t(i)]; }
    std::vector<ColumnInfo> describe(Status &st) const;

    bool isNull(int i) const;
    QVariant read(int i, Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
                  Status &st) const;
    long long readInteger(int i) const;
    void write(int i, const QVariant &value, Firebird::IAttachment *attachment,
               Firebird::ITransaction *transaction, Status &st);

    // Text parameters travel as VARCHAR; a value longer than the described
    // length widens the message (the server still checks the real width).
    // Returns true when the metadata changed.
    bool widenTextFields(const std::vector<int> &neededBytes, Status &st);
    // Turns CHAR inputs into VARCHAR so that values need no padding.
    void varyingInputs(Status &st);

private:
    void layout(Status &st);
    // Replaces the metadata by a copy that change(builder, field) edits.
    template <class Change> void rebuild(Status &st, Change change);

    Firebird::IMessageMetadata *metadata_ = nullptr;
    std::vector<FieldLayout> fields_;
    std::vector<unsigned char> buffer_;
};

SqlType sqlTypeOf(unsigned type);
int bytesPerChar(unsigned charset);
// Bytes a value takes in a text field.
int textBytes(const QVariant &value);

} // namespace fb::detail
