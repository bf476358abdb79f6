#pragma once

#include "worker/TWorkerOutcome.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

class CConfiguratorHandlerPort;

// The two file exchanges with the tracker: a file sent in chunks of 485 bytes, each acknowledged
// before the next ("SETTINGS", "FIRMWARE", "CANPRO"), and a file fetched block by block from its
// end towards its start ("LOG", "BASE"). Blocks the calling (worker) thread.
class FileTransfer
{
public:
    static constexpr int kChunkData = 485;
    static constexpr int kMaxChunks = 0xFFFF;        // chunk numbers are 16-bit
    static constexpr int kSerialBlock = 488;         // block length over USB
    static constexpr int kRelayBlock = 1436;         // block length through the relay server
    static constexpr qint64 kMaxUpload = qint64(kChunkData) * (kMaxChunks - 1) + (kChunkData - 1);

    struct Hooks {
        std::function<bool()> disconnectRequested;
        std::function<bool()> takeInterrupt;             // true (and cleared) when a log download is to stop
        std::function<void(int)> progress;               // bar_percentage
        std::function<void(int, int)> chunkStatus;       // "Передача фрагмента n из C"
        std::function<void(const QByteArray &)> block;   // each block of a log as it arrives
    };

    FileTransfer(CConfiguratorHandlerPort *port, Hooks hooks, uint32_t answerMs, uint32_t blockMs);

    // Chunk count announced for a file of `size` bytes (one more than sent when the size is a
    // multiple of the chunk size).
    static int chunkCount(qint64 size) { return int(size / kChunkData + 1); }

    // Where and why the last transfer stopped: NoAnswer, Refused (with the tracker's result code
    // when its answer carried one), FileEmpty or FileTooLarge, Cancelled; Done when it did not.
    struct TStop {
        EOutcome outcome = EOutcome::Done;
        int position = 0; // the chunk (from 1) or the block's offset
        int trackerCode = 0;
    };

    // Worker results (EWorkerResult): done, failed or cancelled. Every end puts the progress back to 0.
    uint8_t send(const QByteArray &name, const QByteArray &contents);
    // `out` receives the file; without it (a log, whose blocks go to the block hook) the file is
    // not kept.
    uint8_t download(const QByteArray &name, int blockLength, qint64 maxSize, QByteArray *out);

    const TStop &stop() const { return m_stop; }

    static QByteArray chunkFrame(const QByteArray &name, int number, int count, const QByteArray &data);
    static QByteArray fileRequestFrame(const QByteArray &name, uint32_t offset, uint16_t length);

private:
    uint8_t fail(EOutcome why, int position, int trackerCode = 0);
    uint8_t cancelled(int position);
    static QByteArray nameField(const QByteArray &name);

    CConfiguratorHandlerPort *m_port;
    Hooks m_hooks;
    uint32_t m_answerMs;
    uint32_t m_blockMs;
    TStop m_stop;
};
