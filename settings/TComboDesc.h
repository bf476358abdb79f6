#pragma once

#include "settings/TSettingField.h"

#include <QString>
#include <QStringList>

// Construction record of combo_widget: a caption and a combo box whose entry index is the stored
// number.
struct TComboDesc {
    QString label;
    // The group the editor belongs to where its caption alone is ambiguous ("Сервер 2"); the group
    // and the caption name the editor for accessibility. An editor without a caption of its own (a
    // table cell) is named by its group alone ("Геозона 1: Широта").
    QString group;
    // The number's bytes: exactly the width of `type`.
    TSettingField data;
    // Value type code: 1, 2, 3 or 7 (see TCheckEditDesc).
    quint8 type = 1;
    QString tooltip;
    // The entries; the stored value is the entry's index (0 = first entry).
    QStringList items;
};
