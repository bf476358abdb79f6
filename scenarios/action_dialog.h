#pragma once

#include "model/TDeviceProfile.h"
#include "settings/SettingField.h"

#include <QDialog>
#include <QList>
#include <QVector>

class QCheckBox;
class QVBoxLayout;

// The action half of one scenario record: call, outputs, SMS, photo (setting-bound editors, which
// store every change at once) and the CAN vehicle commands (check boxes stored by "Ok"). Only the
// sections of the profile it was built for are shown; "Ok" stores the bit of every command box the
// user toggled and leaves the other bits as the record holds them then. reload() re-reads the
// editors and the untoggled boxes (the settings were replaced while the dialog was open).
class action_dialog : public QDialog
{
    Q_OBJECT

public:
    // For the process-wide profile.
    explicit action_dialog(int index, QWidget *parent = nullptr);
    action_dialog(int index, const TDeviceProfile &profile, QWidget *parent = nullptr);

    int index() const { return m_index; }
    // The CAN command boxes, in the order of the command table (none when the profile has no CAN
    // processor).
    const QList<QCheckBox *> &canBoxes() const { return m_can; }

    void reload();

public slots:
    // "Ok": stores the toggled command bits and closes the dialog as accepted. (It hides
    // QDialog::accepted(); the button is connected to it by member, never by name.)
    void accepted();

private:
    QWidget *newEditor(int row);
    void addCanRows(QVBoxLayout *layout);
    void showCanBits();

    int m_index;
    TDeviceProfile m_profile;
    SettingField m_can_field;
    QList<QCheckBox *> m_can;
    QVector<bool> m_toggled;
};
