#pragma once

#include <QByteArray>

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>

// A fixed block of N bytes shared by the GUI thread and the worker thread. Every access copies bytes
// under a short lock, so a reader never sees half of a write; a whole-block change runs inside one
// locked call. The settings image and the state buffer are such blocks.
template <int N>
class LockedBytes
{
public:
    static constexpr int Size = N;
    using Bytes = std::array<quint8, N>;

    // Bytes [offset, offset + size); empty when the range is not inside the block.
    QByteArray read(int offset, int size) const
    {
        if (!inside(offset, size))
            return QByteArray();
        std::lock_guard<std::mutex> lock(m_mutex);
        return QByteArray(reinterpret_cast<const char *>(m_bytes.data()) + offset, size);
    }

    // Writes bytes at an offset; refused (false) when they would not fit inside the block.
    bool write(int offset, const QByteArray &bytes)
    {
        if (!inside(offset, bytes.size()))
            return false;
        std::lock_guard<std::mutex> lock(m_mutex);
        std::memcpy(m_bytes.data() + offset, bytes.constData(), size_t(bytes.size()));
        ++m_generation;
        return true;
    }

    // A consistent copy of the whole block, and its replacement.
    Bytes snapshot() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bytes;
    }
    void replace(const Bytes &bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bytes = bytes;
        ++m_generation;
    }

    // Runs fn on the block under the lock; fn must be short and must not touch the block otherwise.
    void modify(const std::function<void(Bytes &)> &fn)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        fn(m_bytes);
        ++m_generation;
    }

    // Counts every change of the block: a reader that saw the same number saw the same bytes.
    quint64 generation() const { return m_generation.load(); }

    static bool inside(int offset, int size)
    {
        return offset >= 0 && size >= 0 && offset <= N && size <= N - offset;
    }

protected:
    mutable std::mutex m_mutex;
    Bytes m_bytes{};
    std::atomic<quint64> m_generation{0};
};
