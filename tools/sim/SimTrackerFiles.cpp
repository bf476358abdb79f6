/*
 * Holds the tracker's files: uploads collected chunk by chunk, the settings store and the log.
 * chunk() checks the order and collects data in m_partial; at a possible end finish() verifies
 * signed files, stores the result and, for "SETTINGS", replaces the settings store. fileRequest()
 * serves blocks of the log or of the store as settingsBase() lays it out. There is no locking
 * here; SimTracker calls in with its mutex held.
 */
#include "tools/sim/SimTrackerFiles.h"

#include "link/Frame.h"

namespace {
constexpr int kChunkData = 485;
constexpr int kHeaderSize = 16; // after the MAC: the file's name and zero bytes

// A name that fills all 8 bytes, such as "SETTINGS", has no terminating zero.
QByteArray nameField(const QByteArray &frame)
{
    QByteArray name = frame.mid(3, 8);
    const int nul = name.indexOf('\0');
    return nul >= 0 ? name.left(nul) : name;
}
} // namespace

// Each record is id, subid and size in two bytes each, then the value: the layout
// applySettingsRecords() reads back.
QByteArray SimTrackerFiles::settingsBase() const
{
    QByteArray base;
    for (auto it = m_settings.constBegin(); it != m_settings.constEnd(); ++it) {
        Frame::appendU16(base, uint16_t(it.key() >> 16));
        Frame::appendU16(base, uint16_t(it.key() & 0xFFFF));
        Frame::appendU16(base, uint16_t(it->size()));
        base.append(*it);
    }
    return base;
}

void SimTrackerFiles::clearUploads()
{
    m_partial.clear();
    m_nextChunk.clear();
    m_complete.clear();
    m_chunks = 0;
}

QByteArray SimTrackerFiles::ack(uint8_t result)
{
    QByteArray payload(13, '\0');
    payload[12] = char(result);
    return Frame::build(Frame::ChunkAck, payload);
}

// The payload has 16 bytes before the data: name, two bytes not read here, length, number and
// count. Chunks are numbered from 1 and must come in order for each name.
QByteArray SimTrackerFiles::chunk(const QByteArray &frame, SimFaults &faults, int answer)
{
    const int n = Frame::payloadLength(frame);
    if (n < 16)
        return ack(kSequenceError);
    ++m_chunks;
    const QByteArray name = nameField(frame);
    const int length = Frame::u16(frame, 13);
    const int number = Frame::u16(frame, 15);
    const int count = Frame::u16(frame, 17);
    int forced = 0;
    if (faults.take(SimFault::RejectChunk, answer, &forced))
        return ack(uint8_t(forced ? forced : 1));
    if (name != "SETTINGS" && name != "FIRMWARE" && name != "CANPRO")
        return ack(kFileNameError);
    if (length != n - 16 || length > kChunkData || number < 1 || number > count)
        return ack(kSequenceError);
    // Chunk 1 starts the file afresh and discards an earlier upload of that name. For a name not
    // yet begun the expected number is 0, which no valid chunk has, so a later chunk is refused;
    // so is a repeated one.
    if (number == 1) {
        m_partial[name].clear();
        m_complete.remove(name);
    } else if (m_nextChunk.value(name) != number) {
        return ack(kSequenceError);
    }
    m_nextChunk[name] = number + 1;
    m_partial[name].append(frame.mid(19, length));
    // The last chunk is number `count`, or number `count` - 1 when the file is a whole number of
    // chunks long (the empty last one is never sent).
    const bool last = number == count || (number == count - 1 && length == kChunkData);
    // A 970-byte file with count 3 ends at chunk 2, which is full. With 1000 bytes chunk 2 looks
    // the same, but chunk 3 then calls finish() again with the longer data, which replaces what
    // was stored.
    if (!last)
        return ack(kAccepted);
    return ack(finish(name, m_partial.value(name), number == count, faults, answer));
}

uint8_t SimTrackerFiles::finish(const QByteArray &name, const QByteArray &data, bool finalChunk, SimFaults &faults,
                                int answer)
{
    const bool signed_ = name == "SETTINGS" || name == "CANPRO";
    if (signed_) {
        // The name inside the signed data must match the one in the frame, so data signed for one
        // file is not taken as the other.
        const bool headerOk = data.size() >= PayloadMac::Size + kHeaderSize && data.mid(8, 8).startsWith(name);
        if (!headerOk || !PayloadMac::verify(data, m_key)) {
            // Before the last numbered chunk the file may yet go on: only the last one decides.
            return finalChunk ? kSignatureError : kAccepted;
        }
    }
    m_complete.insert(name, data);
    if (name == "SETTINGS") {
        int alterId = -1;
        // Identifiers are not negative, so -1 matches no record and leaves the settings as
        // uploaded.
        if (!faults.take(SimFault::AlterStoredSetting, answer, &alterId))
            alterId = -1;
        applySettingsRecords(data.mid(PayloadMac::Size + kHeaderSize), alterId);
    }
    return kAccepted;
}

// Replaces the whole store, so settings absent from the records are gone afterwards. A record that
// runs past the end stops the reading, and those before it are kept.
void SimTrackerFiles::applySettingsRecords(const QByteArray &records, int alterId)
{
    m_settings.clear();
    int pos = 0;
    while (pos + 6 <= records.size()) {
        const uint16_t id = Frame::u16(records, pos);
        const uint16_t subid = Frame::u16(records, pos + 2);
        const int size = Frame::u16(records, pos + 4);
        if (pos + 6 + size > records.size())
            break;
        QByteArray value = records.mid(pos + 6, size);
        if (id == alterId && size > 0) {
            value[0] = char(value.at(0) + 1);
            alterId = -1; // its first record only
        }
        m_settings.insert(key(id, subid), value);
        pos += 6 + size;
    }
}

QByteArray SimTrackerFiles::fileRequest(const QByteArray &frame, SimFaults &faults, int answer) const
{
    if (Frame::payloadLength(frame) < 16)
        return QByteArray();
    const QByteArray name = nameField(frame);
    const uint32_t offset = Frame::u32(frame, 13);
    const int length = Frame::u16(frame, 17);
    const QByteArray file = name == "LOG" ? m_log : name == "BASE" ? settingsBase() : QByteArray();

    QByteArray payload = frame.mid(3, 10); // the name field and two bytes, echoed
    Frame::appendU32(payload, uint32_t(file.size()));
    int echoed = length;
    // The length field repeats what was asked for, not what follows: 485 bytes requested at offset
    // 2900 of a 3000-byte file return 485 in the field and 100 bytes of data.
    if (faults.take(SimFault::WrongBlockLength, answer))
        echoed = length + 1;
    Frame::appendU16(payload, uint16_t(echoed));
    int result = 0;
    // A failing result ends the payload; data follows only after result 0.
    if (faults.take(SimFault::FileBusy, answer, &result)) {
        payload.append(char(result ? result : 1));
        return Frame::build(Frame::FileData, payload);
    }
    if (name != "LOG" && name != "BASE") {
        payload.append(char(2)); // out of data
        return Frame::build(Frame::FileData, payload);
    }
    payload.append('\0');
    // An offset at the end of the file gives an empty block, still with result 0.
    QByteArray data = file.mid(int(offset), length);
    if (faults.take(SimFault::ShortBlock, answer))
        data.chop(1);
    payload.append(data);
    return Frame::build(Frame::FileData, payload);
}
