#pragma once

#include "model/TDeviceProfile.h"
#include "settings/SettingField.h"
#include "settings/TCheckEditDesc.h"

#include <QWidget>

class QCheckBox;
class QSpinBox;
class SettingSpinBox;

// A check box and/or a spin box bound to a number of the settings image. Get_data() only shows the
// number; only a user's change writes it (Set_checked from the check box, Update_setting from the
// spin box). With both, a stored 0 means off: the box is unticked and the spin box blank and
// disabled; ticking stores the spin box's value (its minimum after a 0 was shown). A stored number
// outside the range is shown as it is and stays stored until the user changes it, and its tool tip
// says so.
// The check box is named by the group and caption, the spin box beside it as its value ("…: значение");
// each has the tool tip as its accessible description.
//
// The descriptor is checked against the profile: the field must exist, its bytes must be the
// type's width and the range must fit the type. An editor that fails shows nothing, is disabled
// and never writes.
class check_edit_widget : public QWidget
{
    Q_OBJECT

public:
    check_edit_widget(const TCheckEditDesc &desc, const TDeviceProfile &profile, QWidget *parent = nullptr);

    bool isBound() const { return m_field.isBound(); }
    const SettingField &field() const { return m_field; }
    QCheckBox *checkBox() const { return m_check; }
    QSpinBox *spinBox() const;
    // The last number this editor stored (0 before the first).
    quint32 lastStored() const { return m_last; }

public slots:
    // Re-reads the field into the view; writes nothing.
    void Get_data();
    // The user ticked (non-zero) or unticked the box: ticked stores 1, or the spin box's value;
    // unticked stores 0.
    void Set_checked(int checked);
    // The user chose a number in the spin box: stored when it lies in the range.
    void Update_setting(int value);

private:
    bool checkDescriptor() const;
    void store(quint32 value);

    TCheckEditDesc m_desc;
    SettingField m_field;
    QCheckBox *m_check = nullptr;
    SettingSpinBox *m_spin = nullptr;
    quint32 m_last = 0;
};
