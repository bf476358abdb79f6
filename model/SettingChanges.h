#pragma once

#include "model/TDeviceProfile.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>

// One value that differs between two runs of settings records, named for a person: the field of the
// settings pages it belongs to (its key and caption), or, for bytes no field shows, the setting
// itself ("setting.<id>.<subid>", no caption). A side the run does not hold is null.
struct TSettingChange {
    quint16 id = 0;
    quint16 subid = 0;
    QString key;
    QString caption;   // in the language asked for; empty for a setting no field shows
    QString page;      // the settings page that shows it ("track"); empty for a setting no field shows
    QJsonValue before; // a number, a flag, a text, or hex where the field has no better type
    QJsonValue after;

    // "caption (key)", or the key alone.
    QString name() const;
};

// What a write would change, or what a read-back found different, field by field.
class SettingChanges
{
public:
    // The values that differ between `before` and `after` for the settings that `after` holds (a
    // setting only `before` holds is not a change: writing `after` does not touch it), in the order
    // of `after`'s records.
    static QList<TSettingChange> between(const QByteArray &before, const QByteArray &after,
                                         const TDeviceProfile &profile, bool english);
    // [{"key", "caption", "id", "subid", "old", "new"}].
    static QJsonArray toJson(const QList<TSettingChange> &changes);
    // The names, at most `limit` of them and "and N more", joined by ", ".
    static QString names(const QList<TSettingChange> &changes, int limit = 10);
};
