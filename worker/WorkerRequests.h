#pragma once

#include "model/DeviceCommandCodes.h"

#include <atomic>
#include <cstdint>

// What the window has asked of the worker and the worker has not served yet. Set from the GUI
// thread (directly or queued), taken by the worker's loop; every flag is atomic on its own.
class WorkerRequests
{
public:
    // Request flags. The ones before Disconnect outlive a connection's end; every flag from
    // Disconnect on belongs to one connection and is dropped with it.
    enum class ERequest : uint8_t {
        Connect,
        RegularTick,
        Disconnect,
        AddKeysStart,
        AddKeysStop,
        AddTempStart,
        AddTempStop,
        Firmware,
        SettingsDownload,
        SettingsUpload,
        Log,
        ResetOdo,
        ResetTrip,
        ResetMotohours,
        ResetTraffic1,
        ResetTraffic2,
        ResetTraffic3,
        ResetTraffic4,
        CanFirmware,
        CanInfo,
        Interrupt,
        Imei,
        Count
    };
    static constexpr ERequest kFirstOfConnection = ERequest::Disconnect;

    // Output switching, by direction: a pending bit for every output number (1 to kMaxOutputNumber),
    // so that presses on several outputs in one pass are all served; dropped with the connection.
    enum class EOutput : uint8_t { Set, Reset, ExtSet, ExtReset, Count };
    static constexpr int kMaxOutputNumber = 31;

    // Every device command code has a request flag, dropped with the connection.
    static constexpr int kCommandCodes = device_command_code_limit;

    void set(ERequest r) { flag(r) = 1; }
    void clear(ERequest r) { flag(r) = 0; }
    bool pending(ERequest r) const { return m_flags[index(r)].load() != 0; }
    // Clears the flag and tells whether it was set.
    bool take(ERequest r) { return flag(r).exchange(0) != 0; }

    void setCommand(uint8_t code);
    bool commandPending(uint8_t code) const;
    void clearCommand(uint8_t code);

    // Numbers outside 1..kMaxOutputNumber are ignored.
    void setOutput(EOutput o, uint8_t number);
    bool outputPending(EOutput o, uint8_t number) const;
    // The pending numbers of a direction as bits (bit n for output n), cleared.
    uint32_t takeOutputs(EOutput o) { return m_outputs[index(o)].exchange(0); }

    // Drops every request that belongs to a connection.
    void clearConnectionRequests();

private:
    static constexpr int kRequests = int(ERequest::Count);
    static constexpr int kOutputs = int(EOutput::Count);
    static int index(ERequest r) { return int(r); }
    static int index(EOutput o) { return int(o); }
    std::atomic<uint8_t> &flag(ERequest r) { return m_flags[index(r)]; }

    std::atomic<uint8_t> m_flags[kRequests] = {};
    std::atomic<uint8_t> m_commands[kCommandCodes] = {};
    std::atomic<uint32_t> m_outputs[kOutputs] = {};
};
