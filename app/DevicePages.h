#pragma once

#include "pages/PageContext.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

class DeferredPage;
struct TDeviceProfile;
class PageEvents;
class QStackedWidget;
class QTabWidget;
class QTreeView;
class QWidget;
class RadioTagsPolling;

// The widgets of the window that the page assembly fills or places pages in.
struct DevicePageViews {
    // The window's sections (state, settings, ...): a tab widget in a section that is not shown
    // shows no page. Null: every tab widget counts as shown.
    QStackedWidget *sections = nullptr;
    QTabWidget *stateTabs = nullptr;
    QTabWidget *settingsTabs = nullptr;
    // The fixed state views.
    QTreeView *system = nullptr;
    QTreeView *navigation = nullptr;
    QTreeView *io = nullptr;
    QTreeView *network = nullptr;
    // The fixed settings views, and the scroll area contents that hold the transmission page.
    QTreeView *connection = nullptr;
    QTreeView *track = nullptr;
    QTreeView *power = nullptr;
    QTreeView *security = nullptr;
    QTreeView *geozones = nullptr;
    QTreeView *sensors = nullptr;
    QTreeView *scenarios = nullptr;
    QWidget *transmissionArea = nullptr;
    // Parent of the two owners of an assembly (the window).
    QWidget *ownerParent = nullptr;
};

// The pages of the window that depend on the device type: the models of the fixed state and
// settings views, the dynamic state tabs (CAN, extension unit, radio tags) and the dynamic settings
// tabs (CAN, radio tags). The page builders of the state, settings and scenario layers make them;
// this class only places them. One assembly's models live under the page-model owner and its
// widgets under the page-widget owner; a page that leaves the widget owner for a tab or a scroll
// area is remembered and deleted with the assembly, so a rebuild leaves no page, model or
// connection of the previous one behind.
//
// The fixed state views and settings pages are filled when their tab is first shown (or when
// buildAll() asks for them): an assembly fills only what is on screen, so a language or device-type
// switch stays quick. The dynamic tabs are placed at once; the radio-tag tabs are filled the same way.
class DevicePages
{
public:
    using Confirm = std::function<bool(const QString &title, const QString &text)>;

    // `events`, `connected` and `confirm` (the window's yes/no question) are handed to every
    // builder; all outlive the pages.
    DevicePages(const DevicePageViews &views, PageEvents *events, const uint8_t *connected,
                Confirm confirm = Confirm());
    ~DevicePages();
    DevicePages(const DevicePages &) = delete;
    DevicePages &operator=(const DevicePages &) = delete;

    // Releases the previous assembly at once (its pages, models and the views' index widgets) and
    // builds the pages of a device type code, in a language (0 Russian, 1 English), under new
    // owners. A code without a profile keeps the profile. The state tab shown before is shown again
    // when the new assembly has a tab of its kind (a language switch keeps the user where they were).
    void build(uint8_t code, uint8_t language);
    // Fills every page of the assembly that is still to be filled (for whatever must reach editors
    // of pages not shown yet).
    void buildAll();

    // The state group polled while the state tab `page` is shown; false for a page of no group.
    bool stateGroupOf(const QWidget *page, int *group) const;
    // The radio-tag state widget's polling switch in the current assembly (null when there is none).
    RadioTagsPolling *radioTagsPolling() const { return m_radio_tags_polling; }
    // The radio-tag state tab page (null when the type has none); its polling switch exists once
    // the tab has been shown.
    QWidget *radioTagsPage() const { return m_radio_tags_page; }
    bool assembling() const { return m_assembling; }

    // Widgets of the current assembly: the widget owner's tree and the placed pages with theirs.
    int assembledWidgetCount() const;

    QObject *modelOwner() const { return m_context.models; }
    QWidget *widgetOwner() const { return m_context.widgets; }

private:
    void discard();
    // A fixed view and the builder that fills it.
    struct TViewBuilder {
        QTreeView *view;
        void (*build)(QTreeView *, const TDeviceProfile &, const PageContext &);
    };
    // Fills a view on a tab page of `tabs` when that page is first shown; at once when it is on none.
    void defer(QTabWidget *tabs, const TViewBuilder &view, const TDeviceProfile &profile);
    // A tab page named `name` that holds the page `make` makes when the tab is first shown.
    QWidget *deferredTab(const char *name, std::function<QWidget *()> make);
    // Fills the pages shown now: the current tab of each tab widget in the section shown.
    void buildShown();
    void placeStateTab(QWidget *page, const char *title, int group);
    void placeSettingsTab(QWidget *page, const QString &title);
    void showStateGroup(int group);
    static QString translated(const char *text);

    DevicePageViews m_views;
    PageContext m_context;
    QPointer<QObject> m_models;
    QPointer<QWidget> m_widgets;
    // Pages that left the widget owner: dynamic tabs and the transmission page.
    QList<QPointer<QWidget>> m_placed;
    // The pages of this assembly filled on first show.
    QList<QPointer<DeferredPage>> m_deferred;
    QList<QMetaObject::Connection> m_connections;
    QHash<const QWidget *, int> m_state_groups;
    QPointer<QWidget> m_radio_tags_page;
    RadioTagsPolling *m_radio_tags_polling = nullptr;
    bool m_assembling = false;
};
