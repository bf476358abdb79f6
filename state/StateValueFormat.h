#pragma once

#include "state/EStateItemKind.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>

// Turns the bytes of a state value (little-endian, as the tracker sends them) into what a state
// view shows. Numbers and date-times are returned as such; the view's delegate renders them.
class StateValueFormat
{
public:
    // The shown value of `bytes` (missing bytes count as zero). A non-zero float is written by
    // decimals() when `maxDecimals` is given.
    static QVariant format(EStateItemKind kind, uint8_t type, const QByteArray &bytes, const QString &textOn,
                           const QString &textOff, int maxDecimals = 0);

    static QVariant number(uint8_t type, const QByteArray &bytes, int maxDecimals = 0);
    // A float in the fewest decimals, at most `maxDecimals`, that read back as the same float, so the
    // text carries what the tracker sent and no digits of the float's rounding (55.755836 stays
    // 55.755836, 55.7558 stays 55.7558); the decimal point of the default locale.
    static QString decimals(float value, int maxDecimals);
    // A count of seconds since 1970-01-01 00:00:00 as a UTC date-time.
    static QDateTime dateTime(uint32_t seconds);
    // Whether the value counts as true; nullopt-like: `known` is false for an unknown type.
    static bool truth(uint8_t type, const QByteArray &bytes, bool *known);
    // Bytes up to the first zero byte, one character per byte.
    static QString text(const QByteArray &bytes);
    static QString linkState(uint8_t type, const QByteArray &bytes);

    static constexpr const char *kUnknown = "---";
};
