#pragma once

#include "model/DeviceCommandTable.h"
#include "state/TStateRow.h"

#include <cstdint>

// The command groups of the system view, and the buttons in them.

struct TCommandGroup {
    ECommandGroup group;
    const char *caption;     // UTF-8 source text, translated in the context "MainWindow"
    TProfileField condition; // the group, heading included, only when this is set; null: always
};

// One button: its text (translated in "MainWindow"), the device command code it asks for, and
// whether the user is asked first (commands that restart the tracker, wipe its data or act on the
// engine).
struct TStateCommand {
    ECommandGroup group;
    const char *text;
    uint8_t code;
    bool confirm;
};

struct TCommandGroupTable {
    const TCommandGroup *groups;
    int count;
};
struct TStateCommandTable {
    const TStateCommand *commands;
    int count;
};

TCommandGroupTable stateCommandGroups();
TStateCommandTable stateCommands();
