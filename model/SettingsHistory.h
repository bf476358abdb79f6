#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// One kept configuration: a tracker's settings as they were just before a write.
struct TSettingsHistoryEntry {
    QString name; // "20261218T140203123Z": when, in UTC
    QDateTime time;
    QString path; // a settings file
};

// The tracker's settings as they were before each write, kept under the user's data folder: one
// folder per IMEI, one settings file per write named by the time (UTC), the newest kNewest kept.
// Each file is written whole or not at all.
class SettingsHistory
{
public:
    static constexpr int kNewest = 100;

    // `root`: the folder that holds a folder per IMEI.
    explicit SettingsHistory(const QString &root = standardRoot());
    // <data folder>/Zarvo/settings-history, shared by the window and the command line.
    static QString standardRoot();
    // An IMEI names a folder: digits only.
    static bool isValidImei(const QString &imei);

    // Keeps a settings file for the tracker; returns its path, or empty with the reason in *error.
    QString keep(const QString &imei, const QByteArray &settingsFile, QString *error,
                 const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
    // The tracker's kept files, newest first.
    QList<TSettingsHistoryEntry> entries(const QString &imei) const;
    // The entry of that name ("latest": the newest); invalid (empty path) when there is none.
    TSettingsHistoryEntry find(const QString &imei, const QString &name) const;

private:
    QString folder(const QString &imei) const;

    QString m_root;
};
