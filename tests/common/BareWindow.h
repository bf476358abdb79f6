#pragma once

// The widgets of the window that DevicePages fills, built by hand: a bare widget tree with no main
// window and no worker, for tests of the page assembly.

#include "app/DevicePages.h"
#include "pages/PageEvents.h"

#include <QTabWidget>
#include <QTreeView>
#include <QWidget>

struct BareWindow {
    QWidget window;
    PageEvents events;
    uint8_t connected = 0;
    DevicePageViews views;

    BareWindow()
    {
        views.stateTabs = new QTabWidget(&window);
        views.settingsTabs = new QTabWidget(&window);
        for (const char *name : {"System", "Navigation", "IO", "Network"}) {
            auto *page = new QWidget;
            page->setObjectName(QLatin1String(name));
            views.stateTabs->addTab(page, QLatin1String(name));
        }
        views.settingsTabs->addTab(new QWidget, QStringLiteral("fixed"));
        QTreeView **fixed[] = {&views.system,     &views.navigation, &views.io,       &views.network,
                               &views.connection, &views.track,      &views.power,    &views.security,
                               &views.geozones,   &views.sensors,    &views.scenarios};
        for (QTreeView **v : fixed)
            *v = new QTreeView(&window);
        views.transmissionArea = new QWidget(&window);
        views.ownerParent = &window;
    }
};
