/*
 * Shows a stored number as the entry with that index and writes the index back when the selection
 * changes. The constructor fills the list and checks the field before it connects the signal, then
 * Get_data shows the number with signals blocked, so neither step reaches Update_setting.
 */
#include "settings/combo_widget.h"

#include "settings/EditorHelp.h"
#include "settings/EditorRow.h"
#include "settings/SettingComboBox.h"
#include "settings/SettingsLog.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace
{

constexpr int kComboMinimumWidth = 100;
constexpr int kSpacing = 4;

} // namespace

combo_widget::combo_widget(const TComboDesc &desc, const TDeviceProfile &profile, QWidget *parent)
    : QWidget(parent), m_desc(desc), m_field(desc.data, profile)
{
    m_combo = new SettingComboBox(this);
    EditorHelp::setHelp(m_combo, m_desc.tooltip);
    m_combo->addItems(m_desc.items);
    m_combo->setMinimumWidth(kComboMinimumWidth);
    m_combo->setAccessibleName(EditorHelp::name({m_desc.group, m_desc.label}));
    auto *caption = new QLabel(m_desc.label, this);
    caption->setToolTip(m_desc.tooltip);

    QHBoxLayout *layout = editorRow(this, kSpacing);
    layout->addWidget(caption);
    layout->addStretch();
    layout->addWidget(m_combo);

    const int width = SettingField::typeWidth(m_desc.type);
    if (!m_field.isBound() || width == 0 || m_field.size() != width) {
        qCWarning(lcSettings) << "Combo editor not bound:" << m_field.describe() << "type" << m_desc.type;
        m_field = SettingField();
        setEnabled(false);
        return;
    }
    // Connected only now: filling an empty combo box can select its first entry, and that change
    // would store 0 over the number in the field.
    connect(m_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &combo_widget::Update_setting);
    Get_data();
}

void combo_widget::Get_data()
{
    if (!m_field.isBound())
        return;
    const quint32 value = m_field.readUnsigned();
    const QSignalBlocker blocker(m_combo);
    // Kept for the comparison at the end, which asks for a new layout only when the text changed,
    // as from an unknown 9 to an unknown 10.
    const QString placeholder = m_combo->placeholderText();
    // With 3 entries the numbers 0 to 2 select one; 3 and above go to the placeholder.
    if (value < quint32(m_combo->count())) {
        m_combo->setPlaceholderText(QString());
        m_combo->setCurrentIndex(int(value));
    } else {
        m_combo->setPlaceholderText(tr("%1 (неизвестно)").arg(value));
        m_combo->setCurrentIndex(-1);
    }
    // The box is as wide as the number it shows.
    if (m_combo->placeholderText() != placeholder)
        m_combo->updateGeometry();
}

void combo_widget::Update_setting(void)
{
    const int index = m_combo->currentIndex();
    // An index of -1 means no selection; cast to quint32 it would become 4294967295.
    if (!m_field.isBound() || index < 0)
        return;
    m_field.writeUnsigned(quint32(index));
}
