#include "settings/SettingComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

SettingComboBox::SettingComboBox(QWidget *parent) : FocusWheel<QComboBox>(parent) {}

void SettingComboBox::paintEvent(QPaintEvent *event)
{
    if (currentIndex() >= 0 || placeholderText().isEmpty()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = placeholderText();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
