/*
 * Draws the tabs on the left side of a tab widget with horizontal titles. After apply() installs
 * the style, Qt calls sizeFromContents() to measure a tab and drawControl() to paint it; the two
 * belong together, as a title drawn across needs the swapped width and height.
 */
#include "state/SideTabsStyle.h"

#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

void SideTabsStyle::apply(QTabWidget *tabs)
{
    tabs->setTabPosition(QTabWidget::West);
    auto *style = new SideTabsStyle;
    // setStyle() takes no ownership, so the tab bar is made the parent and deletes the style.
    style->setParent(tabs->tabBar());
    tabs->tabBar()->setStyle(style);
}

QSize SideTabsStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                      const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // A side tab is measured as standing text; its title lies across.
    if (type == CT_TabBarTab)
        result.transpose();
    return result;
}

void SideTabsStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    if (element == CE_TabBarTabLabel) {
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
            // The option is const, so a copy carries the changed shape.
            QStyleOptionTab across(*tab);
            across.shape = QTabBar::RoundedNorth;
            QProxyStyle::drawControl(element, &across, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
