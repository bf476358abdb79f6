/*
 * Builds the dialog for the actions of one scenario, with two ways of storing. The editors from
 * newEditor are bound to the bytes of their field, while a CAN box only notes in m_toggled that
 * the user touched it, and accepted() merges those bits into the record. Box i, flag i and entry i
 * of canCommands() belong together, so the three must keep one order. Closing the dialog without
 * "Ok" therefore drops the CAN choices only.
 */
#include "scenarios/action_dialog.h"

#include "model/DeviceProfileStore.h"
#include "scenarios/ActionTables.h"
#include "settings/check_edit_widget.h"
#include "settings/combo_widget.h"
#include "settings/line_edit_widget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <iterator>

using ActionTables::EEditor;
using ScenarioRecord::EField;

namespace
{

constexpr int kMinimumWidth = 650;
constexpr int kCanRowIndent = 10;
constexpr quint8 kByte = 1;

} // namespace

action_dialog::action_dialog(int index, QWidget *parent)
    : action_dialog(index, current_device_profile(), parent)
{
}

action_dialog::action_dialog(int index, const TDeviceProfile &profile, QWidget *parent)
    : QDialog(parent), m_index(index), m_profile(profile),
      m_can_field(ScenarioRecord::settingField(index, EField::CanCommands), profile)
{
    setWindowTitle(tr("Настройки сценария %1").arg(index + 1));
    auto *layout = new QVBoxLayout(this);
    QHBoxLayout *row = nullptr;
    const std::vector<ActionTables::TActionRow> &rows = ActionTables::actionRows();
    for (int r = 0; r < int(rows.size()); ++r) {
        // shownWhen names a member of the profile; where that member is 0, the editor is not
        // created at all. Each action row needs such a condition in the table.
        if (!(m_profile.*rows[r].shownWhen))
            continue;
        // A row marked besidePrevious joins the line of the last editor shown; the first editor
        // shown opens a line in either case.
        if (!row || !rows[r].besidePrevious) {
            row = new QHBoxLayout;
            layout->addLayout(row);
        }
        row->addWidget(newEditor(r));
    }
    if (m_profile.has_can && m_can_field.isBound())
        addCanRows(layout);
    layout->addStretch();
    auto *ok = new QPushButton(tr("Ok"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    layout->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, &action_dialog::accepted);
    setMinimumWidth(kMinimumWidth);
    adjustSize();
}

// Turns row r of actionRows() into an editor bound to the bytes of this scenario's field.
QWidget *action_dialog::newEditor(int r)
{
    const ActionTables::TActionRow &row = ActionTables::actionRows()[size_t(r)];
    const TSettingField data = ScenarioRecord::settingField(m_index, row.field);
    const QString tooltip = row.tooltip ? tr(row.tooltip) : QString();
    switch (row.editor) {
    case EEditor::CheckSpin:
    case EEditor::CheckOnly: {
        TCheckEditDesc desc;
        desc.label = tr(row.caption);
        desc.data = data;
        desc.type = kByte;
        desc.min = row.min;
        // A count from the profile takes precedence over the table's maximum: if the member
        // maxCount names holds 2, the box ends at 2 whatever row.max says.
        desc.max = row.maxCount ? m_profile.*row.maxCount : row.max;
        desc.tooltip = tooltip;
        desc.has_check = true;
        desc.has_spin = row.editor == EEditor::CheckSpin;
        return new check_edit_widget(desc, m_profile, this);
    }
    case EEditor::Combo: {
        TComboDesc desc;
        desc.label = tr(row.caption);
        desc.data = data;
        desc.type = kByte;
        desc.tooltip = tooltip;
        // The position of an entry is the number it stands for: "Не отправлять" is at 0, the
        // field's code for none, and phone number 3 is at 3.
        desc.items.append(tr("Не отправлять"));
        for (int number = 1; number <= m_profile.phone_numbers; ++number)
            desc.items.append(QString::number(number));
        return new combo_widget(desc, m_profile, this);
    }
    case EEditor::Text:
        break;
    }
    // Only the Text editor gets here; the other cases have returned.
    TLineEditDesc desc;
    desc.label = tr(row.caption);
    desc.data = data;
    desc.tooltip = tooltip;
    desc.mode = ELineEditMode::Text;
    return new line_edit_widget(desc, m_profile, this);
}

void action_dialog::addCanRows(QVBoxLayout *layout)
{
    const std::vector<ActionTables::TCanCommand> &commands = ActionTables::canCommands();
    for (int i = 0; i < int(commands.size()); ++i) {
        auto *box = new QCheckBox(this);
        auto *caption = new QLabel(tr(commands[size_t(i)].caption), this);
        caption->setBuddy(box);
        box->setAccessibleName(caption->text());
        auto *row = new QHBoxLayout;
        row->setContentsMargins(kCanRowIndent, 0, 0, 0);
        row->addWidget(box);
        row->addWidget(caption);
        row->addStretch();
        layout->addLayout(row);
        // Only the user's clicks count as a choice; the boxes are set from the record under a blocker.
        connect(box, &QCheckBox::toggled, this, [this, i] { m_toggled[i] = true; });
        m_can.append(box);
    }
    // The flags need their full size before showCanBits, which reads one for each box.
    m_toggled.fill(false, m_can.size());
    showCanBits();
}

void action_dialog::showCanBits()
{
    const quint32 bits = m_can_field.readUnsigned();
    for (int i = 0; i < m_can.size(); ++i) {
        if (m_toggled[i])
            continue;
        // Without the blocker, setting the box would raise its toggled flag and pass for a choice
        // of the user.
        const QSignalBlocker blocker(m_can[i]);
        m_can[i]->setChecked(bits & ActionTables::maskOf(ActionTables::canCommands()[size_t(i)]));
    }
}

void action_dialog::reload()
{
    // The editors are kept in no member but found by type among the children, so a new kind of
    // editor needs a loop of its own here.
    for (check_edit_widget *editor : findChildren<check_edit_widget *>())
        editor->Get_data();
    for (combo_widget *editor : findChildren<combo_widget *>())
        editor->Get_data();
    for (line_edit_widget *editor : findChildren<line_edit_widget *>())
        editor->Get_data();
    showCanBits();
}

void action_dialog::accepted()
{
    // Without a touched box the command field is not written. This also covers a dialog without
    // CAN rows, whose flag list is empty.
    if (m_toggled.contains(true)) {
        // Read again now rather than remembered from opening, so that bits changed in the record
        // meanwhile survive. With 0101 in the record, ticking 0010 and unticking 0100 stores 0011.
        quint32 bits = m_can_field.readUnsigned();
        for (int i = 0; i < m_can.size(); ++i) {
            if (!m_toggled[i])
                continue;
            // The mask counts from the first byte of the field: bit 3 of its second byte is
            // shifted by 1 * 8 + 3 = 11, which gives 0x800.
            const quint32 mask = ActionTables::maskOf(ActionTables::canCommands()[size_t(i)]);
            bits = m_can[i]->isChecked() ? bits | mask : bits & ~mask;
        }
        m_can_field.writeUnsigned(bits);
    }
    accept();
}
