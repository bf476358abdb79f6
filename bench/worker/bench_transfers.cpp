// Firmware upload and settings download through the real worker thread against the simulated
// tracker on a pseudo-terminal paced as a 921600-baud, 8N1 line (92,160 bytes/s). Each figure is
// compared with the protocol's own ceiling on that line: an upload chunk of 485 bytes costs a
// 508-byte frame plus a 20-byte acknowledgement; a download block of B bytes costs a 23-byte
// request plus a (B + 24)-byte answer. The CAN processor's firmware ("CANPRO", 70 KiB and its
// header) goes through the same upload.

#include "bench/EventLoopWait.h"
#include "bench/worker/BenchWorker.h"
#include "bench/app/ThreadClock.h"
#include "model/Configuration.h"
#include "model/PayloadMac.h"
#include "model/SettingsImage.h"
#include "tools/sim/SimCanUpdateServer.h"
#include "tools/sim/SimSettingsValues.h"
#include "tools/sim/SimStateValues.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"
#include "worker/FileTransfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QVector>
#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {
constexpr double kLineBytesPerSecond = 92160.0;

// The bytes of a whole download on the line: the worker's walk over the file (a first block that
// tells the size, then blocks from the end towards the start, the last one shortened), each a
// 23-byte request and a (length + 24)-byte answer.
qint64 downloadLineBytes(qint64 total, int block)
{
    qint64 bytes = 23 + 24 + qMin<qint64>(block, total);
    if (total <= block)
        return total == 0 ? bytes : bytes + 23 + 24 + total;
    qint64 received = block;
    while (received <= total) {
        const qint64 offset = total - received;
        bytes += 23 + 24 + block;
        if (offset > 0 && offset < block) {
            block = int(offset);
            received = total;
        } else {
            received += block;
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    prepareWorkerBench(50);

    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("bench.ini"));
    {
        QFile f(config);
        f.open(QIODevice::WriteOnly);
        f.write("[device]\ndefault_pin=1111\nmac_key=00112233445566778899AABBCCDDEEFF\n");
    }
    qputenv("ZARVO_CONFIG", config.toLocal8Bit());
    const QString pin = QStringLiteral("1111");

    Simulator sim;
    SimTracker *tracker = sim.addTracker(QStringLiteral("867530900000098"), 50, QStringLiteral("bench"), pin);
    SimStateValues::install(tracker);
    SimSettingsValues::install(tracker);
    tracker->setMacKey(*Configuration().macKey().value);
    const QString path = sim.startSerial(tracker, nullptr, 921600);

    BenchWorker bench(pin, TServerAddress());
    usb_handler *worker = bench.worker;
    int typed = 0, disconnected = 0, settingsUpdated = 0;
    QObject::connect(worker, &usb_handler::device_type_received, &app, [&] { ++typed; });
    QObject::connect(worker, &usb_handler::device_disconnected, &app, [&] { ++disconnected; });
    QObject::connect(worker, &usb_handler::settings_updated, &app, [&] { ++settingsUpdated; });
    bench.start();

    // Firmware upload: the tracker restarts afterwards, so each round connects anew.
    const int firmwareSize = 485 * 200 + 100;
    QFile fw(dir.filePath(QStringLiteral("bench.zbf")));
    fw.open(QIODevice::WriteOnly);
    fw.write(QByteArray(firmwareSize, '\x3C'));
    fw.close();
    const int chunks = FileTransfer::chunkCount(firmwareSize);
    const double uploadCeiling = chunks * (508.0 + 20.0) / kLineBytesPerSecond;
    for (int round = 0; round < 3; ++round) {
        worker->start_connection(TDeviceToConnect::serial(path));
        if (!waitFor([&] { return typed == round + 1; }, 5000)) {
            std::fprintf(stderr, "no connection to the simulator\n");
            return 1;
        }
        tracker->clearUploads();
        QElapsedTimer clock;
        clock.start();
        QMetaObject::invokeMethod(worker, "update_firmware", Qt::QueuedConnection, Q_ARG(QString, fw.fileName()));
        const bool ended = waitFor([&] { return disconnected == round + 1; }, 60000);
        const double s = double(clock.nsecsElapsed()) / 1e9;
        if (!ended || tracker->uploaded("FIRMWARE").size() != firmwareSize) {
            std::fprintf(stderr, "firmware upload failed\n");
            return 1;
        }
        std::printf("firmware upload   %7d bytes, %4d chunks: %7.3f s, ceiling %7.3f s, %5.1f%% of the ceiling\n",
                    firmwareSize, chunks, s, uploadCeiling, 100.0 * uploadCeiling / s);
    }

    // Settings download (the settings base of a type-50 tracker).
    worker->start_connection(TDeviceToConnect::serial(path));
    if (!waitFor([&] { return typed == 4; }, 5000)) {
        std::fprintf(stderr, "no connection to the simulator\n");
        return 1;
    }
    const int baseSize = tracker->settingsBase().size();
    const int block = FileTransfer::kSerialBlock;
    const int requests = 1 + (baseSize + block - 1) / block;
    const double downloadCeiling = double(downloadLineBytes(baseSize, block)) / kLineBytesPerSecond;
    // Timed twice: from the request, which the worker's loop picks up on its next tick (up to 5 ms
    // later), and in the worker's thread from the download's start to its end.
    const QString downloadStarts = QStringLiteral("Загрузка настроек");
    QElapsedTimer transfer;
    ThreadClock workerCpu; // the worker's own CPU time over the same stretch
    std::atomic<qint64> transferNs{-1};
    qint64 workerCpuNs = 0;
    QObject::connect(
        worker, &usb_handler::status_message, worker,
        [&](const QString &m) {
            if (m == downloadStarts) {
                transfer.start();
                workerCpu.start();
            }
        },
        Qt::DirectConnection);
    QObject::connect(
        worker, &usb_handler::settings_updated, worker,
        [&] {
            workerCpuNs = workerCpu.nsecsElapsed();
            transferNs = transfer.nsecsElapsed();
        },
        Qt::DirectConnection);
    const int downloads = 9; // short: the median of several says more than one
    QVector<double> whole, inWorker;
    for (int round = 0; round < downloads; ++round) {
        transferNs = -1;
        QElapsedTimer clock;
        clock.start();
        QMetaObject::invokeMethod(worker, "on_download_settings", Qt::QueuedConnection);
        const bool ended = waitFor([&] { return settingsUpdated == round + 1 && transferNs >= 0; }, 60000);
        const double s = double(clock.nsecsElapsed()) / 1e9;
        if (!ended) {
            std::fprintf(stderr, "settings download failed\n");
            return 1;
        }
        const double t = double(transferNs.load()) / 1e9;
        std::printf("settings download %7d bytes, %4d blocks: %7.3f s, ceiling %7.3f s, %5.1f%% of the ceiling; "
                    "in the worker %5.1f%%, worker CPU %3.0f us a block\n",
                    baseSize, requests, s, downloadCeiling, 100.0 * downloadCeiling / s,
                    100.0 * downloadCeiling / t, double(workerCpuNs) / 1e3 / requests);
        whole << 100.0 * downloadCeiling / s;
        inWorker << 100.0 * downloadCeiling / t;
    }
    std::sort(whole.begin(), whole.end());
    std::sort(inWorker.begin(), inWorker.end());
    std::printf("settings download, median of %d: %5.1f%% of the ceiling; in the worker %5.1f%%\n", downloads,
                whole[downloads / 2], inWorker[downloads / 2]);

    // CAN processor firmware of 70 KiB: timed until the worker reports it sent.
    const QByteArray canFirmware = SimCanUpdateServer::firmware(70 * 1024);
    const int canPayload = PayloadMac::canFirmwarePayload(canFirmware, *Configuration().macKey().value).size();
    const int canChunks = FileTransfer::chunkCount(canPayload);
    const double canCeiling = canChunks * (508.0 + 20.0) / kLineBytesPerSecond;
    int canUploads = 0;
    QObject::connect(worker, &usb_handler::job_finished, &app,
                     [&](const TWorkerOutcome &o) { canUploads += o.job == EWorkerJob::CanFirmware && o.ok(); });
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer clock;
        clock.start();
        QMetaObject::invokeMethod(worker, "upload_can_fw_to_device", Qt::QueuedConnection, Q_ARG(QByteArray, canFirmware));
        const bool sent = waitFor([&] { return canUploads == round + 1; }, 60000);
        const double s = double(clock.nsecsElapsed()) / 1e9;
        if (!sent || tracker->uploaded("CANPRO").size() != canPayload) {
            std::fprintf(stderr, "CANPRO upload failed\n");
            return 1;
        }
        std::printf("CANPRO upload     %7d bytes, %4d chunks: %7.3f s, ceiling %7.3f s, %5.1f%% of the ceiling\n",
                    canPayload, canChunks, s, canCeiling, 100.0 * canCeiling / s);
    }

    // The timing lambdas above run in the worker's thread and use this function's locals.
    QObject::disconnect(worker, nullptr, worker, nullptr);
    return 0;
}
