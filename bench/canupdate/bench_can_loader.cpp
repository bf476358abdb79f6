// The CAN update download over loopback against the update server stand-in: an 8 MiB file in
// 8 KiB chunks compared with a raw QTcpSocket copy of the same bytes, and the time of the four
// requests with the usual 70 KiB file. Server and client share one thread in both cases, so the
// thread's CPU time (all the work of both ends, the loopback's kernel work included) is reported
// beside the wall clock: it stays comparable while other programs load the machine. The raw copy
// and the download take turns, so a change of load falls on both.

#include "bench/app/ThreadClock.h"
#include "canupdate/Can_loader.h"
#include "tools/sim/SimCanUpdateServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

constexpr int kBig = 8 * 1024 * 1024;
constexpr int kChunk = 8 * 1024;
constexpr int kRuns = 15;

// Milliseconds of one run by the wall clock and by the thread's CPU time.
struct TTimes {
    double wall = 0;
    double cpu = 0;
};

// Times the call `run`.
template <typename Run> TTimes timed(Run run)
{
    QElapsedTimer wall;
    ThreadClock cpu;
    wall.start();
    cpu.start();
    run();
    return {double(wall.nsecsElapsed()) / 1e6, double(cpu.nsecsElapsed()) / 1e6};
}

struct TSeries {
    std::vector<double> wall, cpu;
    void add(TTimes t)
    {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    static double best(std::vector<double> v) { return *std::min_element(v.begin(), v.end()); }
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

TCan_boot_inf boot()
{
    TCan_boot_inf b;
    for (int i = 0; i < 22; ++i)
        b.bytes[size_t(i)] = uint8_t(0x10 + i);
    b.bytes[22] = 1;
    return b;
}

// One raw copy of `size` bytes over loopback, written in kChunk pieces.
void rawCopy(int size)
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const QByteArray piece(kChunk, 'x');
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *s = server.nextPendingConnection();
        for (int sent = 0; sent < size; sent += kChunk)
            s->write(piece);
    });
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
}

TTimes download(SimCanUpdateServer &server, int fileSize, ECanResult *result)
{
    TCanServer address;
    address.address = TServerAddress{QStringLiteral("127.0.0.1"), server.port()};
    Can_loader loader(address);
    TCanLoaderLimits limits;
    limits.fileCap = 16 * 1024 * 1024;
    loader.setLimits(limits);
    loader.set_account(QStringLiteral("bench"), QStringLiteral("bench-password"));
    QByteArray file;
    const TTimes t = timed([&] { *result = loader.download_update(boot(), file); });
    if (file.size() != fileSize)
        *result = ECanResult::ConnectionFailed;
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.*.debug=false"));
    SimCanUpdateServer server;
    server.setAccount("bench", "bench-password");
    server.start();

    TSeries small, big, raw;
    ECanResult r = ECanResult::Downloaded;
    download(server, SimCanUpdateServer::kDefaultFileSize, &r); // the stand-in makes its file once
    for (int i = 0; i < kRuns && r == ECanResult::Downloaded; ++i)
        small.add(download(server, SimCanUpdateServer::kDefaultFileSize, &r));
    server.setFault(SimCanFault::FileSize, QByteArray::number(kBig));
    download(server, kBig, &r);
    for (int i = 0; i < kRuns && r == ECanResult::Downloaded; ++i) {
        big.add(download(server, kBig, &r));
        raw.add(timed([] { rawCopy(kBig); }));
    }
    if (r != ECanResult::Downloaded) {
        std::printf("download failed: %d\n", int(r));
        return 1;
    }
    std::printf("%d runs each; ms as best / median, wall clock and thread CPU time\n", kRuns);
    auto row = [](const char *what, const TSeries &t) {
        std::printf("%-34s wall %7.2f / %7.2f   cpu %7.2f / %7.2f\n", what, TSeries::best(t.wall),
                    TSeries::median(t.wall), TSeries::best(t.cpu), TSeries::median(t.cpu));
    };
    row("four requests, 70 KiB file:", small);
    row("8 MiB file in 8 KiB chunks:", big);
    row("raw QTcpSocket copy of 8 MiB:", raw);
    std::printf("download / raw copy (best wall):   %5.0f %%\n", 100.0 * TSeries::best(raw.wall) / TSeries::best(big.wall));
    std::printf("download / raw copy (median cpu):  %5.0f %%\n",
                100.0 * TSeries::median(raw.cpu) / TSeries::median(big.cpu));
    return 0;
}
