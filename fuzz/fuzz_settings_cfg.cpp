// libFuzzer harness: the reader of the connection window's settings.cfg (the relay address last
// used), on any bytes.
//
// Checked: a record is read only when its length is even and the address and port lie inside the
// bytes; what is read is written back as a record that reads the same; a refused record leaves the
// address as it was.
#include "app/RelayAddressFile.h"

#include <QByteArray>
#include <QtEndian>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const TServerAddress untouched{QStringLiteral("untouched"), 7};
    TServerAddress address = untouched;
    const bool read = RelayAddressFile::decode(bytes, &address);

    bool whole = false;
    if (size >= 4) {
        const quint32 length = qFromBigEndian<quint32>(data);
        const qint64 text = length == 0xFFFFFFFFu ? 0 : qint64(length);
        whole = (length == 0xFFFFFFFFu || length % 2 == 0) && 4 + text + 2 <= qint64(size);
        if (read && (address.host.size() != text / 2 || address.port != qFromBigEndian<quint16>(data + 4 + text)))
            __builtin_trap();
    }
    if (read != whole || (!read && (address.host != untouched.host || address.port != untouched.port)))
        __builtin_trap();
    if (!read)
        return 0;

    const QByteArray record = RelayAddressFile::encode(address);
    TServerAddress again;
    if (!RelayAddressFile::decode(record, &again) || again.host != address.host || again.port != address.port)
        __builtin_trap();
    // A host's record is the same bytes as the one read (an empty host may be written null).
    const int text = 4 + 2 * address.host.size();
    if (!address.host.isEmpty() && (record.left(text) != bytes.left(text) || record.size() != text + 2))
        __builtin_trap();
    return 0;
}
