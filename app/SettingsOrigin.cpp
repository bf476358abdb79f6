/*
 * Remembers the source of the loaded settings and words it for the user, as a status line and as a
 * question before a write. An object is made by tracker or file, or by default with no source, and
 * its kind decides which other fields have meaning. Both texts rely on fromAnotherTracker, so the
 * warning and the question agree on what a foreign tracker is.
 */
#include "app/SettingsOrigin.h"

#include <QDate>
#include <QFileInfo>

SettingsOrigin SettingsOrigin::tracker(const QString &imei, const QDateTime &time)
{
    SettingsOrigin o;
    o.m_kind = EKind::Tracker;
    o.m_imei = imei;
    o.m_time = time;
    return o;
}

SettingsOrigin SettingsOrigin::file(const QString &fileName)
{
    SettingsOrigin o;
    o.m_kind = EKind::File;
    o.m_file = QFileInfo(fileName).fileName();
    return o;
}

// With no known connected IMEI nothing can be compared, so the answer is false; settings from a
// file are never foreign either.
bool SettingsOrigin::fromAnotherTracker(const QString &connectedImei) const
{
    return m_kind == EKind::Tracker && !connectedImei.isEmpty() && m_imei != connectedImei;
}

QString SettingsOrigin::text(const QString &connectedImei) const
{
    QString line;
    // Only the tracker case goes on past the switch, to where the warning may be added.
    switch (m_kind) {
    case EKind::None:
        return tr("Настройки не загружены");
    case EKind::File:
        return tr("Файл %1").arg(m_file);
    case EKind::Tracker:
        // A download made today shows the time alone, such as 14:05; the same text asked for on a
        // later day includes the date.
        line = tr("Настройки устройства %1 от %2")
                   .arg(m_imei.isEmpty() ? tr("(IMEI не получен)") : m_imei,
                        m_time.toString(m_time.date() == QDate::currentDate() ? QStringLiteral("HH:mm")
                                                                              : QStringLiteral("dd.MM.yyyy HH:mm")));
        break;
    }
    if (fromAnotherTracker(connectedImei))
        line += QStringLiteral(" \u2014 \u26A0 ") + tr("подключено другое устройство: %1").arg(connectedImei);
    return line;
}

QString SettingsOrigin::writeQuestion(const QString &connectedImei) const
{
    const QString target = connectedImei.isEmpty() ? tr("подключённое устройство") : connectedImei;
    if (m_kind == EKind::None)
        return tr("Настройки не загружены ни с устройства, ни из файла. Записать их в устройство %1?").arg(target);
    if (fromAnotherTracker(connectedImei))
        return tr("Настройки получены от устройства %1, а подключено устройство %2. Записать настройки устройства %1 "
                  "в устройство %2?")
            .arg(m_imei, connectedImei);
    return QString();
}
