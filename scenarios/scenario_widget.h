#pragma once

#include "model/TDeviceProfile.h"
#include "scenarios/ScenarioRecord.h"
#include "settings/SettingField.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class ScenarioEventList;

// The trigger half of one scenario record: event 1 with its condition and value, the AND box, and
// event 2 with its condition and value; the "Действие" button opens the action_dialog of the
// scenario. The record is the only copy of the data.
//
// Get_data() only shows the record: a stored event the list does not offer is shown as an extra
// entry "#<id> name", a stored condition code the list lacks as no selection, and nothing is
// written back. A user's change writes only the fields it concerns: an event its id, condition and
// value, a condition its code and value, a value its 4 bytes, the AND box the flag and event 2.
// A value not in use (no parameter, a text parameter, "Изменились", event 2 without AND) is shown
// blank and its bytes stay as they are.
class scenario_widget : public QWidget
{
    Q_OBJECT

public:
    // For the process-wide profile, with an event list of its own.
    scenario_widget(bool english, int index, QWidget *parent = nullptr);
    // With the page's profile and its shared event list, whose language names the events.
    scenario_widget(int index, const TDeviceProfile &profile, ScenarioEventList *events, QWidget *parent = nullptr);

    int index() const { return m_index; }
    // The scenario's whole record in the settings image.
    SettingField record() const;
    // The record exists for the profile; an unbound widget is disabled and never writes.
    bool isBound() const { return m_bound; }
    QComboBox *eventBox(int trigger) const { return m_event[trigger]; }
    QComboBox *conditionBox(int trigger) const { return m_condition[trigger]; }
    QDoubleSpinBox *valueBox(int trigger) const { return m_value[trigger]; }
    QCheckBox *andBox() const { return m_and; }
    QPushButton *actionButton() const { return m_action; }

signals:
    // Get_data() has shown the record anew.
    void reloaded();

public slots:
    // Shows the record; writes nothing.
    void Get_data();
    // Stores the value of the value box that changed (called directly: of every value in use),
    // then shows what the record holds (a float keeps 24 bits of a number).
    void Update_setting(void);
    // The user chose an event: new condition list ("Стали меньше" chosen), the value's range.
    void update_events1(void);
    void update_events2(void);
    // The user ticked or unticked AND: event 2 starts again from no event.
    void update_and_case(void);
    // The user chose a condition: the value is in use unless it is "Изменились".
    void update_values1(void);
    void update_values2(void);
    // Opens the scenario's action dialog, modally.
    void enable_action_dialog(void);

private:
    void build();
    SettingField field(ScenarioRecord::EField f) const;
    void showTrigger(int t);
    void selectEvent(int t, quint16 id);
    void fillConditions(int t, int type);
    void selectCondition(int t, quint8 code);
    // The value box for the chosen event and condition: its range and `value`, blank when not in use.
    void showValueState(int t, double value);
    quint16 currentEvent(int t) const;
    int currentType(int t) const;
    quint8 currentCondition(int t) const;
    bool valueInUse(int t) const;
    void eventChosen(int t);
    void conditionChosen(int t);
    void storeEvent(int t);
    void storeCondition(int t);
    void storeValue(int t);

    int m_index;
    TDeviceProfile m_profile;
    ScenarioEventList *m_events;
    bool m_bound = false;
    QComboBox *m_event[2] = {};
    QComboBox *m_condition[2] = {};
    QDoubleSpinBox *m_value[2] = {};
    QCheckBox *m_and = nullptr;
    QPushButton *m_action = nullptr;
};
