/*
 * Converts a field's raw bytes to the text an editor shows and back, with one switch case per mode
 * in each direction. Numbers lie in the bytes lowest byte first while the text starts with the
 * highest digit, so both directions reverse the order. toBytes checks the size and the text before
 * it assigns the output, which lets a caller keep its old bytes on any result but None. The
 * remaining functions report characters that will not encode and the length and character set an
 * editor has to make room for.
 */
#include "settings/FieldText.h"

#include "model/Cp1251.h"
#include "model/LittleEndianFloat.h"

#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace
{

constexpr int kFloatSize = 4;
constexpr int kMaxDecimals = 9;
constexpr int kMaxSignificant = 9;

// Exact equality is intended: the text must give back the same float bits' value, not a near one.
// NaN equals nothing, so it fails here for every text and reaches the last return of floatText.
bool readsBack(const QString &text, float value)
{
    bool ok = false;
    return text.toFloat(&ok) == value && ok;
}

bool isZero(const QByteArray &bytes)
{
    return bytes.count('\0') == bytes.size();
}

// The text's hexadecimal digits as bytes, the last digit pair first; false for any other character.
bool hexBytes(const QString &text, QByteArray *bytes)
{
    const QByteArray digits = QByteArray::fromHex(text.toLatin1());
    if (digits.size() * 2 != text.size())
        return false;
    // The size test alone is not enough, because fromHex skips characters that are not digits and
    // pads an odd count: "1 23" gives the two bytes 01 23, and 2 * 2 matches its four characters.
    // The range test comes first since isxdigit is defined only for unsigned char values and EOF.
    for (const QChar c : text) {
        if (c.unicode() > 0x7f || !std::isxdigit(c.unicode()))
            return false;
    }
    bytes->resize(digits.size());
    std::reverse_copy(digits.cbegin(), digits.cend(), bytes->begin());
    return true;
}

bool isUnsignedWidth(int size)
{
    return size == 1 || size == 2 || size == 4;
}

// Starts at the last, highest byte: 34 12 gives 0x12, then 0x1234, shown as 4660. Callers check
// the width first, as more than four bytes would shift out of the result.
quint32 unsignedOf(const QByteArray &bytes)
{
    quint32 value = 0;
    for (int i = bytes.size() - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(i));
    return value;
}

} // namespace

QString FieldText::floatText(float value)
{
    if (std::isfinite(value) && (value == 0.0f || (std::fabs(value) >= 1e-4f && std::fabs(value) < 1e9f))) {
        // Tries the fewest decimals first: 0.1f fails as "0" and returns as "0.1". A small value
        // that needs more than nine decimals falls through to the significant-digit loop.
        for (int decimals = 0; decimals <= kMaxDecimals; ++decimals) {
            const QString text = QString::number(double(value), 'f', decimals);
            if (readsBack(text, value))
                return text;
        }
    }
    for (int digits = 1; digits < kMaxSignificant; ++digits) {
        const QString text = QString::number(double(value), 'g', digits);
        if (readsBack(text, value))
            return text;
    }
    // Nine significant digits identify any finite float, so no read-back test is needed here.
    return QString::number(double(value), 'g', kMaxSignificant);
}

QString FieldText::toText(ELineEditMode mode, const QByteArray &bytes)
{
    switch (mode) {
    case ELineEditMode::Text:
        return Cp1251::decodeField(bytes);
    case ELineEditMode::Float:
        return bytes.size() == kFloatSize ? floatText(LittleEndianFloat::read(bytes)) : QString();
    case ELineEditMode::HexBytes: {
        // Pairs with the empty-text case of toBytes: zeros show as nothing, and nothing stores
        // zeros.
        if (isZero(bytes))
            return QString();
        QByteArray reversed(bytes.size(), '\0');
        std::reverse_copy(bytes.cbegin(), bytes.cend(), reversed.begin());
        return QString::fromLatin1(reversed.toHex());
    }
    case ELineEditMode::HexU32: {
        if (bytes.size() != kFloatSize || isZero(bytes))
            return QString();
        return QStringLiteral("%1").arg(qFromLittleEndian<quint32>(bytes.constData()), 8, 16,
                                        QLatin1Char('0'));
    }
    case ELineEditMode::Decimal:
        return isUnsignedWidth(bytes.size()) ? QString::number(unsignedOf(bytes)) : QString();
    }
    return QString();
}

ETextProblem FieldText::toBytes(ELineEditMode mode, const QString &text, int size, QByteArray *bytes)
{
    if (size <= 0)
        return ETextProblem::WrongSize;
    // Runs before the mode is looked at, so clearing a field succeeds in every mode and at any
    // positive size, even where typed text would get WrongSize or DigitCount.
    if (text.isEmpty()) {
        *bytes = QByteArray(size, '\0');
        return ETextProblem::None;
    }
    switch (mode) {
    case ELineEditMode::Text: {
        const QByteArray encoded = Cp1251::encode(text);
        if (encoded.size() > size)
            return ETextProblem::TooLong;
        *bytes = encoded + QByteArray(size - encoded.size(), '\0');
        return ETextProblem::None;
    }
    case ELineEditMode::Float: {
        if (size != kFloatSize)
            return ETextProblem::WrongSize;
        bool ok = false;
        const float value = text.toFloat(&ok);
        *bytes = LittleEndianFloat::bytes(ok ? value : 0.0f);
        return ETextProblem::None;
    }
    case ELineEditMode::HexBytes: {
        QByteArray digits;
        if (text.size() != 2 * size || !hexBytes(text, &digits))
            return ETextProblem::DigitCount;
        *bytes = digits;
        return ETextProblem::None;
    }
    case ELineEditMode::HexU32: {
        if (size != kFloatSize)
            return ETextProblem::WrongSize;
        bool ok = false;
        const quint32 value = text.toUInt(&ok, 16);
        char out[kFloatSize];
        qToLittleEndian<quint32>(ok ? value : 0, out);
        *bytes = QByteArray(out, kFloatSize);
        return ETextProblem::None;
    }
    case ELineEditMode::Decimal: {
        if (!isUnsignedWidth(size))
            return ETextProblem::WrongSize;
        // toULongLong would also accept a sign or surrounding spaces, so those are turned away
        // here as NotDigits.
        for (const QChar c : text) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return ETextProblem::NotDigits;
        }
        bool ok = false;
        const qulonglong value = text.toULongLong(&ok);
        // One byte allows up to (1 << 8) - 1 = 255, so "256" is TooLarge. The shift is done in 64
        // bits because a 4-byte field shifts by 32; a number too long even for 64 bits clears ok.
        if (!ok || value > (qulonglong(1) << (8 * size)) - 1)
            return ETextProblem::TooLarge;
        char out[kFloatSize];
        // Little-endian order puts the low bytes first, so keeping the first `size` bytes loses
        // nothing after the range check: 300 in two bytes is 2C 01.
        qToLittleEndian<quint32>(quint32(value), out);
        *bytes = QByteArray(out, size);
        return ETextProblem::None;
    }
    }
    return ETextProblem::WrongSize;
}

QString FieldText::outsideCodePage(const QString &text)
{
    QString outside;
    // Goes by code points, so a character outside the basic plane is tested and listed whole, not
    // as two surrogates. A real "?" is exempt because it encodes to itself.
    for (const uint code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        if (code != '?' && Cp1251::encode(character) == "?" && !outside.contains(character))
            outside += character;
    }
    return outside;
}

int FieldText::longestLength(ELineEditMode mode, int size)
{
    switch (mode) {
    case ELineEditMode::Text:
        return qMax(size, 0);
    case ELineEditMode::Float:
        // A coordinate: sign, three digits, point, five decimals ("-179.99999").
        return 10;
    case ELineEditMode::HexBytes:
        return 2 * qMax(size, 0);
    case ELineEditMode::HexU32:
        return 2 * kFloatSize;
    case ELineEditMode::Decimal:
        return isUnsignedWidth(size) ? QString::number((qulonglong(1) << (8 * size)) - 1).size() : 0;
    }
    return 0;
}

QString FieldText::characters(ELineEditMode mode)
{
    switch (mode) {
    case ELineEditMode::HexBytes:
    case ELineEditMode::HexU32:
        return QStringLiteral("0123456789ABCDEFabcdef");
    case ELineEditMode::Float:
        return QStringLiteral("0123456789-.");
    case ELineEditMode::Text:
        return QStringLiteral("0123456789+");
    case ELineEditMode::Decimal:
        break;
    }
    return QStringLiteral("0123456789");
}
