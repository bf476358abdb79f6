#pragma once

#include "model/SettingFieldTable.h"
#include "model/TDeviceProfile.h"

#include <QList>
#include <QString>
#include <QVector>

// One field a search can find: the setting field and what it is found by and shown with.
struct TSearchEntry {
    TNamedField field;
    QString captionRu;
    QString captionEn;
    QString groupRu; // the section the field sits under (for the transmission page: its state parameter)
    QString groupEn;
};

// Every field of the settings pages of a device type, found by a part of its caption in either
// language or of its key. The texts are folded to lower case once, when the index is made, so a
// query costs one substring scan per field.
class SettingsSearch
{
public:
    SettingsSearch() = default;
    explicit SettingsSearch(const TDeviceProfile &profile);

    int size() const { return m_entries.size(); }
    const TSearchEntry &entry(int index) const { return m_entries.at(index); }

    // The positions of the fields whose Russian or English caption, group or key holds `text`
    // (case and surrounding blanks ignored), in the order of the pages; none for an empty text.
    QVector<int> find(const QString &text) const;

private:
    QList<TSearchEntry> m_entries;
    // Per entry: key, captions and groups folded to lower case, joined by '\n' (never typed).
    QVector<QString> m_haystacks;
};
