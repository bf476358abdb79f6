#pragma once

#include "settings/FocusWheel.h"

#include <QComboBox>

// The combo box of combo_widget. Without a selection it shows its placeholder text (Qt 5 paints
// nothing there), so that a stored number that is no entry's index is seen, and it is wide enough
// for it.
class SettingComboBox : public FocusWheel<QComboBox>
{
public:
    explicit SettingComboBox(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The hint widened for the placeholder text.
    QSize withPlaceholder(QSize hint) const;
};
