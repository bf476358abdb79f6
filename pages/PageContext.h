#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class PageEvents;
class QAbstractItemModel;
class QObject;
class QScrollArea;
class QStandardItemModel;
class QStyle;
class QTreeView;
class QWidget;

// What a page builder gets besides the device profile: the owners of one page assembly, the page
// events and the few facts of the window that pages show. Everything a builder creates is parented
// to one of the two owners, so the next assembly releases it all at once.
struct PageContext {
    // Parent of the assembly's item models.
    QObject *models = nullptr;
    // Parent of the assembly's widgets until they are placed (index widgets, tab pages).
    QWidget *widgets = nullptr;
    PageEvents *events = nullptr;
    // The tracker-connected flag; value items show their placeholder while it is 0.
    const uint8_t *connected = nullptr;
    // 0 Russian, 1 English: the language the pages are built in.
    uint8_t language = 0;
    // Asks the user a yes/no question (title, text) in the window's way; true for yes. Null: every
    // question counts as answered no.
    std::function<bool(const QString &, const QString &)> confirm;

    // A new empty item model under `models`, put on `view`.
    QStandardItemModel *newViewModel(QTreeView *view) const;
    // A tab page that scrolls a wide widget: a frameless scroll area named `areaName` under
    // `widgets`, on the light background, holding `content`.
    QScrollArea *newScrollPage(const char *areaName, QWidget *content) const;

    // The "fusion" style that page views and editors use: one for the whole program (setStyle()
    // does not take ownership, so a style made per assembly would never be freed).
    static QStyle *fusionStyle();

    // Puts a model on a view and releases the selection models the view kept of earlier ones.
    static void setViewModel(QTreeView *view, QAbstractItemModel *model);
};
