/*
 * Turns raw answer bytes into a key, a session or a list of updates. Each reader first cuts the
 * answer at its first zero byte, then checks or splits the rest; numbers go through one digit
 * parser that cannot fail. Nothing is kept between calls.
 */
#include "canupdate/CanAnswers.h"

#include <QList>

namespace
{

// The text of an answer: up to its first zero byte.
QByteArray textOf(const QByteArray &answer)
{
    const int zero = answer.indexOf('\0');
    return zero < 0 ? answer : answer.left(zero);
}

bool visibleAscii(const QByteArray &text)
{
    for (char c : text) {
        // The cast matters where char is signed: bytes from 0x80 up would otherwise compare as
        // negative.
        if (uchar(c) <= 0x20 || uchar(c) >= 0x7f)
            return false;
    }
    return true;
}

// The decimal number at the start of `text`, modulo 2^32 (no digits: 0).
quint32 leadingNumber(const QByteArray &text)
{
    quint32 value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Unsigned arithmetic wraps, so 4294967297 gives 1.
        value = value * 10u + quint32(c - '0');
    }
    return value;
}

} // namespace

namespace CanAnswers
{

std::optional<QByteArray> serverKey(const QByteArray &answer)
{
    const QByteArray key = textOf(answer);
    if (key.size() != kKeyLength)
        return std::nullopt;
    return key;
}

std::optional<TCanSession> session(const QByteArray &answer, ESessionError *error)
{
    const QByteArray text = textOf(answer);
    ESessionError dummy;
    ESessionError &e = error ? *error : dummy;
    const int separator = text.indexOf(';');
    if (separator < 0) {
        e = ESessionError::NoSeparator;
        return std::nullopt;
    }
    TCanSession s;
    s.id = text.left(separator);
    // An answer that starts with ";" has its separator at 0 and so an empty id, which ends here as
    // BadId.
    if (s.id.isEmpty() || s.id.size() > kMaxSessionId || !visibleAscii(s.id)) {
        e = ESessionError::BadId;
        return std::nullopt;
    }
    // For "ab;258" the number is 258 and the mode 258 & 0xff = 2.
    s.mode = uint8_t(leadingNumber(text.mid(separator + 1)) & 0xffu);
    e = ESessionError::None;
    return s;
}

QVector<TCanUpdateEntry> updateList(const QByteArray &answer)
{
    QVector<TCanUpdateEntry> entries;
    for (const QByteArray &line : textOf(answer).split('\n')) {
        if (!line.contains(";;"))
            continue;
        QList<QByteArray> fields;
        for (const QByteArray &field : line.split(';')) {
            if (!field.isEmpty())
                fields.append(field);
        }
        // "11;;50;3" splits into 11, an empty field, 50 and 3; dropping the empty one leaves
        // exactly three.
        if (fields.size() < 3)
            continue;
        entries.append({leadingNumber(fields[0]), leadingNumber(fields[1]), leadingNumber(fields[2])});
    }
    return entries;
}

} // namespace CanAnswers
