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
    // The shown value of `bytes` (missing bytes count as zero).
    static QVariant format(EStateItemKind kind, uint8_t type, const QByteArray &bytes, const QString &textOn,
                           const QString &textOff);

    static QVariant number(uint8_t type, const QByteArray &bytes);
    // A count of seconds since 1970-01-01 00:00:00 as a UTC date-time.
    static QDateTime dateTime(uint32_t seconds);
    // Whether the value counts as true; nullopt-like: `known` is false for an unknown type.
    static bool truth(uint8_t type, const QByteArray &bytes, bool *known);
    // Bytes up to the first zero byte, one character per byte.
    static QString text(const QByteArray &bytes);
    static QString linkState(uint8_t type, const QByteArray &bytes);

    static constexpr const char *kUnknown = "---";
};
