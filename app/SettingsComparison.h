#pragma once

#include "model/SettingChanges.h"
#include "model/TDeviceProfile.h"

#include <QByteArray>
#include <QList>

// The window's settings against the records of a settings file (or a kept configuration): what
// differs, field by field, and taking the file's value of one field or of all of them into the
// window's settings image. Settings the window's device type does not hold are not compared.
class SettingsComparison
{
public:
    SettingsComparison(const QByteArray &fileRecords, const TDeviceProfile &profile, bool english);

    // What differs now: `before` the window's value, `after` the file's, in the order of the file.
    QList<TSettingChange> differences() const;
    // Puts the file's value of one difference into the settings image (only the bytes, or the
    // bit, of that field; for a setting no field shows, the bytes no field covers). False when the
    // window's type has no place of that size for it.
    bool take(const TSettingChange &change) const;
    // Takes every difference; returns how many were taken.
    int takeAll() const;

private:
    QByteArray fileValue(quint16 id, quint16 subid) const;

    QByteArray m_records;
    TDeviceProfile m_profile;
    bool m_english;
};
