// Every test process runs in folders of its own: before main() starts, HOME and the XDG folders point
// into a fresh temporary folder, and the variables that name a configuration are unset. A test
// (or a program it starts) therefore never reads or writes the user's configuration, data or cache,
// and passes the same whether or not the configurator was ever used on this machine. Tests that
// need a configuration write one and name it through ZARVO_CONFIG themselves.
//
// This file is compiled into every test executable (cmake/ZarvoHelpers.cmake, zarvo_add_test).

#include "tests/common/HermeticEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

namespace {

struct Environment {
    QTemporaryDir home{QDir::tempPath() + QStringLiteral("/zarvo-test-home-XXXXXX")};
    QByteArray userHome = qgetenv("HOME");

    Environment()
    {
        if (!home.isValid())
            qFatal("No temporary home for the test: %s", qPrintable(home.errorString()));
        const QByteArray root = QFile::encodeName(home.path());
        qputenv(HermeticEnvironment::kUserHomeVariable, userHome);
        qputenv("HOME", root);
        qputenv("XDG_CONFIG_HOME", root + "/.config");
        qputenv("XDG_DATA_HOME", root + "/.local/share");
        qputenv("XDG_CACHE_HOME", root + "/.cache");
        qputenv("XDG_STATE_HOME", root + "/.local/state");
        for (const char *name : {"ZARVO_CONFIG", "ZARVO_PIN", "ZARVO_SERIAL_PORTS"})
            qunsetenv(name);
    }
};

Environment &environment()
{
    static Environment env;
    return env;
}

// Set up before main(): the statics of Qt read these variables on first use.
[[maybe_unused]] const bool kReady = (environment(), true);

} // namespace

QString HermeticEnvironment::home()
{
    return environment().home.path();
}

QString HermeticEnvironment::userHome()
{
    return QFile::decodeName(environment().userHome);
}
