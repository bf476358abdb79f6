#pragma once

#include "model/TDeviceProfile.h"
#include "settings/SettingField.h"
#include "settings/TComboDesc.h"

#include <QWidget>

class QComboBox;

// A caption and a combo box bound to a number of the settings image: the number is the index of the
// entry. Get_data() only shows the number; only the user's choice writes it. A number that is no
// entry's index leaves the combo box without a selection, showing the number marked as unknown
// ("9 (неизвестно)"), and stays stored until the user chooses an entry.
//
// The field must exist and be the width of the value type; an editor that fails shows nothing, is
// disabled and never writes.
class combo_widget : public QWidget
{
    Q_OBJECT

public:
    combo_widget(const TComboDesc &desc, const TDeviceProfile &profile, QWidget *parent = nullptr);

    bool isBound() const { return m_field.isBound(); }
    const SettingField &field() const { return m_field; }
    QComboBox *comboBox() const { return m_combo; }

public slots:
    // Re-reads the field into the combo box; writes nothing.
    void Get_data();
    // Stores the index of the chosen entry.
    void Update_setting(void);

private:
    TComboDesc m_desc;
    SettingField m_field;
    QComboBox *m_combo = nullptr;
};
