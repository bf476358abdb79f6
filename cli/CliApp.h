#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TCliOptions;
struct TDeviceProfile;

// zarvo-cli: reads the command line, sets up language and time-outs, and runs the command. Needs a
// QCoreApplication; runs its own event loops, so the caller does not call exec().
class CliApp
{
public:
    // Returns the exit status.
    static int run(const QStringList &arguments);

    // Writes one line of result to standard output (UTF-8) at once.
    static void print(const QString &line);

private:
    static int offline(const TCliOptions &options);
    static int ports();
    static int settingsShow(const TCliOptions &options);
    static int settingsTemplate(const TCliOptions &options);
    static int settingsDiff(const TCliOptions &options);
    // The device type whose fields name the records of settings files: --type, else the first type
    // whose settings one of the files holds exactly; null when none.
    static const TDeviceProfile *namingProfile(const TCliOptions &options, const QList<QByteArray> &payloads);
    static int settingsHistory(const TCliOptions &options);
    static int qr(const TCliOptions &options);
    static int label(const TCliOptions &options);
    static int commandList();
    static int devices(const TCliOptions &options);
    static int usage(const QString &message);
    static bool resolvePin(QString *pin, QString *error);
    static void setLanguage(bool english);
};
