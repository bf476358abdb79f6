// zarvo-sim: simulated trackers for trying the configurator without hardware.
// One tracker on a pseudo-terminal (its path is printed) and a relay server on 127.0.0.1 with
// several trackers behind it. The PIN they accept is the configured default PIN
// (device/default_pin of the file named by ZARVO_CONFIG, or --config), or --pin.

#include "tools/sim/SimCanFlashing.h"
#include "tools/sim/SimCanUpdateServer.h"
#include "tools/sim/SimFaults.h"
#include "tools/sim/SimRelayServer.h"
#include "tools/sim/SimSettingsValues.h"
#include "tools/sim/SimStateValues.h"
#include "model/Configuration.h"
#include "model/DeviceProfileTable.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <unistd.h>

namespace {

// The read and write ends of a pipe that carries a signal into the event loop: onSignal() writes a
// byte, and the notifier made in main() sees the read end become readable.
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    // write() may be called from a signal handler, which Qt's own functions may not. The result is
    // taken only to quiet the compiler, as a handler could do nothing about a failure.
    [[maybe_unused]] auto n = ::write(g_signalPipe[1], &c, 1);
}

// Parses name[:times[:after[:value]]] and sets the fault on one tracker. Parts left out become -1,
// 0 and 0, so "x:2:5" gives times 2, after 5 and value 0. A part that is not a number reads as 0.
// On an unknown name the tracker is left alone and `error` lists the known names.
bool applyFault(const QString &text, SimTracker *tracker, QString *error)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    SimFault fault;
    if (!SimFaults::fromName(parts.value(0), &fault)) {
        *error = QStringLiteral("unknown fault '%1' (known: %2)").arg(parts.value(0), SimFaults::names().join(QStringLiteral(", ")));
        return false;
    }
    const int times = parts.size() > 1 ? parts.at(1).toInt() : -1;
    const int after = parts.size() > 2 ? parts.at(2).toInt() : 0;
    const int value = parts.size() > 3 ? parts.at(3).toInt() : 0;
    tracker->faults().set(fault, times, after, value);
    return true;
}

// A 15-digit IMEI: the 14 digits and their Luhn check digit, as a real tracker reports it.
QString withCheckDigit(const QString &digits)
{
    // Doubling starts at the rightmost of the given digits, because the check digit will stand to
    // its right. For 86753090000001 the sum is 2 + 9 + 3 + 1 + 7 + 3 + 8 = 33 (5 doubled counts as
    // 1, 6 doubled as 3), so the check digit is 7.
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i) {
        int d = digits.at(digits.size() - 1 - i).digitValue() * (i % 2 == 0 ? 2 : 1);
        sum += d > 9 ? d - 9 : d;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return digits + QString::number((10 - sum % 10) % 10);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zarvo-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZARVO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated trackers and relay server for the configurator."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption configOpt(QStringLiteral("config"), QStringLiteral("Configuration file (default: $ZARVO_CONFIG)."), QStringLiteral("file"));
    const QCommandLineOption pinOpt(QStringLiteral("pin"), QStringLiteral("PIN the trackers accept (default: the configured default PIN)."), QStringLiteral("pin"));
    const QCommandLineOption relayPortOpt(QStringLiteral("relay-port"), QStringLiteral("Relay server port on 127.0.0.1 (default 25501)."), QStringLiteral("port"), QStringLiteral("25501"));
    const QCommandLineOption noRelayOpt(QStringLiteral("no-relay"), QStringLiteral("Do not start the relay server."));
    const QCommandLineOption noSerialOpt(QStringLiteral("no-serial"), QStringLiteral("Do not start the tracker on a pseudo-terminal."));
    const QCommandLineOption trackersOpt(QStringLiteral("trackers"), QStringLiteral("Trackers behind the relay server, 1 to 200 (default 3)."), QStringLiteral("n"), QStringLiteral("3"));
    const QCommandLineOption typeOpt(QStringLiteral("type"), QStringLiteral("Device type code of every tracker (default: the serial one 36, the others in turn through the device-type list)."), QStringLiteral("code"));
    const QCommandLineOption faultOpt(QStringLiteral("fault"), QStringLiteral("Fault to inject: name[:times[:after[:value]]]; names: %1.").arg(SimFaults::names().join(QStringLiteral(", "))), QStringLiteral("fault"));
    const QCommandLineOption paceOpt(QStringLiteral("pace-baud"), QStringLiteral("Pace the serial tracker as a line of this speed, e.g. 921600 (default: no pacing)."), QStringLiteral("baud"), QStringLiteral("0"));
    const QCommandLineOption faultEveryOpt(QStringLiteral("fault-every"), QStringLiteral("The faults apply to every Kth tracker only (K, 2K, ...; the serial one is tracker 0)."), QStringLiteral("k"), QStringLiteral("1"));
    const QCommandLineOption canPortOpt(QStringLiteral("can-server-port"), QStringLiteral("Start the CAN update server stand-in on 127.0.0.1:port; its one account is the configured canupdate/login (or --can-login) with the password in $ZARVO_SIM_CAN_PASSWORD."), QStringLiteral("port"));
    const QCommandLineOption canLoginOpt(QStringLiteral("can-login"), QStringLiteral("Login of the CAN update server stand-in's account."), QStringLiteral("login"));
    const QCommandLineOption canFaultOpt(QStringLiteral("can-fault"), QStringLiteral("Fault of the CAN update server stand-in: name[:value]; names: %1.").arg(SimCanUpdateServer::faultNames().join(QStringLiteral(", "))), QStringLiteral("fault"));
    parser.addOptions({configOpt, pinOpt, relayPortOpt, noRelayOpt, noSerialOpt, trackersOpt, typeOpt, faultOpt, faultEveryOpt, paceOpt, canPortOpt, canLoginOpt, canFaultOpt});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);

    const Configuration config = parser.isSet(configOpt) ? Configuration(parser.value(configOpt)) : Configuration();
    QString pin = parser.value(pinOpt);
    // A PIN given on the command line wins; the configured one is read only when --pin is absent
    // or empty.
    if (pin.isEmpty() && config.defaultPin().ok())
        pin = *config.defaultPin().value;
    const auto keyValue = config.macKey();
    const std::optional<TMacKey> key = keyValue.value;
    // A missing key is only a warning: the trackers still start, but setMacKey() is not called on
    // them below.
    if (!key)
        err << "zarvo-sim: " << keyValue.error << ": uploads of settings will be refused\n";
    // The check covers both sources of the PIN. Here and below, exit code 2 means an unusable
    // option or configuration, and 1 means that something could not be started.
    if (!Configuration::isValidPin(pin)) {
        err << "zarvo-sim: no valid PIN: give --pin or set device/default_pin in the configuration file ("
            << config.fileName() << ")\n";
        return 2;
    }

    // The type of tracker i: the one asked for, else 36 for the serial one and the device-type
    // list in turn for the others.
    auto typeOf = [&](int i) -> uint8_t {
        // A type given with --type goes to every tracker, the serial one included.
        if (parser.isSet(typeOpt))
            return uint8_t(parser.value(typeOpt).toUInt());
        // Tracker 1 takes the first entry of the list, and the remainder starts the list over when
        // there are more trackers than types.
        return i == 0 ? uint8_t(36) : uint8_t(device_type_list[(i - 1) % device_type_count].code);
    };
    auto nameOf = [](uint8_t code) {
        for (const TDeviceTypeEntry &e : device_type_list) {
            if (e.code == code)
                return QString::fromUtf8(e.text);
        }
        // A code given with --type need not be in the list, so it still gets a readable name, such
        // as "type 250" when 250 is not listed.
        return QStringLiteral("type %1").arg(code);
    };
    // Declared after `app`, so it is destroyed before it: the simulator's thread ends while the
    // application object still exists. The pointers in `trackers` are borrowed from it.
    Simulator sim;
    QList<SimTracker *> trackers;
    // Out-of-range numbers are clamped, so 500 becomes 200, and 0 or text that is no number
    // becomes 1.
    const int relayTrackers = qBound(1, parser.value(trackersOpt).toInt(), 200);
    // One tracker more than asked for is made: tracker 0 is the serial one. With the default of 3,
    // trackers 0 to 3 exist.
    for (int i = 0; i < relayTrackers + 1; ++i) {
        // The fixed seven digits and the tracker's number padded to seven make the 14 digits that
        // withCheckDigit() expects. Numbering from i + 1 gives each tracker its own IMEI, the
        // serial one being 867530900000017.
        const QString imei = withCheckDigit(QStringLiteral("8675309%1").arg(i + 1, 7, 10, QLatin1Char('0')));
        const uint8_t type = typeOf(i);
        trackers << sim.addTracker(imei, type, nameOf(type), pin);
        SimStateValues::install(trackers.last());
        SimSettingsValues::install(trackers.last());
        if (key)
            trackers.last()->setMacKey(*key);
    }
    // The CAN processors flash what they are sent.
    sim.runInThread([&trackers] {
        for (SimTracker *t : trackers)
            SimCanFlashing::install(t);
    });
    // Zero, a negative number or text that is no number counts as 1, which also keeps the
    // remainder below from dividing by zero.
    const int faultEvery = qMax(1, parser.value(faultEveryOpt).toInt());
    // The faults are set before the serial end and the relay server are opened, so they are in
    // place for the first connection.
    for (const QString &f : parser.values(faultOpt)) {
        QString error;
        for (int i = 0; i < trackers.size(); ++i) {
            // With K of 1 nothing is skipped, and the serial tracker gets the faults too. From K
            // of 2 on, tracker 0 is left out explicitly, since 0 % K is 0 as well; K of 2 with
            // four trackers picks only tracker 2.
            if (faultEvery > 1 && (i == 0 || i % faultEvery != 0))
                continue;
            if (!applyFault(f, trackers[i], &error)) {
                err << "zarvo-sim: " << error << "\n";
                return 2;
            }
        }
    }

    if (!parser.isSet(noSerialOpt)) {
        QString error;
        const QString path = sim.startSerial(trackers.first(), &error, parser.value(paceOpt).toInt());
        // An empty path is how startSerial() reports failure; the reason is then in `error`.
        if (path.isEmpty()) {
            err << "zarvo-sim: " << error << "\n";
            return 1;
        }
        out << "Serial tracker " << trackers.first()->imei() << " on " << path << "\n";
    }
    if (!parser.isSet(noRelayOpt)) {
        QString error;
        // Port 0 lets the system pick a free port, so the number printed below is the one
        // returned, not the one asked for.
        const quint16 port = sim.startRelay(quint16(parser.value(relayPortOpt).toUInt()), &error);
        if (!port) {
            err << "zarvo-sim: relay server: " << error << "\n";
            return 1;
        }
        // The count includes the serial tracker, which was added to the simulator like the others
        // and so can be reached both ways.
        out << "Relay server on 127.0.0.1:" << port << " with " << trackers.size() << " trackers\n";
    }
    // Declared outside the block so that it lives until app.exec() returns.
    SimCanUpdateServer canServer;
    if (parser.isSet(canPortOpt)) {
        QString login = parser.value(canLoginOpt);
        // As with the PIN, the command line wins over the configuration file.
        if (login.isEmpty() && config.canUpdateServer().ok())
            login = config.canUpdateServer().value->login;
        const QByteArray password = qgetenv("ZARVO_SIM_CAN_PASSWORD");
        if (login.isEmpty() || password.isEmpty()) {
            err << "zarvo-sim: the CAN update server needs a login (--can-login or canupdate/login) and "
                   "ZARVO_SIM_CAN_PASSWORD\n";
            return 2;
        }
        canServer.setAccount(login.toUtf8(), password);
        for (const QString &f : parser.values(canFaultOpt)) {
            SimCanFault fault;
            // Only the first colon separates name and value, so the value may hold colons itself:
            // "name:a:b" gives the value "a:b". Without a colon the whole text is the name and the
            // value is empty.
            const int colon = f.indexOf(QLatin1Char(':'));
            if (!SimCanUpdateServer::faultFromName(f.left(colon < 0 ? f.size() : colon), &fault)) {
                err << "zarvo-sim: unknown CAN server fault '" << f << "'\n";
                return 2;
            }
            canServer.setFault(fault, colon < 0 ? QByteArray() : f.mid(colon + 1).toUtf8());
        }
        const quint16 port = canServer.start(quint16(parser.value(canPortOpt).toUInt()));
        if (!port) {
            err << "zarvo-sim: CAN update server: cannot listen on 127.0.0.1:" << parser.value(canPortOpt) << "\n";
            return 1;
        }
        out << "CAN update server on 127.0.0.1:" << port << "\n";
    }
    // app.exec() blocks until the end, so without this flush a script waiting for the path or the
    // ports would not see them.
    out.flush();

    // The handlers are installed only once the pipe and its notifier exist, so onSignal() finds a
    // valid descriptor. If pipe() fails, the signals keep their default action and end the process
    // without running destructors.
    if (::pipe(g_signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        // The byte is not read back, because the first activation already ends the loop. Leaving
        // through quit() lets main() return, and the simulator's destructor then removes its
        // endpoints and stops its thread.
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
    }
    return app.exec();
}
