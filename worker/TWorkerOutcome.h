#pragma once

#include "worker/EWorkerResult.h"

#include <QMetaType>
#include <QString>
#include <cstdint>

// The jobs the worker runs for the window or the command line, each ending with one outcome.
enum class EWorkerJob : uint8_t {
    Connect,          // find the tracker, check the PIN, read its device type
    DeviceList,       // the relay server's list of trackers
    StateRead,        // one state group (polling, the IMEI)
    SettingsDownload, // the settings base
    SettingsUpload,   // the settings payload
    Firmware,
    CanFirmware,
    Log,
    CanInfo,      // the CAN processor's boot information
    Command,      // a device command (subject: its code)
    SettingWrite, // a counter reset or an output (subject: the setting id)
    LearningMode, // a 1-Wire learning mode switched (subject: the mode's setting id)
};

// How a job ended.
enum class EOutcome : uint8_t {
    Done,
    Cancelled,      // stopped by a disconnection request or an interrupt
    NoAnswer,       // the tracker or the server did not answer in time (the connection is ended)
    Refused,        // the tracker answered, but not with success (trackerCode: its result code, if any)
    NotFound,       // connect: no tracker on the port, or not in the relay server's list
    Busy,           // connect: another configurator holds the tracker
    ConnectFailed,  // connect: the port or server could not be opened
    PinRejected,    // connect: the tracker refused the PIN
    PinMissing,     // connect: no PIN configured and none entered
    NotReceived,    // a value the job needs was not received (device type, CAN information)
    FileMissing,    // the file to send does not exist
    FileUnreadable, // ... cannot be read
    FileEmpty,      // ... is empty
    FileTooLarge,   // ... is larger than a transfer can carry
    NotConfigured,  // a configuration value the job needs is missing or bad (detail: why)
    NothingToSend,  // the settings image cannot make a payload (detail: why)
    NotOnDevice,    // the device type has no such setting: nothing was sent
    NotSaved,       // settings: the tracker's settings before the write could not be kept (nothing was sent)
    NotVerified,    // settings: sent, but the read-back failed (the connection is ended)
    Mismatch,       // settings: sent, but the tracker holds other values (detail: the settings named)
};

// What the user needs to know about how a job ended.
struct TWorkerOutcome {
    TWorkerOutcome() = default;
    TWorkerOutcome(EWorkerJob j, EOutcome o, int subj = 0, int pos = 0)
        : job(j), outcome(o), subject(subj), position(pos)
    {
    }

    EWorkerJob job = EWorkerJob::Connect;
    EOutcome outcome = EOutcome::Done;
    int subject = 0;     // the command code or the setting id the job was about
    int position = 0;    // where a transfer stopped: the chunk sent (from 1) or the block's offset
    int trackerCode = 0; // the tracker's own result code of a refusal, 0 when none came
    QString detail;      // a reason from elsewhere (the configuration's error), shown as it stands
    QString file;        // a settings upload: where the tracker's settings before it were kept

    bool ok() const { return outcome == EOutcome::Done; }
};
Q_DECLARE_METATYPE(TWorkerOutcome)
Q_DECLARE_METATYPE(EOutcome)

// The outcome of one exchange's worker result (EWorkerResult).
inline EOutcome outcomeOfResult(uint8_t workerResult)
{
    switch (workerResult) {
    case ResultDone:
        return EOutcome::Done;
    case ResultCancelled:
        return EOutcome::Cancelled;
    case ResultNoAnswer:
        return EOutcome::NoAnswer;
    default:
        return EOutcome::Refused;
    }
}
