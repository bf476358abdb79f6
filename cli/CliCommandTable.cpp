/*
 * Builds the list of device commands that can be named on the command line and turns a chosen
 * entry into a request on the worker. The list is made once, from the shared device command rows
 * plus generated output and counter entries. A lookup hands out a pointer into that list, and
 * request() reads the entry's outcome, kind and number to pick the worker call.
 */
#include "cli/CliCommandTable.h"

#include "model/DeviceCommandTable.h"
#include "worker/DeviceActions.h"
#include "worker/usb_handler.h"

namespace {

// The order must match the slot array in request(), because a name's position becomes the entry's
// number: "reset-traffic-1" is at position 3, so it calls counters[3], which is on_reset_traffic1.
const char *const kCounters[] = {"reset-odometer", "reset-trip-counter", "reset-machine-hours", "reset-traffic-1",
                                 "reset-traffic-2", "reset-traffic-3", "reset-traffic-4"};

constexpr int kOutputs = DeviceActions::kMaxOutput;
constexpr int kExtOutputs = DeviceActions::kMaxExtOutput;

QList<TCliCommand> buildTable()
{
    QList<TCliCommand> t;
    for (const TDeviceCommandRow &c : device_commands) {
        const ECommandOutcome outcome = c.kind == ECommandKind::Restart ? ECommandOutcome::Restart : ECommandOutcome::Named;
        t << TCliCommand{QString::fromLatin1(c.cliName), outcome, c.code, 0, 0, false};
    }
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

// The match is case-sensitive, and an unknown name gives null. The pointer stays valid because it
// points into the static list, which is not changed after it is built.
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
    // Write entries carry code 0, a mere filler, so they must leave the switch before
    // requestCommand() and are told apart by kind below.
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
