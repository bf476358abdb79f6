#pragma once

#include "model/TDeviceProfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// How a run of settings records (a settings file's, a tracker's) fits a device type: which of its
// records the type has, which of the type's settings it lacks, which it holds that the type does not.
struct TSettingsFit {
    int applied = 0;      // records the type has, of the same size
    int kept = 0;         // settings of the type that the records lack: they keep their values
    int unknown = 0;      // records the type does not have (or has with another size)
    QStringList keptKeys; // the settings named as SettingsFit::settingKey does
    QStringList unknownKeys;

    // The records are exactly the type's settings.
    bool sameType() const { return kept == 0 && unknown == 0; }
};

class SettingsFit
{
public:
    static TSettingsFit of(const QByteArray &records, const TDeviceProfile &profile);
    // The device type codes whose settings are exactly these records (types that share a profile
    // share their settings); empty when no type fits.
    static QList<quint8> typesOf(const QByteArray &records);
    // The records are another device type's than `type`: they hold settings the type does not have,
    // or they are exactly the settings of other types and not of this one. Records that are only
    // fewer than the type's settings (a file cut short by hand) are not: what they lack is kept.
    static bool fromAnotherType(const QByteArray &records, quint8 type);
    // "36", "36 or 40", "unknown".
    static QString typeText(const QList<quint8> &codes);
    // The key of a setting: the key of the first field that shows it on the settings pages of any
    // device type, else "setting.<id>.<subid>".
    static QString settingKey(quint16 id, quint16 subid);
};
