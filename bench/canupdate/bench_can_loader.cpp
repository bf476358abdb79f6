// The CAN update download over loopback against the update server stand-in: an 8 MiB file in
// 8 KiB chunks compared with a raw QTcpSocket copy of the same bytes, and the time of the four
// requests with the usual 70 KiB file. Server and client share one thread in both cases.

#include "canupdate/Can_loader.h"
#include "tools/sim/SimCanUpdateServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>

namespace
{

constexpr int kBig = 8 * 1024 * 1024;
constexpr int kChunk = 8 * 1024;
constexpr int kRuns = 5;

TCan_boot_inf boot()
{
    TCan_boot_inf b;
    for (int i = 0; i < 22; ++i)
        b.bytes[size_t(i)] = uint8_t(0x10 + i);
    b.bytes[22] = 1;
    return b;
}

// Milliseconds of one raw copy of `size` bytes over loopback, written in kChunk pieces.
double rawCopyMs(int size)
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const QByteArray piece(kChunk, 'x');
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *s = server.nextPendingConnection();
        for (int sent = 0; sent < size; sent += kChunk)
            s->write(piece);
    });
    QElapsedTimer t;
    t.start();
    QTcpSocket client;
    qint64 got = 0;
    QEventLoop loop;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] {
        got += client.readAll().size();
        if (got >= size)
            loop.quit();
    });
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    loop.exec();
    return double(t.nsecsElapsed()) / 1e6;
}

double downloadMs(SimCanUpdateServer &server, int fileSize, ECanResult *result)
{
    TCanServer address;
    address.host = QStringLiteral("127.0.0.1");
    address.port = server.port();
    Can_loader loader(address);
    TCanLoaderLimits limits;
    limits.fileCap = 16 * 1024 * 1024;
    loader.setLimits(limits);
    loader.set_account(QStringLiteral("bench"), QStringLiteral("bench-password"));
    QByteArray file;
    QElapsedTimer t;
    t.start();
    *result = loader.download_update(boot(), file);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (file.size() != fileSize)
        *result = ECanResult::ConnectionFailed;
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.*.debug=false"));
    SimCanUpdateServer server;
    server.setAccount("bench", "bench-password");
    server.start();

    double best70 = 1e9, bestBig = 1e9, bestRaw = 1e9;
    ECanResult r = ECanResult::Downloaded;
    for (int i = 0; i < kRuns && r == ECanResult::Downloaded; ++i)
        best70 = qMin(best70, downloadMs(server, SimCanUpdateServer::kDefaultFileSize, &r));
    server.setFault(SimCanFault::FileSize, QByteArray::number(kBig));
    for (int i = 0; i < kRuns && r == ECanResult::Downloaded; ++i)
        bestBig = qMin(bestBig, downloadMs(server, kBig, &r));
    for (int i = 0; i < kRuns; ++i)
        bestRaw = qMin(bestRaw, rawCopyMs(kBig));
    if (r != ECanResult::Downloaded) {
        std::printf("download failed: %d\n", int(r));
        return 1;
    }
    std::printf("four requests, 70 KiB file:        %8.1f ms (best of %d)\n", best70, kRuns);
    std::printf("8 MiB file in 8 KiB chunks:         %8.1f ms, %.0f MB/s (all four requests)\n", bestBig,
                kBig / bestBig / 1000.0);
    std::printf("raw QTcpSocket copy of 8 MiB:       %8.1f ms, %.0f MB/s\n", bestRaw, kBig / bestRaw / 1000.0);
    std::printf("download / raw copy:                %8.0f %%\n", 100.0 * bestRaw / bestBig);
    return 0;
}
