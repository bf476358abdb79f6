/*
 * Turns a relay server address into a small binary record and back, and keeps that record in a
 * file. Writing passes through encode, where QDataStream lays out the bytes; reading passes
 * through decode, which parses the same layout by hand, so the two must change together.
 */
#include "app/RelayAddressFile.h"

#include "model/AtomicFile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

namespace {

// The largest file read: an address is a host name, far shorter.
constexpr qint64 kMaxFileSize = 64 * 1024;
constexpr quint32 kNullText = 0xFFFFFFFFu;

} // namespace

QString RelayAddressFile::standardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QLatin1Char('/') +
           QLatin1String(kFileName);
}

QByteArray RelayAddressFile::encode(const TServerAddress &address)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    // A port above 32767 turns negative but keeps its bits: 40000 is stored as 0x9C40, which
    // decode reads unsigned as 40000.
    out << address.host << qint16(address.port);
    return bytes;
}

bool RelayAddressFile::decode(const QByteArray &bytes, TServerAddress *address)
{
    const auto *raw = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    if (size < 4)
        return false;
    const quint32 length = qFromBigEndian<quint32>(raw);
    QString host;
    qint64 portAt = 4;
    if (length != kNullText) {
        // Must precede the resize and the loop: a damaged length would otherwise size the string
        // and read past the buffer.
        if (length % 2 != 0 || qint64(length) > size - 4)
            return false;
        host.resize(int(length / 2));
        for (int i = 0; i < host.size(); ++i)
            host[i] = QChar(qFromBigEndian<quint16>(raw + 4 + 2 * i));
        // For "ab" the length is 4, so the port starts at offset 8 and the record needs 10 bytes.
        portAt = 4 + qint64(length);
    }
    if (portAt + 2 > size)
        return false;
    address->host = host;
    address->port = qFromBigEndian<quint16>(raw + portAt);
    return true;
}

bool RelayAddressFile::read(const QString &path, TServerAddress *address)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(kMaxFileSize);
    return decode(bytes, address);
}

bool RelayAddressFile::write(const QString &path, const TServerAddress &address, QString *error)
{
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot create the folder %1").arg(folder);
        return false;
    }
    return AtomicFile::write(path, encode(address), error) == EFileWrite::Written;
}
