#include "cli/CliCommandTable.h"

#include "worker/DeviceCommands.h"
#include "worker/usb_handler.h"

namespace {

struct TNamedCode {
    const char *name;
    int code;
};

// Device commands by code, in the order of the worker's command table.
const TNamedCode kNamed[] = {
    {"photo", 8},
    {"blinker-flash", 9},
    {"close-doors", 10},
    {"open-doors", 11},
    {"open-driver-door", 12},
    {"horn", 13},
    {"hood", 14},
    {"stop-engine", 15},
    {"start-engine", 16},
    {"start-heater", 17},
    {"stop-heater", 18},
    {"emulate-driver-door", 19},
    {"horn-and-blink", 20},
    {"close-windows-3s", 21},
    {"close-windows-7s", 22},
    {"close-windows-11s", 23},
    {"close-windows-15s", 24},
    {"close-windows-19s", 25},
    {"close-windows-23s", 26},
    {"close-windows-29s", 27},
    {"open-windows-3s", 28},
    {"open-windows-7s", 29},
    {"open-windows-11s", 30},
    {"open-windows-15s", 31},
    {"open-windows-19s", 32},
    {"open-windows-23s", 33},
    {"open-windows-29s", 34},
    {"self-test", 35},
};

const char *const kCounters[] = {"reset-odometer", "reset-trip-counter", "reset-machine-hours", "reset-traffic-1",
                                 "reset-traffic-2", "reset-traffic-3", "reset-traffic-4"};

constexpr int kOutputs = 5;
constexpr int kExtOutputs = 15;

QList<TCliCommand> buildTable()
{
    QList<TCliCommand> t;
    t << TCliCommand{QStringLiteral("restart"), ECommandOutcome::Restart, DeviceCommands::Reboot, 0, 0, false};
    t << TCliCommand{QStringLiteral("clear-black-box"), ECommandOutcome::Restart, DeviceCommands::ClearBlackBox, 0, 0,
                     false};
    t << TCliCommand{QStringLiteral("factory-reset"), ECommandOutcome::Restart, DeviceCommands::FactoryReset, 0, 0,
                     false};
    for (const TNamedCode &n : kNamed)
        t << TCliCommand{QString::fromLatin1(n.name), ECommandOutcome::Named, n.code, 0, 0, false};
    for (int i = 1; i <= kOutputs; ++i) {
        for (bool on : {true, false})
            t << TCliCommand{QStringLiteral("output-%1-%2").arg(i).arg(on ? "on" : "off"), ECommandOutcome::Write, 0, 1,
                             i, on};
    }
    for (int i = 1; i <= kExtOutputs; ++i) {
        for (bool on : {true, false})
            t << TCliCommand{QStringLiteral("ext-output-%1-%2").arg(i).arg(on ? "on" : "off"), ECommandOutcome::Write,
                             0, 2, i, on};
    }
    int index = 0;
    for (const char *c : kCounters)
        t << TCliCommand{QString::fromLatin1(c), ECommandOutcome::Write, 0, 0, index++, false};
    return t;
}

} // namespace

const QList<TCliCommand> &CliCommandTable::all()
{
    static const QList<TCliCommand> table = buildTable();
    return table;
}

const TCliCommand *CliCommandTable::find(const QString &name)
{
    for (const TCliCommand &c : all()) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

void CliCommandTable::request(const TCliCommand &c, usb_handler *w)
{
    switch (c.outcome) {
    case ECommandOutcome::Restart:
    case ECommandOutcome::Named:
        w->requestCommand(uint8_t(c.code));
        return;
    case ECommandOutcome::Write:
        break;
    }
    if (c.kind == 1) {
        if (c.on)
            w->on_set_digital_output(c.number);
        else
            w->on_reset_digital_output(c.number);
        return;
    }
    if (c.kind == 2) {
        if (c.on)
            w->on_set_ext_digital_output(c.number);
        else
            w->on_reset_ext_digital_output(c.number);
        return;
    }
    using Slot = void (usb_handler::*)();
    static constexpr Slot counters[] = {&usb_handler::on_reset_odo,       &usb_handler::on_reset_tripcounter,
                                        &usb_handler::on_reset_motohours, &usb_handler::on_reset_traffic1,
                                        &usb_handler::on_reset_traffic2,  &usb_handler::on_reset_traffic3,
                                        &usb_handler::on_reset_traffic4};
    (w->*counters[c.number])();
}
