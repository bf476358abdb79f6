#include "settings/SettingSpinBox.h"

#include "settings/EditorHelp.h"
#include "settings/InputMark.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalBlocker>

#include <limits>

SettingSpinBox::SettingSpinBox(int min, int max, QWidget *parent)
    : FocusWheel<QSpinBox>(parent), m_min(min), m_max(max)
{
    setRange(min, max);
    // Connected before any user of the box: the range is back before the new value is stored.
    connect(this, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int value) {
        if (m_outside && value != m_outside_step)
            backInRange();
    });
}

void SettingSpinBox::showStored(qint64 value)
{
    if (value >= m_min && value <= m_max) {
        // The handler in the constructor does not run while the caller blocks signals, so the
        // state is ended here.
        if (m_outside)
            backInRange();
        setValue(int(value));
        return;
    }
    m_outside = true;
    m_outside_text = QString::number(value);
    // With a range of 0 to 100, a stored 250 sits on step 101. At the limit of int there is no
    // further step, so the bound itself stands in.
    if (value > m_max)
        m_outside_step = m_max < std::numeric_limits<int>::max() ? m_max + 1 : m_max;
    else
        m_outside_step = m_min > std::numeric_limits<int>::min() ? m_min - 1 : m_min;
    {
        const QSignalBlocker blocker(this);
        setRange(qMin(m_min, m_outside_step), qMax(m_max, m_outside_step));
    }
    setValue(m_outside_step);
    InputMark::set(lineEdit(), true);
    showHelp();
}

void SettingSpinBox::showBlank()
{
    if (m_outside)
        backInRange();
    clear();
}

void SettingSpinBox::backInRange()
{
    // Cleared before the range is set, so that the box formats its value as an ordinary number
    // again.
    m_outside = false;
    m_outside_text.clear();
    {
        // Narrowing the range can clamp the value, 101 to 100 for instance; blocked, this is not
        // reported as a change.
        const QSignalBlocker blocker(this);
        setRange(m_min, m_max);
    }
    InputMark::set(lineEdit(), false);
    showHelp();
}

void SettingSpinBox::setHelp(const QString &help)
{
    m_help = help;
    showHelp();
}

QString SettingSpinBox::outsideText() const
{
    if (!m_outside)
        return QString();
    // Nothing is stored for the number while it is shown: the settings keep it as it is.
    return QCoreApplication::translate("SettingSpinBox", "Значение %1 вне допустимого диапазона %2…%3; в "
                                                         "настройках остаётся %1, пока вы его не измените.")
        .arg(m_outside_text, QString::number(m_min), QString::number(m_max));
}

void SettingSpinBox::showHelp()
{
    EditorHelp::setHelp(this, m_help, outsideText());
}

QString SettingSpinBox::textFromValue(int value) const
{
    if (m_outside && value == m_outside_step)
        return m_outside_text;
    return QSpinBox::textFromValue(value);
}

int SettingSpinBox::valueFromText(const QString &text) const
{
    if (m_outside && text == m_outside_text)
        return m_outside_step;
    return QSpinBox::valueFromText(text);
}

QValidator::State SettingSpinBox::validate(QString &text, int &pos) const
{
    // The number's own text must pass here, since the base class would judge it against the range.
    if (m_outside && text == m_outside_text)
        return QValidator::Acceptable;
    return QSpinBox::validate(text, pos);
}
