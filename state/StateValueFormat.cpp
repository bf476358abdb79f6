/*
 * Converts the raw bytes of a state value into the variant a view displays. format() picks the
 * conversion by item kind, and the numeric conversions then pick a width by value type, reading
 * through one little-endian helper that tolerates short input. Numbers and date-times leave as
 * typed variants for the delegate, while on/off, text and link-state values leave as finished
 * strings. The functions keep no state, so they can be called in any order.
 */
#include "state/StateValueFormat.h"

#include "model/LittleEndianFloat.h"
#include "model/StateTable.h"

#include <QCoreApplication>
#include <QLocale>
#include <QtEndian>

#include <cstring>

namespace {

// Little-endian value of `N` bytes at the start of `bytes` (missing bytes count as zero).
template <typename T> T littleEndian(const QByteArray &bytes)
{
    // Zeroed first, because a short value overwrites only the leading bytes: 01 02 read as quint32
    // becomes 01 02 00 00, which is 513.
    uchar raw[sizeof(T)] = {};
    // The smaller of the two sizes bounds the copy, so surplus bytes are ignored and neither
    // buffer is overrun.
    std::memcpy(raw, bytes.constData(), size_t(qMin<int>(bytes.size(), int(sizeof(T)))));
    return qFromLittleEndian<T>(raw);
}


// The link-state words; they are translated in the context "QObject".
const char *const kLinkStates[] = {
    QT_TRANSLATE_NOOP("QObject", "нет связи"),
    QT_TRANSLATE_NOOP("QObject", "на связи"),
    QT_TRANSLATE_NOOP("QObject", "отключен(а) в настройках"),
};

} // namespace

QVariant StateValueFormat::format(EStateItemKind kind, uint8_t type, const QByteArray &bytes, const QString &textOn,
                                  const QString &textOff, int maxDecimals)
{
    // Without a default label, compilers can warn when a new kind is not handled; a value outside
    // the enumeration falls through to the empty variant below.
    switch (kind) {
    case KindNumber:
        return number(type, bytes, maxDecimals);
    case KindDateTime:
        // The value type is not consulted: a date-time is read as four bytes whatever its type.
        return dateTime(littleEndian<quint32>(bytes));
    case KindOnOff: {
        bool known = false;
        const bool on = truth(type, bytes, &known);
        // An unknown type must not pass for "off", so it gets the placeholder.
        if (!known)
            return QString::fromLatin1(kUnknown);
        return on ? textOn : textOff;
    }
    case KindText:
        return text(bytes);
    case KindLinkState:
        return linkState(type, bytes);
    }
    return QVariant();
}

QVariant StateValueFormat::number(uint8_t type, const QByteArray &bytes, int maxDecimals)
{
    switch (type) {
    case ValueU8:
    case ValueFlag:
        // The cast keeps the variant unsigned; a bare quint8 or quint16 would be promoted to int.
        return uint(littleEndian<quint8>(bytes));
    case ValueU16:
        return uint(littleEndian<quint16>(bytes));
    case ValueU32:
        // Unsigned: a counter of 4294967295 is shown as such, not as -1.
        return uint(littleEndian<quint32>(bytes));
    case ValueFloat: {
        const float f = LittleEndianFloat::read(bytes);
        // Also catches negative zero, which would otherwise be shown with a minus sign.
        if (f == 0.0f)
            return 0;
        if (maxDecimals > 0)
            return decimals(f, maxDecimals);
        return f;
    }
    case ValueBits64: {
        const quint64 v = littleEndian<quint64>(bytes);
        if (v == 0)
            return 0;
        return qulonglong(v);
    }
    default:
        return 0;
    }
}

QString StateValueFormat::decimals(float value, int maxDecimals)
{
    int places = 0;
    // Tries 0, 1, 2... places until the text parses back to the same float. For 55.7558 the
    // attempts are 56, 55.8, 55.76, 55.756 and 55.7558, so it stops at 4. The bound also ends the
    // loop for NaN, which never equals itself.
    while (places < maxDecimals && QByteArray::number(double(value), 'f', places).toFloat() != value)
        ++places;
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // The search used locale-independent text, which toFloat() can parse; only the result gets the
    // locale's decimal point.
    return locale.toString(double(value), 'f', places);
}

QDateTime StateValueFormat::dateTime(uint32_t seconds)
{
    // The tracker's clock is UTC; building the date-time in UTC keeps every second of the year
    // showable (a local date-time has a gap at the start of daylight saving time).
    return QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
}

// `known` is written unconditionally and must not be null.
bool StateValueFormat::truth(uint8_t type, const QByteArray &bytes, bool *known)
{
    *known = true;
    switch (type) {
    case ValueU8:
    case ValueFlag:
        return littleEndian<quint8>(bytes) != 0;
    case ValueU16:
        return littleEndian<quint16>(bytes) != 0;
    case ValueU32:
        return littleEndian<quint32>(bytes) != 0;
    case ValueFloat:
        return LittleEndianFloat::read(bytes) > 0.0f; // false for zero, negatives and NaN
    case ValueBits64:
        return littleEndian<quint64>(bytes) != 0;
    default:
        *known = false;
        return false;
    }
}

QString StateValueFormat::text(const QByteArray &bytes)
{
    // With no zero byte, indexOf() gives -1 and all the bytes are used.
    const int end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
}

QString StateValueFormat::linkState(uint8_t type, const QByteArray &bytes)
{
    if (type != ValueU8)
        return QString::fromLatin1(kUnknown);
    const quint8 v = littleEndian<quint8>(bytes);
    // The value indexes kLinkStates directly, so the order of the words is fixed by the values 0,
    // 1 and 2; 3 and above give "---".
    if (v >= sizeof kLinkStates / sizeof kLinkStates[0])
        return QString::fromLatin1(kUnknown);
    // Translated on every call, so the word follows a change of language.
    return QCoreApplication::translate("QObject", kLinkStates[v]);
}
