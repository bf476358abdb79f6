/*
 * Plays a flash as the tracker's values are read, so its progress follows the reads and not the
 * clock. A timer looks for new "CANPRO" content and marks it in a TFlashState; the two value
 * callbacks, which share that state under its mutex, turn the mark into percentages and, at 100,
 * into a raised version byte.
 */
#include "tools/sim/SimCanFlashing.h"

#include "tools/sim/SimStateValues.h"
#include "tools/sim/SimTracker.h"

#include <QByteArray>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <cstring>
#include <memory>
#include <mutex>

namespace
{

constexpr uint16_t kBootInfo = 2998;
constexpr uint16_t kPercent = 2999;
constexpr int kVersionByte = 13;
constexpr int kStep = 20;
constexpr int kStallAt = 40;

// How often the tracker's uploads are looked at (the values are answered under the tracker's lock,
// so they cannot look themselves).
constexpr int kWatchMs = 20;

struct TFlashState {
    std::mutex mutex;
    QByteArray handled; // the upload being (or last) flashed
    bool fresh = false; // a new upload, not yet reported
    int percent = 0;
    bool flashing = false;
    bool flashed = false;
};

// Gives the float's four bytes in little-endian order on any host: 100.0f (0x42C80000) becomes 00
// 00 C8 42.
QByteArray f32(float v)
{
    quint32 raw;
    std::memcpy(&raw, &v, sizeof raw);
    QByteArray out(4, '\0');
    qToLittleEndian(raw, out.data());
    return out;
}

} // namespace

void SimCanFlashing::install(SimTracker *tracker, EMode mode)
{
    auto state = std::make_shared<TFlashState>();
    const QByteArray boot = SimStateValues::canBootInfo();
    auto *watch = new QTimer;
    QObject::connect(QThread::currentThread(), &QThread::finished, watch, &QObject::deleteLater);
    QObject::connect(watch, &QTimer::timeout, [tracker, state] {
        // Asked before the state's mutex is taken: the value callbacks take that mutex while the
        // tracker's lock is held, so the opposite order here could deadlock.
        const QByteArray upload = tracker->uploaded("CANPRO");
        std::lock_guard<std::mutex> lock(state->mutex);
        if (!upload.isEmpty() && upload != state->handled) {
            state->handled = upload;
            state->fresh = true;
        }
    });
    watch->start(kWatchMs);
    tracker->setDynamicValue(kPercent, [state, mode] {
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->fresh && mode == EMode::Instant) {
            state->fresh = false;
            state->flashed = true;
            state->percent = 100;
            return f32(100.0f);
        }
        if (state->fresh) {
            state->fresh = false;
            state->flashing = true;
            state->percent = 0;
            return f32(0.0f);
        }
        if (state->flashing) {
            // Jump gives 0 + 40 = 40 and then, as 40 is reached, 100. Stall never gets to 100, so
            // it leaves flashed and the boot information as they were.
            if (mode == EMode::Stall)
                state->percent = qMin(state->percent + kStep, kStallAt);
            else if (mode == EMode::Jump)
                state->percent = state->percent >= kStallAt ? 100 : state->percent + kStallAt;
            else
                state->percent = qMin(state->percent + kStep, 100);
            if (state->percent == 100) {
                state->flashing = false;
                state->flashed = true;
            }
        }
        return f32(float(state->percent));
    });
    tracker->setDynamicValue(kBootInfo, [state, boot] {
        std::lock_guard<std::mutex> lock(state->mutex);
        QByteArray b = boot;
        if (state->flashed)
            b[kVersionByte] = char(b[kVersionByte] + 1);
        return b;
    });
}
