#pragma once

#include "model/TDeviceProfile.h"
#include "settings/SettingField.h"

#include <QList>
#include <functional>
#include <QWidget>

class QCheckBox;
class line_edit_widget;

// The settings of one monitoring server slot: protocol, address, connection period, terminal id,
// and the PIN with the box that says whether the server demands it (3006/s: 2 yes, 1 no, 0 read
// as no). Get_data() shows what the image holds and writes nothing; only the user's click on the
// box writes 3006/s.
class ServerSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    ServerSettingsWidget(unsigned char index, const TDeviceProfile &profile, QWidget *parent = nullptr);

    QCheckBox *pinBox() const { return m_use_pin; }
    line_edit_widget *pinEditor() const { return m_pin; }
    // The bytes the PIN box stands for.
    const SettingField &pinUsedField() const { return m_pin_used; }

public slots:
    // Re-reads the five editors and the PIN box.
    void Get_data();
    // The user ticked (non-zero) or unticked the PIN box.
    void Set_use_pin(int state);

private:
    // 3006/s: whether the server demands the PIN.
    SettingField m_pin_used;
    // The Get_data() of each editor.
    QList<std::function<void()>> m_reloads;
    QCheckBox *m_use_pin = nullptr;
    line_edit_widget *m_pin = nullptr;
};
