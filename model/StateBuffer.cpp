/*
 * Stores the latest value of each state parameter, addressed by its row in state_params. Most
 * values lie in one byte array at the row's slot; the device type has its own member, and the
 * protocol version is a constant that is never stored. A flag per row records whether a value has
 * arrived. One mutex guards the bytes, the device type and the flags.
 */
#include "model/StateBuffer.h"

#include "model/Cp1251.h"
#include "model/StateTable.h"

#include <cstring>

QByteArray StateBuffer::value(int row) const
{
    // The other overload writes through the pointer unconditionally, so it needs a target even
    // when the answer is not wanted.
    bool received = false;
    return value(row, &received);
}

QByteArray StateBuffer::value(int row, bool *received) const
{
    *received = false;
    if (row < 0 || row >= state_param_count)
        return QByteArray();
    const TStateParam &p = state_params[row];
    // A constant needs no lock and always counts as received.
    if (p.slot == state_slot_protocol_version) {
        *received = true;
        return QByteArray(1, char(protocol_version));
    }
    // Flag and bytes are read under one lock, so they cannot come from different store() calls.
    std::lock_guard<std::mutex> lock(m_mutex);
    *received = m_received[size_t(row)];
    if (p.slot == state_slot_device_type)
        return QByteArray(1, char(m_device_type));
    return QByteArray(reinterpret_cast<const char *>(m_bytes.data()) + p.slot, p.size);
}

bool StateBuffer::received(int row) const
{
    if (row < 0 || row >= state_param_count)
        return false;
    if (state_params[row].slot == state_slot_protocol_version)
        return true;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received[size_t(row)];
}

void StateBuffer::forgetReceived()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the flags are reset; the old values stay and can still be read.
    m_received.fill(false);
}

QByteArray StateBuffer::valueById(quint16 id) const
{
    return value(state_param_row(id));
}

bool StateBuffer::store(int row, const QByteArray &value)
{
    if (row < 0 || row >= state_param_count)
        return false;
    const TStateParam &p = state_params[row];
    // The size must match exactly, because the copy below takes p.size bytes from the value.
    if (value.size() != p.size || p.slot == state_slot_protocol_version)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (p.slot == state_slot_device_type)
        m_device_type = quint8(value.at(0));
    else
        std::memcpy(m_bytes.data() + p.slot, value.constData(), p.size);
    m_received[size_t(row)] = true;
    return true;
}

bool StateBuffer::storeById(quint16 id, const QByteArray &value)
{
    return store(state_param_row(id), value);
}

bool StateBuffer::clear(int row)
{
    if (row < 0 || row >= state_param_count)
        return false;
    // Going through store() marks the row as received with a zero value, and the protocol version
    // row is refused. The mutex must not be held here, since store() locks it and std::mutex is
    // not recursive.
    return store(row, QByteArray(state_params[row].size, '\0'));
}

QString StateBuffer::text(int row) const
{
    return Cp1251::decodeField(value(row));
}

quint8 StateBuffer::deviceType() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device_type;
}

StateBuffer &state_buffer()
{
    // Created on the first call; C++ makes this initialisation happen once even if threads race
    // for it.
    static StateBuffer buffer;
    return buffer;
}
