#pragma once

#include "model/PayloadMac.h"
#include "worker/TWorkerOutcome.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class CConfiguratorHandlerPort;
class FileTransfer;

// The file transfers the window asks for, with what the user is told about them: settings upload
// and download, firmware and CAN-processor firmware upload, log download. FileTransfer moves the
// bytes; this decides what is sent, what a received file becomes and how the connection fares.
// Blocks the worker thread.
class TrackerTransfers
{
public:
    static constexpr qint64 kMaxSettingsBase = 4 * 1024 * 1024; // largest settings base accepted
    static constexpr qint64 kMaxLog = 64 * 1024 * 1024;         // largest log accepted
    // The CAN firmware payload puts the MAC, "CANPRO" and 10 zero bytes before the firmware.
    static constexpr int kCanPayloadHeader = PayloadMac::Size + 16;

    struct Hooks {
        std::function<bool()> disconnectRequested;     // a transfer stops before its next chunk or block
        std::function<bool()> takeInterrupt;           // true (and cleared) when a log download is to stop
        std::function<void(int)> progress;             // bar_percentage
        std::function<void(const QByteArray &)> block; // each block of a log as it arrives
        std::function<void(const QString &)> tell;     // an untranslated source text, shown translated
        std::function<void(const QString &)> progressText; // a translated per-chunk progress line
        std::function<void(bool lost)> closeLink;      // ends the connection, lost or not
        std::function<void()> settingsUpdated;
        std::function<void()> canUpdateFailed; // and no CAN information step in this pass
        std::function<QString()> imei;          // the connected tracker's IMEI (read when first asked)
        std::function<bool()> english;          // names of settings in English
    };

    TrackerTransfers(CConfiguratorHandlerPort *port, Hooks hooks);

    // Each returns how it ended and has told the user.
    // Keeps the tracker's settings as they are (the last download of this connection, else a new
    // one) in the settings history, sends the image's settings, then reads them back: any value that
    // differs is a failure that names the settings.
    TWorkerOutcome uploadSettings(bool viaServer);
    // A failed download ends the connection; a complete one replaces the settings image.
    TWorkerOutcome downloadSettings(bool viaServer);
    // Firmware sent whole ends the connection (the tracker restarts); a refused file or chunk keeps it.
    TWorkerOutcome uploadFirmware(const QString &fileName);
    TWorkerOutcome uploadCanFirmware(const QByteArray &firmware);
    // A failed download ends the connection.
    TWorkerOutcome downloadLog(bool viaServer);

    // The tracker's settings as last downloaded are no longer known (a new connection).
    void forgetTrackerSettings() { m_trackerBase.reset(); }
    // Whether an upload reads the settings back (on unless turned off).
    void setVerify(bool verify) { m_verify = verify; }

private:
    // What the user is told when a transfer ends (untranslated source texts).
    struct TEndTexts {
        const char *done;
        const char *cancelled;
        const char *failed;
    };

    FileTransfer transfer();
    void tellEnd(const TWorkerOutcome &outcome, const TEndTexts &texts);
    // The configured key; else the outcome becomes NotConfigured with the reason, which the user is told.
    bool configuredMacKey(TMacKey *key, TWorkerOutcome *outcome);
    static int blockLength(bool viaServer);
    // Downloads the settings base; ResultDone, ResultCancelled or ResultFailed (the outcome then says how).
    uint8_t downloadBase(bool viaServer, QByteArray *base, TWorkerOutcome *outcome);
    // Keeps the tracker's settings before a write; false (told, nothing sent) when they cannot be kept.
    bool keepTrackerSettings(bool viaServer, const TMacKey &key, TWorkerOutcome *outcome);
    // Reads the settings back after a write and compares them with what was sent.
    void verifyUpload(bool viaServer, const QByteArray &payload, TWorkerOutcome *outcome);

    CConfiguratorHandlerPort *m_port;
    Hooks m_hooks;
    std::optional<QByteArray> m_trackerBase; // the tracker's settings base as last downloaded
    bool m_verify = true;
};
