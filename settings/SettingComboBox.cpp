/*
 * Makes a combo box with no current entry show its placeholder text, in its size as well as its
 * painting. Both size hints pass through withPlaceholder(), and paintEvent() draws by hand only
 * when no entry is current and a placeholder is set.
 */
#include "settings/SettingComboBox.h"

#include "settings/FitWidth.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

SettingComboBox::SettingComboBox(QWidget *parent) : FocusWheel<QComboBox>(parent) {}

QSize SettingComboBox::sizeHint() const
{
    return withPlaceholder(QComboBox::sizeHint());
}

QSize SettingComboBox::minimumSizeHint() const
{
    return withPlaceholder(QComboBox::minimumSizeHint());
}

QSize SettingComboBox::withPlaceholder(QSize hint) const
{
    if (placeholderText().isEmpty())
        return hint;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style adds its frame and arrow to the bare text size, and expandedTo() can only enlarge
    // the hint.
    const QSize text(FitWidth::textWidth(this, placeholderText()), hint.height());
    return hint.expandedTo(style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this));
}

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
    // With no current entry the option has no text, so the placeholder takes its place and is
    // drawn as an entry would be.
    option.currentText = placeholderText();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
