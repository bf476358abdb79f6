#pragma once

#include "link/TDeviceToConfigInfo.h"
#include "model/TDeviceProfile.h"
#include "tools/sim/SimFaults.h"
#include "tools/sim/SimTrackerFiles.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <mutex>

// What a simulated tracker sends back for one frame, and how it is to be delivered.
struct SimReply {
    QList<QByteArray> frames;
    bool split = false;      // write in pieces
    bool merge = false;      // hold back until the next reply
    bool probeFirst = false; // relay: a keep-alive probe just before
    bool closeInstead = false; // relay: a close notice instead
    bool dropInstead = false;  // relay: the connection cut instead
    int delayMs = 0;         // written this late
};

// A tracker's side of the protocol, independent of the byte stream that carries it (a
// pseudo-terminal or a relay connection). It answers one frame at a time and records every frame
// it was sent. Thread-safe: the transports call handle() in the simulator's thread while a test
// reads the record and sets faults in its own.
class SimTracker
{
public:
    // Delay of a late answer when the fault gives none: past a tracker answer's time-out at the
    // time-out scale of the tests (0.1).
    static constexpr int kLateAnswerMs = 1500;

    // `imei` is the first text of its relay-server entry, `typeName` the second.
    SimTracker(const QString &imei, uint8_t deviceType, const QString &typeName, const QString &pin);

    QString imei() const { return m_imei; }
    uint8_t deviceType() const { return m_deviceType; }
    TDeviceToConfigInfo entry() const { return m_entry; }
    SimFaults &faults() { return m_faults; }

    void setPin(const QString &pin);
    // The PIN's answer goes out as a frame of `type` whose payload is the verdict byte (1 accepted,
    // 0 rejected) and then `tail`: the shape of a tracker that says more than its verdict.
    void setPinAnswer(uint8_t type, const QByteArray &tail);
    bool authorized() const;

    // A value served by the read command (3), by identifier and subid.
    void setValue(uint16_t id, uint16_t subid, const QByteArray &value);
    QByteArray value(uint16_t id, uint16_t subid) const;
    // A value computed when it is read (time, position, counters).
    void setDynamicValue(uint16_t id, std::function<QByteArray()> fn);
    // Every read request answered so far, as (request id, identifier, subid).
    struct Read {
        uint32_t requestId;
        uint16_t id;
        uint16_t subid;
    };
    QList<Read> reads() const;
    // Every device command (a request other than a read or a write) and every write received so far.
    struct Command {
        uint32_t requestId;
        uint8_t code;
    };
    QList<Command> commands() const;
    struct Write {
        uint32_t requestId;
        uint16_t id;
        uint16_t subid;
        QByteArray value;
    };
    QList<Write> writes() const;

    // True for a state parameter that some device type has but this tracker's type lacks (by the
    // availability test with its type's profile); such a read is answered "unknown parameter", as a
    // real tracker does. A type without a profile lacks nothing.
    bool lacksStateParameter(uint16_t id) const;

    // Files: the key that "SETTINGS" and "CANPRO" uploads are checked with, the settings store
    // ("BASE"), the log, and what was uploaded.
    void setMacKey(const TMacKey &key);
    void setSetting(uint16_t id, uint16_t subid, const QByteArray &value);
    QByteArray setting(uint16_t id, uint16_t subid) const;
    QByteArray settingsBase() const;
    void clearSettings();
    void setLog(const QByteArray &log);
    QByteArray uploaded(const QByteArray &name) const;
    int chunksReceived() const;
    void clearUploads();

    // One whole frame from the configurator.
    SimReply handle(const QByteArray &frame);
    // The connection to the configurator ended (port closed, relay session detached).
    void connectionClosed();

    QList<QByteArray> received() const;
    void clearRecord();

private:
    QByteArray answerPin(const QByteArray &frame);
    QByteArray answerRequest(const QByteArray &frame);
    QByteArray answerWrite(uint32_t requestId, const QByteArray &data);
    static QByteArray answerFrame(uint32_t requestId, uint8_t result, const QByteArray &part = QByteArray());
    SimReply deliver(const QByteArray &answer);
    QByteArray readValue(uint16_t id, uint16_t subid, bool *found) const;

    const QString m_imei;
    const uint8_t m_deviceType;
    const TDeviceToConfigInfo m_entry;
    const TDeviceProfile *const m_profile; // of the type, null when it has none
    SimFaults m_faults;

    mutable std::mutex m_mutex;
    QString m_pin;
    uint8_t m_pinAnswerType;
    QByteArray m_pinAnswerTail;
    bool m_authorized = false;
    QHash<uint32_t, QByteArray> m_values;
    QHash<uint16_t, std::function<QByteArray()>> m_dynamic;
    QList<Read> m_reads;
    QList<Command> m_commands;
    QList<Write> m_writes;
    SimTrackerFiles m_files;
    QList<QByteArray> m_received;
    int m_answers = 0;
};
