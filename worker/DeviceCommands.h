#pragma once

#include <QString>
#include <cstdint>

// A device command that reports by name: its code and the two status texts shown after the answer,
// "Отправлена команда "…"" and "Ошибка выполнения команды "…"" (UTF-8 source texts, translated in
// the worker's context).
struct TDeviceCommand {
    uint8_t code;
    const char *sent;
    const char *failed;
};

class DeviceCommands
{
public:
    enum Code : uint8_t { Reboot = 1, FactoryReset = 5, ClearBlackBox = 6 };

    // The commands that report by name, in the order the loop serves them.
    static const TDeviceCommand *named(int *count);
    static const TDeviceCommand *find(uint8_t code);

    // The texts shown after the answer (untranslated source texts).
    static QString successText(const TDeviceCommand &command);
    static QString errorText(const TDeviceCommand &command);
};
