#pragma once

#include "settings/FocusWheel.h"

#include <QSpinBox>

// The spin box of check_edit_widget. It shows what the field holds even outside its range: such a
// number is shown as it is, marked, on one step just beyond the range (above the maximum or below
// the minimum), so that a step or any typed value brings the box back into its range, and nothing
// is stored until the user does so. Numbers beyond int show the same way. While it is shown, the
// box's tool tip and accessible description say so after the box's help.
class SettingSpinBox : public FocusWheel<QSpinBox>
{
public:
    SettingSpinBox(int min, int max, QWidget *parent = nullptr);

    // Shows a stored number. Signals are the caller's to block.
    void showStored(qint64 value);
    // Shows no text (the setting is off); the value stays for the next time the box is enabled.
    void showBlank();
    // A stored number outside the range is shown.
    bool showsOutside() const { return m_outside; }
    // The box's help: its tool tip and accessible description while its number is in range.
    void setHelp(const QString &help);
    // Why the number is marked (it lies outside the range, which it names); empty when it is not.
    QString outsideText() const;

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;

private:
    void backInRange();
    void showHelp();

    const int m_min;
    const int m_max;
    bool m_outside = false;
    // The step beyond the range that stands for the stored number, and the number's text.
    int m_outside_step = 0;
    QString m_outside_text;
    QString m_help;
};
