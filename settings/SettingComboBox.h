#pragma once

#include "settings/FocusWheel.h"

#include <QComboBox>

// The combo box of combo_widget. Without a selection it shows its placeholder text (Qt 5 paints
// nothing there), so that a stored number that is no entry's index is seen.
class SettingComboBox : public FocusWheel<QComboBox>
{
public:
    explicit SettingComboBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
