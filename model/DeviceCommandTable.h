#pragma once

#include "model/DeviceCommandCodes.h"

#include <QString>
#include <cstdint>

// How a device command's outcome shows.
enum class ECommandKind : uint8_t {
    Restart, // the tracker restarts: its success text, then the end of the connection; no error text
    Named,   // "Отправлена команда "…"" or "Ошибка выполнения команды "…""
};

// The command group of the system view that has the command's button (None: no button).
enum class ECommandGroup : uint8_t { Device, Camera, Can, None };

// One device command. Texts are UTF-8 source texts: the status texts translated in the context
// "usb_handler", the button's in "MainWindow".
struct TDeviceCommandRow {
    uint8_t code;
    ECommandKind kind;
    const char *cliName;
    const char *sentText;
    const char *failedText; // null: none (restart commands)
    ECommandGroup group;
    const char *buttonText; // null: no button
    bool confirm;           // the user is asked first
};

// Every device command, in the order the worker serves them (and their buttons stand).
extern const TDeviceCommandRow device_commands[device_command_count];

const TDeviceCommandRow *find_device_command(uint8_t code);
const TDeviceCommandRow *find_device_command(const QString &cliName);
