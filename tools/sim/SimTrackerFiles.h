#pragma once

#include "model/PayloadMac.h"
#include "tools/sim/SimFaults.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <cstdint>

// The files of a simulated tracker: uploads reassembled from chunk frames ("SETTINGS" and "CANPRO"
// checked against the payload MAC), and downloads served block by block ("LOG", and "BASE", the
// settings store as records). Not thread-safe: SimTracker guards it.
class SimTrackerFiles
{
public:
    // Acknowledgement results.
    static constexpr uint8_t kAccepted = 0;
    static constexpr uint8_t kSignatureError = 2;
    static constexpr uint8_t kFileNameError = 3;
    static constexpr uint8_t kSequenceError = 4;

    void setMacKey(const TMacKey &key) { m_key = key; }

    // The settings store: what "BASE" serves and what a "SETTINGS" upload or a write replaces.
    void setSetting(uint16_t id, uint16_t subid, const QByteArray &value) { m_settings.insert(key(id, subid), value); }
    bool hasSetting(uint16_t id, uint16_t subid) const { return m_settings.contains(key(id, subid)); }
    QByteArray setting(uint16_t id, uint16_t subid) const { return m_settings.value(key(id, subid)); }
    QByteArray settingsBase() const;
    void clearSettings() { m_settings.clear(); }

    void setLog(const QByteArray &log) { m_log = log; }
    QByteArray log() const { return m_log; }

    // A whole uploaded file by name (empty until its last chunk arrived), and the raw chunks.
    QByteArray uploaded(const QByteArray &name) const { return m_complete.value(name); }
    int chunksReceived() const { return m_chunks; }
    void clearUploads();

    // Answers one chunk frame (type 3) or file request (type 8); faults use `answer` as their count.
    QByteArray chunk(const QByteArray &frame, SimFaults &faults, int answer);
    QByteArray fileRequest(const QByteArray &frame, SimFaults &faults, int answer) const;

private:
    static uint32_t key(uint16_t id, uint16_t subid) { return (uint32_t(id) << 16) | subid; }
    static QByteArray ack(uint8_t result);
    uint8_t finish(const QByteArray &name, const QByteArray &data, bool finalChunk, SimFaults &faults, int answer);
    void applySettingsRecords(const QByteArray &records, int alterId);

    TMacKey m_key;
    QMap<uint32_t, QByteArray> m_settings;
    QByteArray m_log;
    QHash<QByteArray, QByteArray> m_partial;
    QHash<QByteArray, int> m_nextChunk;
    QHash<QByteArray, QByteArray> m_complete;
    int m_chunks = 0;
};
