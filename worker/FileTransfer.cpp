/*
 * Moves whole files to and from the tracker in strict turns: one frame is written, one answer
 * awaited and checked, and the first bad answer ends the transfer. send() cuts the contents into
 * numbered chunks from the start, while download() learns the size from a first answer and then
 * fetches blocks from the end back to offset 0. Both poll the hooks between frames, so a
 * cancellation takes effect only before the next request. The return value is coarse; m_stop,
 * reset at the start of each transfer, holds the reason and the position.
 */
#include "worker/FileTransfer.h"

#include "link/CConfiguratorHandlerPort.h"
#include "link/Frame.h"
#include "worker/EWorkerResult.h"
#include "worker/WorkerLog.h"

#include <cstring>

namespace {
constexpr int kFileDataHeader = 20; // frame bytes before the data of a file data frame
} // namespace

// The port is not owned and must outlive this object. The hooks are called without testing that
// they are set: progress and disconnectRequested serve both directions, chunkStatus only send(),
// takeInterrupt and block only names containing "LOG".
FileTransfer::FileTransfer(CConfiguratorHandlerPort *port, Hooks hooks, uint32_t answerMs, uint32_t blockMs)
    : m_port(port)
    , m_hooks(std::move(hooks))
    , m_answerMs(answerMs)
    , m_blockMs(blockMs)
{
}

// Gives exactly 8 bytes: "LOG" gets five zero bytes, "SETTINGS" fills the field with no
// terminator, and a longer name is cut.
QByteArray FileTransfer::nameField(const QByteArray &name)
{
    QByteArray field = name.left(8);
    field.append(QByteArray(8 - field.size(), '\0'));
    return field;
}

QByteArray FileTransfer::chunkFrame(const QByteArray &name, int number, int count, const QByteArray &data)
{
    QByteArray payload = nameField(name);
    Frame::appendU16(payload, 0);
    Frame::appendU16(payload, uint16_t(data.size()));
    Frame::appendU16(payload, uint16_t(number));
    Frame::appendU16(payload, uint16_t(count));
    payload.append(data);
    return Frame::build(Frame::Chunk, payload);
}

QByteArray FileTransfer::fileRequestFrame(const QByteArray &name, uint32_t offset, uint16_t length)
{
    QByteArray payload = nameField(name);
    Frame::appendU16(payload, 0);
    Frame::appendU32(payload, offset);
    Frame::appendU16(payload, length);
    return Frame::build(Frame::FileRequest, payload);
}

// Returns ResultFailed for a time-out too, so outcomeOfResult() on the return value would say
// Refused; the true reason is only in stop().
uint8_t FileTransfer::fail(EOutcome why, int position, int trackerCode)
{
    m_stop = TStop{why, position, trackerCode};
    m_hooks.progress(0);
    return ResultFailed;
}

uint8_t FileTransfer::cancelled(int position)
{
    m_stop = TStop{EOutcome::Cancelled, position, 0};
    m_hooks.progress(0);
    return ResultCancelled;
}

uint8_t FileTransfer::send(const QByteArray &name, const QByteArray &contents)
{
    m_stop = TStop{};
    const qint64 size = contents.size();
    if (size == 0 || size > kMaxUpload) {
        qCDebug(lcWorker) << "File of" << size << "bytes cannot be sent";
        return fail(size == 0 ? EOutcome::FileEmpty : EOutcome::FileTooLarge, 0);
    }
    // 1500 bytes give 4 chunks: three of 485 and a remainder of 45. At kMaxUpload the count is
    // exactly 65535; one byte more would wrap the 16-bit count field to 0.
    const int count = chunkCount(size);
    const int remainder = int(size % kChunkData);
    for (int n = 1; n <= count; ++n) {
        if (m_hooks.disconnectRequested()) {
            qCDebug(lcWorker) << "Uploading cancelled by disconnection command";
            return cancelled(n);
        }
        m_hooks.progress(int(100.0 / count * n));
        const int length = n == count ? remainder : kChunkData;
        // Reached when the size is a multiple of 485: 970 bytes announce 3 chunks, but the third
        // would be empty and is not sent.
        if (length == 0)
            break;
        qCDebug(lcWorker) << "Send chunk" << n;
        m_hooks.chunkStatus(n, count);
        const QByteArray frame = chunkFrame(name, n, count, contents.mid((n - 1) * kChunkData, length));
        if (m_port->isOpen())
            m_port->write(frame);
        if (!m_port->waitForReadyRead(m_answerMs))
            return fail(EOutcome::NoAnswer, n);
        const QByteArray ack = m_port->readAll();
        const uint8_t type = Frame::type(ack);
        if (type != Frame::ChunkAck) {
            qCDebug(lcWorker) << "Recv wrong message type" << type;
            return fail(EOutcome::Refused, n);
        }
        // The result code is byte 15 of the frame and the payload starts at byte 3, so 13 payload
        // bytes are the least that make at(15) valid.
        if (Frame::payloadLength(ack) < 13) {
            qCDebug(lcWorker) << "Recv short acknowledgement" << ack.size();
            return fail(EOutcome::Refused, n);
        }
        const uint8_t code = uint8_t(ack.at(15));
        switch (code) {
        case 1:
            qCDebug(lcWorker) << "Recv wrong result" << 1;
            return fail(EOutcome::Refused, n, code);
        case 2:
            qCDebug(lcWorker) << "Recv signature error" << 2;
            return fail(EOutcome::Refused, n, code);
        case 3:
            qCDebug(lcWorker) << "Recv file name error" << 3;
            return fail(EOutcome::Refused, n, code);
        case 4:
            qCDebug(lcWorker) << "Recv chunk sequence error" << 4;
            return fail(EOutcome::Refused, n, code);
        // Any code other than 1 to 4, 0 included, counts as accepted.
        default:
            qCDebug(lcWorker) << "Chunk sucessfuly sended" << n;
            break;
        }
    }
    m_hooks.progress(0);
    return ResultDone;
}

uint8_t FileTransfer::download(const QByteArray &name, int blockLength, qint64 maxSize, QByteArray *out)
{
    m_stop = TStop{};
    const bool isLog = name.contains("LOG");
    if (out)
        out->clear();
    QByteArray file; // allocated once, when the size is known; each block copied to its place
    qint64 stored = 0;
    // A starting value that only lets the loop begin; the first answer replaces it with the real
    // size.
    qint64 total = 1024;
    qint64 received = 0;
    int block = blockLength;
    bool first = true;
    while (received <= total) {
        qCDebug(lcWorker) << "Send request" << total - received;
        if (isLog && m_hooks.takeInterrupt()) {
            qCDebug(lcWorker) << "Cancelled";
            return cancelled(int(received));
        }
        // received counts bytes from the end of the file, so total - received is where the next
        // block starts.
        const uint32_t offset = first ? 0 : uint32_t(total - received);
        if (m_hooks.disconnectRequested()) {
            qCDebug(lcWorker) << "Downloading cancelled by disconnection command";
            return cancelled(int(offset));
        }
        if (m_port->isOpen())
            m_port->write(fileRequestFrame(name, offset, uint16_t(block)));
        const int at = int(offset);
        if (!m_port->waitForReadyRead(m_blockMs))
            return fail(EOutcome::NoAnswer, at);
        const QByteArray answer = m_port->readAll();
        const uint8_t type = Frame::type(answer);
        if (type != Frame::FileData) {
            qCDebug(lcWorker) << "Recv wrong message type" << type;
            return fail(EOutcome::Refused, at);
        }
        if (Frame::payloadLength(answer) < kFileDataHeader - 3) {
            qCDebug(lcWorker) << "Recv short block" << answer.size();
            return fail(EOutcome::Refused, at);
        }
        const uint8_t code = uint8_t(answer.at(19));
        switch (code) {
        case 1:
            qCDebug(lcWorker) << "GET_FILE_BUSY";
            return fail(EOutcome::Refused, at, code);
        case 2:
            qCDebug(lcWorker) << "GET_FILE_OUT_OF_DATA";
            return fail(EOutcome::Refused, at, code);
        case 3:
        case 4:
            qCDebug(lcWorker) << "GET_FILE_MEMORY_ERROR";
            return fail(EOutcome::Refused, at, code);
        default:
            break;
        }
        if (Frame::u16(answer, 17) != block) {
            qCDebug(lcWorker) << "Wrong size received";
            return fail(EOutcome::Refused, at);
        }
        if (first) {
            // The first answer tells the size; whatever data it carries is not used (only the
            // echoed block length is checked).
            first = false;
            total = Frame::u32(answer, 13);
            // Checked before the allocation below. The size is later cast to int, so maxSize must
            // stay within the int range.
            if (total > maxSize) {
                qCDebug(lcWorker) << "File of" << total << "bytes is larger than" << maxSize;
                return fail(EOutcome::FileTooLarge, at);
            }
            if (out)
                file = QByteArray(int(total), Qt::Uninitialized);
            if (total <= block) {
                // The whole file fits one block: fetch it whole with the next request.
                block = int(total);
                received = total;
                if (total == 0)
                    break;
            } else {
                // No data is stored yet; this only places the next request at the last full block,
                // at total - block.
                received = block;
            }
        } else {
            const int dataSize = answer.size() - kFileDataHeader - 4;
            // Besides the length, this keeps the memcpy below inside the buffer, which was sized
            // from total.
            if (dataSize != block || qint64(offset) + block > total) {
                qCDebug(lcWorker) << "Wrong size received" << dataSize;
                return fail(EOutcome::Refused, at);
            }
            const char *data = answer.constData() + kFileDataHeader;
            if (out)
                std::memcpy(file.data() + offset, data, size_t(block));
            stored += block;
            // Log blocks reach the hook last part of the file first, each as its own copy of the
            // bytes.
            if (isLog)
                m_hooks.block(QByteArray(data, block));
            // Shrinks the final request to what is left before this block. With 1200 bytes and
            // blocks of 488, the offsets are 712, then 224; 224 is below 488, so the last request
            // is offset 0, length 224. After offset 0, received passes total and the loop ends.
            if (offset > 0 && offset < uint32_t(block)) {
                block = int(offset);
                received = total;
            } else {
                received += block;
            }
        }
        if (total > 0)
            m_hooks.progress(int(qMin<double>(100.0, 100.0 / double(total) * double(received))));
        qCDebug(lcWorker) << "Chunk sucessfuly received" << total - received;
    }
    m_hooks.progress(0);
    // An empty file passes here with 0 equal to 0. On a mismatch m_stop is set directly, as the
    // progress is already reset, and *out stays empty as cleared at the start.
    if (stored != total) {
        qCDebug(lcWorker) << "Received" << stored << "bytes of a file of" << total;
        m_stop = TStop{EOutcome::Refused, int(stored), 0};
        return ResultFailed;
    }
    if (out)
        *out = file;
    return ResultDone;
}
