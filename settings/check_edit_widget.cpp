/*
 * Joins a check box, a number box or both to one unsigned number of the settings. The constructor
 * makes the boxes, has the descriptor checked against them and connects their signals only when it
 * passes, so a failed editor has no path to the field. Get_data shows the number with signals
 * blocked, while changes from either box meet in store().
 */
#include "settings/check_edit_widget.h"

#include "settings/EditorHelp.h"
#include "settings/EditorRow.h"
#include "settings/FitWidth.h"
#include "settings/SettingSpinBox.h"
#include "settings/SettingsLog.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>

namespace
{

constexpr int kSpinMinimumWidth = 50;
constexpr int kSpacing = 4;

} // namespace

check_edit_widget::check_edit_widget(const TCheckEditDesc &desc, const TDeviceProfile &profile,
                                     QWidget *parent)
    : QWidget(parent), m_desc(desc), m_field(desc.data, profile)
{
    QLabel *caption = nullptr;
    // The check box and the number beside it have the editor's name; the number says it is the value.
    const QString name = EditorHelp::name({m_desc.group, m_desc.label});
    if (m_desc.has_check) {
        m_check = new QCheckBox(this);
        EditorHelp::setHelp(m_check, m_desc.tooltip);
        m_check->setAccessibleName(name);
    }
    if (m_desc.has_spin) {
        m_spin = new SettingSpinBox(m_desc.min, m_desc.max, this);
        m_spin->setHelp(m_desc.tooltip);
        m_spin->setAccessibleName(m_check ? EditorHelp::valueName(name) : name);
        // Wide enough for the largest number the field holds: a stored number outside the range
        // is shown as it is.
        const int type = SettingField::typeWidth(m_desc.type);
        // The digits follow the type, not the range: a two-byte type reaches 65535 and gets room
        // for 5 digits even when the range ends at 100.
        const int digits = type ? QString::number(SettingField::widthMax(type)).size() : 0;
        const int text = FitWidth::textWidth(m_spin, digits, QStringLiteral("0123456789"));
        m_spin->setMinimumWidth(qMax(kSpinMinimumWidth, FitWidth::spinBox(m_spin, text)));
    }
    if (!m_desc.label.isEmpty()) {
        caption = new QLabel(m_desc.label, this);
        caption->setToolTip(m_desc.tooltip);
    }

    QHBoxLayout *layout = editorRow(this, kSpacing);
    if (m_check)
        layout->addWidget(m_check);
    if (caption) {
        layout->addWidget(caption);
        layout->addStretch();
    }
    if (m_spin) {
        layout->addWidget(m_spin);
        if (!caption)
            layout->addStretch();
    }

    // Comes after the boxes are made, because the check looks at m_spin and m_check. Dropping the
    // field makes each slot return at its first test.
    if (!checkDescriptor()) {
        qCWarning(lcSettings) << "Check editor not bound:" << m_field.describe() << "type" << m_desc.type;
        m_field = SettingField();
        setEnabled(false);
        return;
    }
    if (m_check)
        connect(m_check, &QCheckBox::stateChanged, this, &check_edit_widget::Set_checked);
    if (m_spin)
        connect(m_spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &check_edit_widget::Update_setting);
    Get_data();
}

// Defined here because the header only declares SettingSpinBox; converting the pointer to QSpinBox
// needs the whole class.
QSpinBox *check_edit_widget::spinBox() const
{
    return m_spin;
}

bool check_edit_widget::checkDescriptor() const
{
    const int width = SettingField::typeWidth(m_desc.type);
    if (!m_field.isBound() || width == 0 || m_field.size() != width)
        return false;
    // A minimum of at least 0 and no greater than the maximum makes the cast of the maximum
    // lossless. A range of 0 to 300 fails on a one-byte field, which ends at 255.
    if (m_spin)
        return m_desc.min >= 0 && m_desc.min <= m_desc.max &&
               quint32(m_desc.max) <= SettingField::widthMax(width);
    return m_check != nullptr;
}

void check_edit_widget::Get_data()
{
    if (!m_field.isBound())
        return;
    const quint32 value = m_field.readUnsigned();
    // QSignalBlocker accepts a null pointer, so an editor with only one of the boxes needs no test
    // here.
    const QSignalBlocker checkBlocker(m_check);
    const QSignalBlocker spinBlocker(m_spin);
    if (m_check)
        m_check->setChecked(value != 0);
    if (!m_spin)
        return;
    // The minimum is put in before the blank so that a later tick finds it: with a range from 5, a
    // stored 0 shows blank and ticking stores 5.
    if (m_check && value == 0) {
        m_spin->showStored(m_desc.min);
        m_spin->showBlank();
        m_spin->setEnabled(false);
        return;
    }
    m_spin->setEnabled(true);
    m_spin->showStored(value);
}

void check_edit_widget::Set_checked(int checked)
{
    if (!m_field.isBound() || !m_check)
        return;
    // Already on, showing a stored number outside the range: nothing changes.
    if (checked && m_spin && m_spin->showsOutside())
        return;
    {
        const QSignalBlocker blocker(m_check);
        m_check->setChecked(checked != 0);
    }
    if (!m_spin) {
        store(checked ? 1 : 0);
        return;
    }
    // Blocked so that changing what the spin box shows cannot reach Update_setting; one tick leads
    // to one store() below.
    const QSignalBlocker blocker(m_spin);
    m_spin->setEnabled(checked != 0);
    if (!checked) {
        m_spin->showBlank();
        store(0);
        return;
    }
    m_spin->showStored(m_spin->value());
    store(quint32(m_spin->value()));
}

void check_edit_widget::Update_setting(int value)
{
    if (!m_field.isBound() || value < m_desc.min || value > m_desc.max)
        return;
    // While the box is unticked the stored 0 means off, and a number from the spin box must not
    // replace it.
    if (m_check && !m_check->isChecked())
        return;
    store(quint32(value));
}

void check_edit_widget::store(quint32 value)
{
    // A write that reports false leaves the last stored number as it was.
    if (m_field.writeUnsigned(value))
        m_last = value;
}
