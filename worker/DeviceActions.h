#pragma once

#include "worker/TWorkerOutcome.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>

class CConfiguratorHandlerPort;
class WorkerRequests;

// What the window asks the tracker to do, besides reading and transferring files: counter resets,
// device commands, digital outputs and the 1-Wire learning modes. A counter, an output or a
// learning mode is a setting: its bytes are set in the process-wide storage, then the setting is
// written to the tracker. Each serve step takes its pending requests; blocks the worker thread.
class DeviceActions
{
public:
    // Settings of the learning modes (not in any page's editors); the slots read back when one ends
    // are these fields of the setting field table.
    static constexpr uint16_t kKeyLearningSetting = 3369;
    static constexpr uint16_t kSensorLearningSetting = 3368;
    static constexpr const char *kKeySlots = "security.key{n}";
    static constexpr const char *kSensorSlots = "temperature_sensor{n}.rom_code";
    // Output n is setting kFirstOutputId + n; output n of the extension unit, kFirstExtOutputId + n.
    static constexpr uint16_t kFirstOutputId = 1060;
    static constexpr uint16_t kFirstExtOutputId = 1340;
    static constexpr int kMaxOutput = 5;
    static constexpr int kMaxExtOutput = 15;
    // Status texts when a learning mode could not be ended in the tracker (the link is gone).
    static constexpr const char *kSensorLearningNotEnded = QT_TRANSLATE_NOOP(
        "usb_handler", "Связь с устройством потеряна: режим добавления датчиков не выключен");
    static constexpr const char *kKeyLearningNotEnded =
        QT_TRANSLATE_NOOP("usb_handler", "Связь с устройством потеряна: режим добавления ключей не выключен");
    // Request id of every device command.
    static constexpr uint32_t kCommandRequestId = 1;

    struct Hooks {
        std::function<bool()> connected;
        std::function<void(const QString &)> tell;         // an untranslated source text, shown translated
        std::function<void(const QString &)> progressText; // a translated per-item progress line
        std::function<void()> closeAfterCommand; // the tracker restarts: the link is closed, not lost
        std::function<void()> settingsUpdated;
        // How each command, counter reset, output or learning mode ended.
        std::function<void(const TWorkerOutcome &)> finished;
    };

    DeviceActions(CConfiguratorHandlerPort *port, WorkerRequests *requests, Hooks hooks);

    // The loop's steps, in its order: learning modes, counter resets, commands, outputs.
    void serveLearningModes();
    void serveCounters();
    void serveCommands();
    void serveOutputs();

    // Single exchanges; each returns a worker result.
    uint8_t writeSetting(uint16_t id, uint16_t subid, uint32_t requestId);
    uint8_t readSetting(uint16_t id, uint16_t subid, uint16_t requestId);
    // Writes `value` as the setting's bytes, whatever the image holds.
    uint8_t writeValue(uint16_t id, uint16_t subid, uint32_t requestId, const QByteArray &value);
    uint8_t sendCommand(uint8_t code);

private:
    // Sets the setting's first byte (the rest zeros) in its place, then writes it to the tracker.
    void setAndWrite(uint16_t id, uint8_t firstByte);
    // `slotKey`: the field whose instances are read back when the mode ends (null when it starts).
    void learningMode(uint16_t modeSetting, bool on, const char *slotKey);

    CConfiguratorHandlerPort *m_port;
    WorkerRequests *m_requests;
    Hooks m_hooks;
};
