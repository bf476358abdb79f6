#pragma once

#include "model/LockedBytes.h"
#include "model/StateLayout.h"

#include <QString>

#include <array>

// The process-wide state buffer: a slot for every row of the state table, holding the value exactly
// as the tracker sent it (little-endian numbers, zero-padded texts), plus the slots that no row
// describes. The worker thread writes values and the GUI thread reads them; every access copies a
// whole value under a short lock, so a reader never sees half of a value. The raw access by offset
// (read, write, snapshot, replace) is the locked block's own.
//
// Parameter 1 (the device type) has a byte of its own outside the buffer; parameter 12 is the
// constant 1 and cannot be written.
//
// Each row also carries a mark: whether its value was received since the marks were last
// forgotten. The window forgets them when a connection ends or a new one is asked for, so a view
// never shows the value of an earlier tracker as this one's (the buffer itself keeps the bytes).
class StateBuffer : public LockedBytes<state_buffer_size>
{
public:
    static constexpr quint8 protocol_version = 1;

    // The value of a state-table row (empty for a row index outside the table).
    QByteArray value(int row) const;
    // The same, and whether it was received since the marks were forgotten (false outside the table;
    // true for the constant parameter 12).
    QByteArray value(int row, bool *received) const;
    bool received(int row) const;
    // Every row's value counts as not received until it is stored again.
    void forgetReceived();
    // The value of a parameter by id (empty for an unknown id).
    QByteArray valueById(quint16 id) const;
    // Stores a value into a row's slot and marks it received; refused (false) when the size differs
    // from the row's size, for an index outside the table, and for the constant parameter 12.
    bool store(int row, const QByteArray &value);
    bool storeById(quint16 id, const QByteArray &value);
    // Sets a row's slot to zero bytes.
    bool clear(int row);

    // A text value, read up to the first zero byte but never past the slot.
    QString text(int row) const;

    // The device type byte (parameter 1).
    quint8 deviceType() const;

private:
    // Under the block's lock.
    quint8 m_device_type = 0;
    std::array<bool, state_param_rows> m_received{};
};

// The one state buffer of the program.
StateBuffer &state_buffer();
