#pragma once

#include <QProxyStyle>

class QTabWidget;

// Tabs listed down the left side of a tab widget, their titles written across as on a tab bar at
// the top, so that every tab of a long set stays in sight whole, however long its title is in
// the current language: the state tabs of a tracker with CAN, extension-unit and radio-tag tabs
// are too many for one row at the window's default width.
class SideTabsStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Puts the tabs of `tabs` on its left side in this style (owned by its tab bar).
    static void apply(QTabWidget *tabs);

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

private:
    SideTabsStyle() = default;
};
