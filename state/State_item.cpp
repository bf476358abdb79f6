/*
 * Answers a view's requests for a cell's text: data() settles on caption, placeholder or value,
 * and readValue() fetches the bytes that StateValueFormat renders.
 */
#include "state/State_item.h"

#include "model/StateBuffer.h"
#include "state/StateValueFormat.h"

State_item::State_item(const QString &caption)
    : caption(caption)
{
    setFlags(kCellFlags);
}

State_item::State_item(const TStateItemDesc &desc)
    : kind(desc.kind)
    , value(desc.value)
    , valid(desc.valid)
    , text_on(desc.text_on)
    , text_off(desc.text_off)
    , text_invalid(desc.text_invalid)
    , length(desc.length)
    , type(desc.type)
    , maxDecimals(desc.maxDecimals)
{
    setFlags(kCellFlags);
}

QVariant State_item::data(int role) const
{
    // Other roles hold only what was set on the item (its flags among them); alignment, font and
    // colours stay the view's defaults.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QStandardItem::data(role);
    // Must come first: a caption item has kind KindNumber by default and would otherwise ask the
    // buffer for row -1.
    if (isFixedText())
        return caption;
    // Read through the pointer on every call, so the byte must outlive the item.
    if (valid && *valid == 0)
        return text_invalid;
    switch (kind) {
    case KindNumber:
    case KindDateTime:
    case KindOnOff:
    case KindText:
    case KindLinkState: {
        bool received = false;
        const QByteArray bytes = readValue(&received);
        if (!received)
            return text_invalid;
        return StateValueFormat::format(kind, type, bytes, text_on, text_off, maxDecimals);
    }
    }
    return QVariant();
}

QByteArray State_item::readValue(bool *received) const
{
    QByteArray bytes = state_buffer().value(value, received);
    // Cuts a 10-byte value to 4 when length is 4; a shorter value stays whole, and length 0 gives
    // empty text.
    if (kind == KindText)
        bytes.truncate(length);
    return bytes;
}
