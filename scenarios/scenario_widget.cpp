/*
 * Shows the trigger half of one scenario and writes the user's choices straight to the record.
 * Get_data reads the record into the controls with their signals blocked; the slots go the other
 * way, from a changed control through eventChosen, conditionChosen or Update_setting to the store
 * methods. The event's type decides which conditions are offered and what range the value has, so
 * event, condition and value are handled in that order. The index t picks the trigger, and the
 * second one's value is in use only while m_and is ticked.
 */
#include "scenarios/scenario_widget.h"

#include "model/DeviceProfileStore.h"
#include "model/SettingFieldTable.h"
#include "model/StateTable.h"
#include "scenarios/ScenarioEventList.h"
#include "scenarios/TriggerTables.h"
#include "scenarios/action_dialog.h"
#include "settings/EditorHelp.h"
#include "settings/FocusWheel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QConcatenateTablesProxyModel>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QtEndian>

#include <cstring>

using ScenarioRecord::EField;

namespace
{

// The fields of each trigger; the caption is the event field's, from the setting field table.
struct TTrigger {
    EField event;
    EField value;
    EField condition;
};
const TTrigger kTriggers[2] = {
    {EField::Event1, EField::Value1, EField::Condition1},
    {EField::Event2, EField::Value2, EField::Condition2},
};

constexpr int kConditionContentsLength = 12;
constexpr int kEventContentsLength = 30;
constexpr int kRowSpacing = 4;
constexpr int kRowMargin = 2;
constexpr int kValueDecimals = 2;

// Gives 0 for no event and also for an id the state table does not know; either way the trigger
// then offers no conditions and its value is not in use.
int typeOf(quint16 id)
{
    quint8 type = 0;
    return id != 0 && lookup_state_param(id, StateLanguageRussian, nullptr, nullptr, &type) ? type : 0;
}

// The value text the box shows for a number.
QString shown(double value)
{
    // Uses as many decimals as the value box, so that storeValue can compare two numbers as the
    // user sees them.
    return QString::number(value, 'f', kValueDecimals);
}

} // namespace

// Makes an event list of its own, as a child of this widget. The list is built from m_profile,
// which therefore has to be declared before m_events.
scenario_widget::scenario_widget(bool english, int index, QWidget *parent)
    : QWidget(parent), m_index(index), m_profile(current_device_profile()),
      m_events(new ScenarioEventList(m_profile, english ? StateLanguageEnglish : StateLanguageRussian, this))
{
    build();
}

// Uses the caller's event list without taking ownership; the list has to live as long as this
// widget uses it.
scenario_widget::scenario_widget(int index, const TDeviceProfile &profile, ScenarioEventList *events,
                                 QWidget *parent)
    : QWidget(parent), m_index(index), m_profile(profile), m_events(events)
{
    build();
}

void scenario_widget::build()
{
    auto *rows = new QVBoxLayout;
    rows->setSpacing(kRowSpacing);
    rows->setContentsMargins(kRowMargin, kRowMargin, kRowMargin, kRowMargin);
    QHBoxLayout *triggerRows[2] = {};
    // Every scenario has the same fields: the scenario's number names them for accessibility.
    const QString scenario = tr("Сценарий %1").arg(m_index + 1);
    for (int t = 0; t < 2; ++t) {
        m_event[t] = new FocusWheel<QComboBox>(this);
        m_event[t]->setModel(m_events);
        // Sized by a number of characters, not by measuring the hundreds of entries.
        m_event[t]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        m_event[t]->setMinimumContentsLength(kEventContentsLength);
        m_condition[t] = new FocusWheel<QComboBox>(this);
        m_condition[t]->setMinimumContentsLength(kConditionContentsLength);
        m_value[t] = new FocusWheel<QDoubleSpinBox>(this);
        m_value[t]->setDecimals(kValueDecimals);
        auto *eventCaption =
            new QLabel(tr(setting_field_row(ScenarioRecord::keyOf(kTriggers[t].event))->caption), this);
        eventCaption->setBuddy(m_event[t]);
        auto *valueCaption = new QLabel(tr("Показания:"), this);
        valueCaption->setBuddy(m_condition[t]);
        m_event[t]->setAccessibleName(EditorHelp::name({scenario, eventCaption->text()}));
        m_condition[t]->setAccessibleName(
            EditorHelp::name({scenario, eventCaption->text(), valueCaption->text()}));
        m_value[t]->setAccessibleName(EditorHelp::valueName(m_condition[t]->accessibleName()));
        triggerRows[t] = new QHBoxLayout;
        triggerRows[t]->setSpacing(kRowSpacing);
        for (QWidget *w : {static_cast<QWidget *>(eventCaption), static_cast<QWidget *>(m_event[t]),
                           static_cast<QWidget *>(valueCaption), static_cast<QWidget *>(m_condition[t]),
                           static_cast<QWidget *>(m_value[t])})
            triggerRows[t]->addWidget(w);
    }
    m_and = new QCheckBox(this);
    auto *andCaption = new QLabel(tr("И"), this);
    andCaption->setBuddy(m_and);
    m_and->setAccessibleName(EditorHelp::name({scenario, andCaption->text()}));
    auto *andRow = new QHBoxLayout;
    andRow->setContentsMargins(kRowMargin, 0, kRowMargin, 0);
    andRow->addWidget(m_and);
    andRow->addWidget(andCaption);
    andRow->addStretch();
    rows->addLayout(triggerRows[0]);
    rows->addLayout(andRow);
    rows->addLayout(triggerRows[1]);

    m_action = new QPushButton(tr("Действие"), this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(rows);
    layout->addWidget(m_action);

    // A scenario whose first field is not bound stays disabled and returns before any signal is
    // connected, so its controls store nothing.
    m_bound = SettingField(ScenarioRecord::settingField(m_index, EField::Event1), m_profile).isBound();
    if (!m_bound) {
        setEnabled(false);
        return;
    }
    // Connected only after the models are set: setModel selects an entry by itself, and that must
    // not reach the record as a choice.
    connect(m_event[0], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &scenario_widget::update_events1);
    connect(m_event[1], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &scenario_widget::update_events2);
    connect(m_and, &QCheckBox::stateChanged, this, &scenario_widget::update_and_case);
    connect(m_condition[0], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &scenario_widget::update_values1);
    connect(m_condition[1], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &scenario_widget::update_values2);
    for (QDoubleSpinBox *value : m_value)
        connect(value, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &scenario_widget::Update_setting);
    connect(m_action, &QPushButton::clicked, this, &scenario_widget::enable_action_dialog);
    Get_data();
}

SettingField scenario_widget::record() const
{
    return SettingField(TSettingField{ScenarioRecord::kSetting, quint16(m_index), 0, quint8(ScenarioRecord::kSize)},
                        m_profile);
}

// Made anew for each access, so the field is located by EField and no binding is kept in the
// widget.
SettingField scenario_widget::field(EField f) const
{
    return SettingField(ScenarioRecord::settingField(m_index, f), m_profile);
}

void scenario_widget::Get_data()
{
    if (!m_bound)
        return;
    // Held until the method ends. Otherwise filling the boxes would run the slots, which write
    // back to the record that is being read.
    const QSignalBlocker blockers[] = {QSignalBlocker(m_event[0]),     QSignalBlocker(m_event[1]),
                                       QSignalBlocker(m_condition[0]), QSignalBlocker(m_condition[1]),
                                       QSignalBlocker(m_value[0]),     QSignalBlocker(m_value[1]),
                                       QSignalBlocker(m_and)};
    const bool both = field(EField::And).readUnsigned() != 0;
    // Set before showTrigger(1), because valueInUse(1) looks at this box.
    m_and->setChecked(both);
    m_event[1]->setEnabled(both);
    m_condition[1]->setEnabled(both);
    showTrigger(0);
    showTrigger(1);
    // Comes last, when the controls already show the new record; an open action_dialog reloads on
    // it.
    emit reloaded();
}

// Each step relies on the one before: the conditions depend on the event, and showValueState reads
// both the event and the condition from their boxes. The caller has to block the signals of those
// boxes.
void scenario_widget::showTrigger(int t)
{
    const TTrigger &trigger = kTriggers[t];
    const quint16 id = quint16(field(trigger.event).readUnsigned());
    selectEvent(t, id);
    fillConditions(t, typeOf(id));
    selectCondition(t, quint8(field(trigger.condition).readUnsigned()));
    const quint32 bits = field(trigger.value).readUnsigned();
    float value;
    // The field holds the bit pattern of a float, so the bytes are copied and not converted:
    // 0x3F800000 becomes 1.0, not 1065353216.
    std::memcpy(&value, &bits, sizeof value);
    showValueState(t, double(value));
}

// The caller must block the box's signals, since both setModel and setCurrentIndex can change the
// index and so start eventChosen. An id missing from the shared list gets an entry for this box
// alone, so the other boxes do not offer it.
void scenario_widget::selectEvent(int t, quint16 id)
{
    QComboBox *box = m_event[t];
    int row = m_events->rowOf(id);
    if (row >= 0) {
        if (box->model() != m_events)
            box->setModel(m_events); // frees the list of its own
    } else {
        // A list of its own: the page's entries and one for the stored id.
        auto *own = new QConcatenateTablesProxyModel(box);
        // Owned by the proxy, which is owned by the box: QComboBox::setModel deletes a replaced
        // model whose parent is the box, and this one goes with it. The shared list has another
        // parent and stays.
        auto *extra = new QStandardItemModel(own);
        auto *item = new QStandardItem(m_events->unofferedText(id));
        item->setData(id, ScenarioEventList::kIdRole);
        extra->appendRow(item);
        own->addSourceModel(m_events);
        own->addSourceModel(extra);
        box->setModel(own);
        // The extra entry follows the shared ones: after 40 of them it is row 40, the last of 41.
        row = own->rowCount() - 1;
    }
    box->setCurrentIndex(row);
}

// A type with a value gets all the conditions, text and binary get only kChanged, and type 0
// leaves the list empty. Clearing and filling move the current index, so the caller blocks the
// box's signals.
void scenario_widget::fillConditions(int t, int type)
{
    QComboBox *box = m_condition[t];
    box->clear();
    for (const TriggerTables::TCondition &condition : TriggerTables::conditions()) {
        if (TriggerTables::typeHasValue(type) ||
            (TriggerTables::onlyChanges(type) && condition.code == TriggerTables::kChanged))
            box->addItem(tr(condition.caption), condition.code);
    }
}

void scenario_widget::selectCondition(int t, quint8 code)
{
    QComboBox *box = m_condition[t];
    // For an absent code this is -1, which also clears the selection below. storeCondition
    // recognizes that state and leaves the code in the record alone.
    const int row = box->findData(code);
    // A code the list lacks is shown as the number, with no entry chosen.
    box->setPlaceholderText(row < 0 && box->count() > 0 ? QStringLiteral("#%1").arg(code) : QString());
    box->setCurrentIndex(row);
}

quint16 scenario_widget::currentEvent(int t) const
{
    return ScenarioEventList::idAt(m_event[t]->model(), m_event[t]->currentIndex());
}

int scenario_widget::currentType(int t) const
{
    return typeOf(currentEvent(t));
}

// Also gives 0 when no entry is chosen, so callers that must tell this from code 0 look at
// currentIndex() too.
quint8 scenario_widget::currentCondition(int t) const
{
    return quint8(m_condition[t]->currentData().toUInt());
}

// Tells whether the number takes part in the trigger: the second trigger needs m_and, the type
// must be one that is compared, and the condition must not be kChanged. A code shown only as a
// placeholder leaves the value in use.
bool scenario_widget::valueInUse(int t) const
{
    if (t == 1 && !m_and->isChecked())
        return false;
    return TriggerTables::typeHasValue(currentType(t)) &&
           !(m_condition[t]->currentIndex() >= 0 && currentCondition(t) == TriggerTables::kChanged);
}

void scenario_widget::showValueState(int t, double value)
{
    QDoubleSpinBox *box = m_value[t];
    const QSignalBlocker blocker(box);
    const TriggerTables::TValueRange range = TriggerTables::valueRange(currentType(t));
    // The range comes before the number, which would otherwise be clamped to the previous event's
    // range. When the event changes from a 16-bit to an 8-bit parameter, 1000 becomes 255.
    box->setRange(range.min, range.max);
    // Clamped into the range; a stored NaN has no number to show. A value not in use keeps its
    // number for when it is in use again.
    box->setValue(qIsNaN(value) ? 0.0 : value);
    const bool inUse = valueInUse(t);
    box->setEnabled(inUse);
    // Empties only the text, and has to follow setValue, which writes the text again. value()
    // still returns the number, and the handlers pass it back in on the next change.
    if (!inUse || qIsNaN(value))
        box->clear();
}

// Runs after the user picks an event: offers its conditions, takes the first one, fits the value
// to the new range and then stores what is shown. The first entry is code 0 for a compared type
// and kChanged for text or binary.
void scenario_widget::eventChosen(int t)
{
    {
        // Refilling moves the current index, which would run conditionChosen halfway and store a
        // condition the user did not choose.
        const QSignalBlocker blocker(m_condition[t]);
        fillConditions(t, currentType(t));
        m_condition[t]->setPlaceholderText(QString());
        m_condition[t]->setCurrentIndex(m_condition[t]->count() > 0 ? 0 : -1);
    }
    showValueState(t, m_value[t]->value());
    storeEvent(t);
    storeCondition(t);
    // A value not in use is not written, so its bytes in the record stay as they were.
    if (valueInUse(t))
        storeValue(t);
}

void scenario_widget::conditionChosen(int t)
{
    // Refreshed before storing: going to kChanged blanks and disables the box, and going back to a
    // comparison brings the kept number up again, which is then stored.
    showValueState(t, m_value[t]->value());
    storeCondition(t);
    if (valueInUse(t))
        storeValue(t);
}

void scenario_widget::storeEvent(int t)
{
    field(kTriggers[t].event).writeUnsigned(currentEvent(t));
}

void scenario_widget::storeCondition(int t)
{
    // An empty list means the event has no conditions, and 0 is stored. A filled list with nothing
    // chosen means the record holds a code the list lacks, which must not be overwritten with 0.
    if (m_condition[t]->count() == 0 || m_condition[t]->currentIndex() >= 0)
        field(kTriggers[t].condition).writeUnsigned(currentCondition(t));
}

void scenario_widget::storeValue(int t)
{
    const SettingField value = field(kTriggers[t].value);
    const float stored = float(m_value[t]->value());
    quint32 bits;
    std::memcpy(&bits, &stored, sizeof bits);
    value.writeUnsigned(bits);
    // What the record holds, shown: not every integer above 2^24 has a float of its own.
    const quint32 readBits = value.readUnsigned();
    float read;
    std::memcpy(&read, &readBits, sizeof read);
    // Compared as shown text, so that plain float rounding does not disturb the box: 0.1 reads
    // back as 0.100000001, and both show 0.10. 16777217 reads back as 16777216, and the box takes
    // that number.
    if (shown(double(read)) != shown(m_value[t]->value())) {
        // Without the blocker, the correction would start Update_setting and store again.
        const QSignalBlocker blocker(m_value[t]);
        m_value[t]->setValue(double(read));
    }
}

void scenario_widget::Update_setting(void)
{
    for (int t = 0; t < 2; ++t) {
        // As a slot it stores only the box that sent the signal; called directly, with no sender,
        // it stores both values that are in use.
        if ((!sender() || sender() == m_value[t]) && valueInUse(t))
            storeValue(t);
    }
}

void scenario_widget::update_events1(void)
{
    eventChosen(0);
}

void scenario_widget::update_events2(void)
{
    eventChosen(1);
}

// Ticking as well as unticking resets the second trigger to no event, so an earlier second event
// does not come back when the box is ticked again.
void scenario_widget::update_and_case(void)
{
    const bool both = m_and->isChecked();
    {
        const QSignalBlocker eventBlocker(m_event[1]);
        const QSignalBlocker conditionBlocker(m_condition[1]);
        selectEvent(1, 0);
        // Type 0 empties the condition list, and storeCondition below then writes 0 for it.
        fillConditions(1, 0);
        selectCondition(1, 0);
        m_event[1]->setEnabled(both);
        m_condition[1]->setEnabled(both);
    }
    // With no event the value is not in use, so this blanks and disables its box; the value's
    // bytes in the record are not touched.
    showValueState(1, m_value[1]->value());
    field(EField::And).writeUnsigned(both ? 1 : 0);
    storeEvent(1);
    storeCondition(1);
}

void scenario_widget::update_values1(void)
{
    conditionChosen(0);
}

void scenario_widget::update_values2(void)
{
    conditionChosen(1);
}

// Runs the action dialog modally for this scenario. Its parent is the window and not this widget,
// so that deleting the widget does not delete the dialog inside its own exec().
void scenario_widget::enable_action_dialog(void)
{
    // The dialog belongs to this call. While it runs, a rebuild of the pages may delete this widget
    // (it goes with the page's assembly): the dialog then closes as dismissed, and nothing here is
    // touched after exec() but through the guards.
    QPointer<action_dialog> dialog = new action_dialog(m_index, m_profile, m_action->window());
    // Passes a reload of the settings on to the open dialog, which would otherwise go on showing
    // the replaced record.
    connect(this, &scenario_widget::reloaded, dialog, &action_dialog::reload);
    // Ends exec() when this widget is deleted; reject() stores no command bits.
    connect(this, &QObject::destroyed, dialog, &QDialog::reject);
    dialog->exec();
    // The guard is null if the dialog was already deleted along with its window, and deleting null
    // does nothing.
    delete dialog.data();
}
