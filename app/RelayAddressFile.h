#pragma once

#include "model/TServerAddress.h"

#include <QByteArray>
#include <QString>

// The relay server's address and port that the connection window remembers, in the file
// "settings.cfg" of the platform's configuration location. The record, big-endian as a Qt data
// stream writes it:
//
//   offset 0      4 bytes  length L of the address in bytes (0xFFFFFFFF: a null text, read as empty)
//   offset 4      L bytes  the address as UTF-16 code units
//   offset 4 + L  2 bytes  the port
//
// Bytes after the port are ignored. The file is replaced whole on every write.
class RelayAddressFile
{
public:
    static constexpr const char *kFileName = "settings.cfg";

    // "settings.cfg" in the application's configuration location.
    static QString standardPath();

    // The record's bytes.
    static QByteArray encode(const TServerAddress &address);
    // Reads a record; false (and `address` untouched) when the bytes do not hold a whole one: a
    // length that is odd or reaches past the end, or no room for the port.
    static bool decode(const QByteArray &bytes, TServerAddress *address);

    // Reads the file; false when it is missing, unreadable or holds no whole record.
    static bool read(const QString &path, TServerAddress *address);
    // Writes the file through a temporary file that replaces it only when complete; creates the
    // folder when needed. False when the file could not be written; *error then says why (the
    // caller reports it).
    static bool write(const QString &path, const TServerAddress &address, QString *error = nullptr);
};
