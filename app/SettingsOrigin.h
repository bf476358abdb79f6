#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

// Where the window's settings came from: a tracker's download (its IMEI and when), a settings file,
// or nowhere yet. It is shown above the settings pages and asked before a write, so that one
// tracker's settings are never written into another by accident.
class SettingsOrigin
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    enum class EKind { None, Tracker, File };

    static SettingsOrigin tracker(const QString &imei, const QDateTime &time = QDateTime::currentDateTime());
    static SettingsOrigin file(const QString &fileName);

    EKind kind() const { return m_kind; }
    QString imei() const { return m_imei; }

    // The settings came from a tracker other than the one connected (whose IMEI is known).
    bool fromAnotherTracker(const QString &connectedImei) const;
    // The line above the settings pages; `connectedImei` empty when no tracker is connected or its
    // IMEI is not received yet.
    QString text(const QString &connectedImei) const;
    // The question asked before writing these settings into the connected tracker; empty when a
    // write needs no question (they came from this tracker, or from a file).
    QString writeQuestion(const QString &connectedImei) const;

private:
    EKind m_kind = EKind::None;
    QString m_imei;
    QDateTime m_time;
    QString m_file;
};
