/*
 * Fills a tracker with state values in layers. install() first stores a generated value for each
 * table row that has a size, then overwrites some with values of their own, several derived from
 * the tracker's IMEI and device type, and last registers functions for the values that change. The
 * order matters because a later setValue() replaces an earlier one; the functions take precedence
 * when SimTracker reads subid 0.
 */
#include "tools/sim/SimStateValues.h"

#include "link/Frame.h"
#include "model/StateTable.h"
#include "tools/sim/SimTracker.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

QByteArray u32(uint32_t v)
{
    QByteArray a;
    Frame::appendU32(a, v);
    return a;
}

// The float's bit pattern is copied unchanged into an integer, so 1.0 is passed on as 0x3F800000.
QByteArray f32(float v)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return u32(bits);
}

// Cuts the text to size - 1 bytes and pads with zeros, so the result has exactly `size` bytes and
// ends in a zero. `size` must be at least 1; with 5, "sim 12" keeps its first four characters.
QByteArray text(const QByteArray &t, int size)
{
    QByteArray a = t.left(size - 1);
    a.append(QByteArray(size - a.size(), '\0'));
    return a;
}

// A fixed value of the row's size and type, different for every identifier.
QByteArray fixedValue(const TStateParam &row)
{
    switch (row.type) {
    case ValueU8:
    case ValueFlag:
        return QByteArray(1, char(row.id % 2));
    case ValueU16: {
        QByteArray a;
        Frame::appendU16(a, uint16_t(row.id));
        // The identifier supplies two bytes; a smaller row cuts them and a larger one is padded
        // with zeros.
        return a.left(row.size) + QByteArray(qMax(0, int(row.size) - 2), '\0');
    }
    case ValueU32:
        return u32(uint32_t(row.id) * 10u).left(row.size);
    case ValueFloat:
        return f32(float(row.id) / 4.0f).left(row.size);
    case ValueText:
        return text("sim " + QByteArray::number(row.id), row.size);
    default: {
        QByteArray a(row.size, '\0');
        for (int i = 0; i < a.size(); ++i)
            a[i] = char((row.id + i) & 0xFF);
        return a;
    }
    }
}

} // namespace

QByteArray SimStateValues::canBootInfo()
{
    QByteArray boot(36, '\0');
    // Bytes 0 to 21 run from 0x10 to 0x25; those after byte 22 stay zero.
    for (int i = 0; i < 22; ++i)
        boot[i] = char(0x10 + i);
    boot[22] = 1;
    return boot;
}

void SimStateValues::install(SimTracker *tracker)
{
    for (int r = 0; r < state_param_count; ++r) {
        const TStateParam &row = state_params[r];
        if (row.size > 0)
            tracker->setValue(row.id, 0, fixedValue(row));
    }
    const uint8_t type = tracker->deviceType();
    tracker->setValue(1, 0, QByteArray(1, char(type)));
    tracker->setValue(2, 0, text("ZARVO-SIM 1.0." + QByteArray::number(type), 50));
    tracker->setValue(5, 0, text(tracker->imei().toLatin1(), 16));
    // The last six characters of the IMEI as a number; if they are not all digits, the conversion
    // gives 0.
    tracker->setValue(6, 0, u32(tracker->imei().right(6).toUInt()));
    // The SIM card's ICCID: digits only, like a real card's (20 for a 15-digit IMEI).
    tracker->setValue(8, 0, text("89701" + tracker->imei().toLatin1().left(15), 20));
    tracker->setValue(2998, 0, canBootInfo());

    // Shared by the functions below, which the tracker keeps after install() returns. Ten seconds
    // on, value 9 reads 3610 and value 13 reads 1030.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto seconds = [clock] { return uint32_t(clock->elapsed() / 1000); };
    tracker->setDynamicValue(9, [seconds] { return u32(3600u + seconds()); });
    tracker->setDynamicValue(10, [] { return u32(uint32_t(QDateTime::currentSecsSinceEpoch())); });
    tracker->setDynamicValue(13, [seconds] { return u32(1000u + seconds() * 3); });
    tracker->setDynamicValue(101, [clock] { return f32(55.7558f + 0.0001f * float(std::sin(clock->elapsed() / 10000.0))); });
    tracker->setDynamicValue(102, [clock] { return f32(37.6173f + 0.0001f * float(std::cos(clock->elapsed() / 10000.0))); });
    tracker->setDynamicValue(103, [clock] { return f32(40.0f + 10.0f * float(std::sin(clock->elapsed() / 5000.0))); });
    tracker->setDynamicValue(113, [clock] { return f32(12345.0f + float(clock->elapsed()) / 100000.0f); });
}
