/*
 * Converts a setting field between its stored bytes and a JSON value, choosing the form by the
 * field's type. toJson and fromJson give booleans, floats, texts and hex their own branches and
 * send the plain unsigned types through a shared tail. Both take their numeric limits from range
 * and their byte count from width, so a change there affects reading and writing alike. jsonText
 * then prints a value as document text.
 */
#include "model/SettingFieldValue.h"

#include "model/Cp1251.h"
#include "model/LittleEndianFloat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtEndian>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{

bool isNumeric(EFieldType t)
{
    switch (t) {
    case EFieldType::U8:
    case EFieldType::U16:
    case EFieldType::U32:
    case EFieldType::U8OrOff:
    case EFieldType::U16OrOff:
    case EFieldType::Combo:
    case EFieldType::Event:
    case EFieldType::Decimal:
        return true;
    default:
        return false;
    }
}

bool hasOffType(EFieldType t)
{
    return t == EFieldType::U8OrOff || t == EFieldType::U16OrOff;
}

// Starts at the last byte, the most significant one: bytes 10 27 (hex) give 0x2710, which is
// 10000. An empty array gives 0.
quint64 unsignedOf(const QByteArray &b)
{
    quint64 v = 0;
    for (int i = b.size() - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(i));
    return v;
}

// The inverse of unsignedOf. Bits above the width are dropped silently, so the caller must check
// the range first.
QByteArray littleEndian(quint64 v, int width)
{
    QByteArray out(width, 0);
    for (int i = 0; i < width; ++i, v >>= 8)
        out[i] = char(v & 0xff);
    return out;
}

// Hex as the window shows a field: the last byte first.
QString reversedHex(const QByteArray &bytes)
{
    QByteArray r(bytes.size(), 0);
    for (int i = 0; i < bytes.size(); ++i)
        r[i] = bytes.at(bytes.size() - 1 - i);
    return QString::fromLatin1(r.toHex());
}


QString rangeText(qint64 min, qint64 max, bool off)
{
    const QString range = QStringLiteral("%1..%2").arg(min).arg(max);
    // Zero is named separately only when the range does not already include it: an off field from
    // 10 to 255 reads "0 or 10..255".
    return off && min > 0 ? QStringLiteral("0 or ") + range : range;
}

} // namespace

int SettingFieldValue::width(const TNamedField &f)
{
    // A row with width 0 counts as one byte, so toJson can read the first byte once the size
    // matches.
    return qMax<int>(1, f.row->width);
}

quint8 SettingFieldValue::mask(const TNamedField &f)
{
    return f.row->type == EFieldType::Bit ? quint8(1u << f.row->bit) : quint8(0xff);
}

bool SettingFieldValue::hasOff(const TNamedField &f)
{
    return hasOffType(f.row->type);
}

const char *SettingFieldValue::kind(const TNamedField &f)
{
    switch (f.row->type) {
    case EFieldType::Check:
    case EFieldType::Yes2No1:
    case EFieldType::Bit:
        return "boolean";
    case EFieldType::Float:
        return "number";
    case EFieldType::Text:
        return "text";
    case EFieldType::Hex:
    case EFieldType::Hex32:
        return "hex";
    default:
        return isNumeric(f.row->type) && width(f) <= 6 ? "integer" : "hex";
    }
}

// Writes *out only on success, but sets the problem's key at the start, even when the value is
// then accepted. The return value alone tells whether there is a problem.
bool SettingFieldValue::fromJson(const TNamedField &f, const QJsonValue &v, QByteArray *out,
                                 TDocumentProblem *problem)
{
    const EFieldType type = f.row->type;
    const int size = width(f);
    problem->key = f.key;
    auto wrongType = [&](const char *expected) {
        problem->problem = EDocumentProblem::WrongType;
        problem->detail = QString::fromLatin1(expected);
        return false;
    };
    switch (type) {
    case EFieldType::Check:
    case EFieldType::Yes2No1:
    case EFieldType::Bit:
        if (!v.isBool())
            return wrongType("a boolean");
        // Yes2No1 stores 1 for false, not 0. A Bit field sets just its own bit, so bit 3 gives
        // 0x08 with the other bits zero; storing that byte whole would clear its neighbours, hence
        // mask.
        if (type == EFieldType::Check)
            *out = QByteArray(1, char(v.toBool() ? 1 : 0));
        else if (type == EFieldType::Yes2No1)
            *out = QByteArray(1, char(v.toBool() ? 2 : 1));
        else
            *out = QByteArray(1, char(v.toBool() ? (1u << f.row->bit) : 0));
        return true;
    case EFieldType::Float: {
        if (!v.isDouble())
            return wrongType("a number");
        qint64 min, max;
        range(f, &min, &max);
        const double d = v.toDouble();
        const double limit = double(std::numeric_limits<float>::max());
        // Phrased as "not inside" so that NaN, which fails every comparison, is refused too. The
        // float limits keep the narrowing conversion below within what a float can hold.
        if (!(d >= double(min) && d <= double(max) && d >= -limit && d <= limit)) {
            problem->problem = EDocumentProblem::OutOfRange;
            problem->detail = min == std::numeric_limits<qint64>::min() ? QStringLiteral("a 32-bit float")
                                                                        : rangeText(min, max, false);
            return false;
        }
        *out = LittleEndianFloat::bytes(float(d));
        return true;
    }
    case EFieldType::Text: {
        if (!v.isString())
            return wrongType("a text");
        const QString text = v.toString();
        const QByteArray encoded = Cp1251::encode(text);
        // The text must come back unchanged from encoding and decoding, which refuses characters
        // the encoding cannot carry. A zero byte is refused because zeros are the padding.
        if (encoded.contains('\0') || Cp1251::decodeField(encoded) != text) {
            problem->problem = EDocumentProblem::TextNotEncoded;
            return false;
        }
        // The limit counts encoded bytes. A text that fills the field exactly is accepted and then
        // has no terminating zero.
        if (encoded.size() > size) {
            problem->problem = EDocumentProblem::TextTooLong;
            problem->detail = QString::number(size);
            return false;
        }
        *out = encoded + QByteArray(size - encoded.size(), '\0');
        return true;
    }
    case EFieldType::Hex:
    case EFieldType::Hex32: {
        // The digits are checked before decoding because fromHex skips invalid characters instead
        // of failing.
        if (!v.isString() || !isHexText(v.toString()))
            return wrongType("hex digits");
        const QByteArray bytes = QByteArray::fromHex(v.toString().toLatin1());
        // An empty text passes isHexText and is caught here, as the width is at least 1. The
        // detail counts digits, two per byte: "8" for a 4-byte field.
        if (bytes.size() != size) {
            problem->problem = EDocumentProblem::WrongSize;
            problem->detail = QString::number(size * 2);
            return false;
        }
        out->resize(size);
        for (int i = 0; i < size; ++i)
            (*out)[i] = bytes.at(size - 1 - i);
        return true;
    }
    default:
        break;
    }
    if (!isNumeric(type) || size > 6)
        return wrongType("hex digits");
    if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()))
        return wrongType("a whole number");
    qint64 min, max;
    range(f, &min, &max);
    const double d = v.toDouble();
    // Zero switches an off field off even below its minimum. With a range of 10 to 255, 0 and 10
    // pass while 5 is out of range.
    const bool off = hasOffType(type) && d == 0;
    if (!off && !(d >= double(min) && d <= double(max))) {
        problem->problem = EDocumentProblem::OutOfRange;
        problem->detail = rangeText(min, max, hasOffType(type));
        return false;
    }
    *out = littleEndian(quint64(qint64(d)), size);
    return true;
}

void SettingFieldValue::range(const TNamedField &f, qint64 *min, qint64 *max)
{
    const EFieldType type = f.row->type;
    qint64 lo = f.row->min;
    qint64 hi = f.max;
    // Floats keep the row's bounds as they are; the clamping below would cut off negative values.
    if (type == EFieldType::Float) {
        *min = lo;
        *max = hi;
        return;
    }
    // Eight bytes need their own case, since shifting a 64-bit value by 64 is undefined. Two bytes
    // give 65535.
    qint64 typeMax = width(f) >= 8 ? std::numeric_limits<qint64>::max() : (qint64(1) << (8 * width(f))) - 1;
    // A combo's value is an index from 0, so three entries allow at most 2, whatever the byte
    // could hold.
    if (type == EFieldType::Combo && f.row->itemCount > 0)
        typeMax = qMin<qint64>(typeMax, f.row->itemCount - 1);
    *min = qMax<qint64>(lo, 0);
    *max = qMin<qint64>(hi, typeMax);
}

QJsonValue SettingFieldValue::toJson(const TNamedField &f, const QByteArray &bytes)
{
    const int size = width(f);
    // Must come before the first byte is read, because the array may be empty.
    if (bytes.size() != size)
        return QJsonValue(QJsonValue::Undefined);
    const quint8 first = quint8(bytes.at(0));
    switch (f.row->type) {
    case EFieldType::Check:
        return first <= 1 ? QJsonValue(first == 1) : QJsonValue(QJsonValue::Undefined);
    case EFieldType::Yes2No1:
        return first == 1 || first == 2 ? QJsonValue(first == 2) : QJsonValue(QJsonValue::Undefined);
    case EFieldType::Bit:
        return ((first >> f.row->bit) & 1) != 0;
    case EFieldType::Float: {
        if (size != 4)
            return QJsonValue(QJsonValue::Undefined);
        const float v = LittleEndianFloat::read(bytes);
        qint64 min, max;
        range(f, &min, &max);
        // Negative zero is refused because jsonText would print it as 0 and lose the sign bit. NaN
        // and infinities have no JSON number.
        if (!std::isfinite(v) || (v == 0 && std::signbit(v)) || double(v) < double(min) ||
            double(v) > double(max))
            return QJsonValue(QJsonValue::Undefined);
        return double(v);
    }
    case EFieldType::Text: {
        const QString text = Cp1251::decodeField(bytes);
        const QByteArray encoded = Cp1251::encode(text);
        // Encodes the decoded text again and compares the padded result with the stored bytes.
        // Leftovers behind the text's end make them differ, and a plain text value would lose
        // them.
        if (encoded + QByteArray(size - encoded.size(), '\0') != bytes)
            return QJsonValue(QJsonValue::Undefined);
        return text;
    }
    case EFieldType::Hex:
    case EFieldType::Hex32:
        return reversedHex(bytes);
    default:
        break;
    }
    // Six bytes are 48 bits, which a double holds exactly; seven would exceed its 53-bit
    // precision, so wider numbers are shown as hex.
    if (!isNumeric(f.row->type) || size > 6)
        return reversedHex(bytes);
    const quint64 v = unsignedOf(bytes);
    qint64 min, max;
    range(f, &min, &max);
    if (!(v == 0 && hasOffType(f.row->type)) && (qint64(v) < min || qint64(v) > max))
        return QJsonValue(QJsonValue::Undefined);
    return double(v);
}

bool SettingFieldValue::isHexText(const QString &text)
{
    for (QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    // Two digits make a byte, so an odd count is refused. An empty text passes.
    return text.size() % 2 == 0;
}

QByteArray SettingFieldValue::jsonText(const QJsonValue &v)
{
    if (v.isBool())
        return v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Below 2^53 a whole double converts to an integer exactly and prints without a fraction
        // or exponent.
        if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
            return QByteArray::number(qint64(d));
        // A float's shortest text when it reads back as the same float, else the double's.
        const float f = float(d);
        char buffer[64];
        // A value that came from a float prints as one: the float nearest 0.1 is
        // 0.10000000149011612 as a double, but its text is "0.1".
        if (double(f) == d) {
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
            // to_chars writes no terminating zero, so the length comes from its end pointer. The
            // QByteArray adds the terminator strtod needs.
            const QByteArray text(buffer, int(end - buffer));
            if (float(std::strtod(text.constData(), nullptr)) == f)
                return text;
        }
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, d).ptr;
        return QByteArray(buffer, int(end - buffer));
    }
    // Wrapping the value in an array lets QJsonDocument, which takes only arrays and objects, do
    // the quoting and escaping; the two brackets are then cut off.
    const QByteArray array = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}
