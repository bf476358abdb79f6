#pragma once

#include <QString>
#include <cstdint>

// A device command: its code and, for the commands that report by name, the action name shown in
// "Отправлена команда "…"" and "Ошибка выполнения команды "…"".
struct TDeviceCommand {
    uint8_t code;
    const char *action; // UTF-8; nullptr for the commands that restart or clear the tracker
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
