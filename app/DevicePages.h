#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <cstdint>

class MainWindow;
class QAbstractItemModel;
class QObject;
class QStandardItemModel;
class QTabWidget;
class QTreeView;
class QWidget;

namespace Ui {
class MainWindow;
}

// The pages of the main window that depend on the device type: the models of the four fixed state
// views and of the settings views, the dynamic state tabs (CAN, extension unit, radio tags) and the
// dynamic settings tabs (CAN, radio tags). One assembly's models live under the page-model owner
// and its auxiliary widgets under the page-widget owner; a page that leaves the widget owner for a
// tab or a scroll area is remembered and deleted with the assembly, so a rebuild leaves no page,
// model or connection of the previous one behind.
//
// The page builders below create each page's view; the state and settings pages fill them.
class DevicePages
{
public:
    DevicePages(MainWindow *window, Ui::MainWindow *ui);
    ~DevicePages();
    DevicePages(const DevicePages &) = delete;
    DevicePages &operator=(const DevicePages &) = delete;

    // Releases the previous assembly (models and widgets deferred, placed pages at once) and builds
    // the pages of a device type code under new owners. A code without a profile keeps the profile.
    void build(uint8_t code);

    // The state group polled while the state tab `page` is shown; false for a page of no group.
    bool stateGroupOf(const QWidget *page, int *group) const;
    // The radio-tag state widget of the current assembly (null when the type has none).
    QWidget *radioTagsStateWidget() const { return m_radio_tags_state; }
    bool assembling() const { return m_assembling; }

    // Puts a model on a fixed view and releases the selection models of the previous one.
    static void setViewModel(QTreeView *view, QAbstractItemModel *model);

    // Widgets of the current assembly: the widget owner's tree and the placed pages with theirs.
    int assembledWidgetCount() const;

    QObject *modelOwner() const { return m_models; }
    QWidget *widgetOwner() const { return m_widgets; }

    // Page builders.
    void build_system_view();
    void build_navigation_view();
    void build_io_view();
    void build_network_view();
    void build_can_tab(int kind);
    void build_extension_tab();
    void build_radio_tags_tab();
    void build_connection_page();
    void build_track_page();
    void build_power_page();
    void build_security_page();
    void build_geozones_page();
    void build_sensors_page();
    void build_scenarios_page();
    void build_can_settings_tab();
    void build_radio_tags_settings_tab();

private:
    void discard();
    // A new empty model on a fixed view.
    QStandardItemModel *fillFixedView(QTreeView *view);
    // A tab page: a widget with a grid layout holding a tree view; all under the widget owner.
    QWidget *treePage(const char *pageName, const char *viewName, QTreeView **view);
    void addStateTab(QWidget *page, const char *title, int group);
    void addSettingsTab(QWidget *page, const QString &title);
    static QString translated(const char *text);

    MainWindow *m_window;
    Ui::MainWindow *m_ui;
    QPointer<QObject> m_models;
    QPointer<QWidget> m_widgets;
    // Pages that left the widget owner: dynamic tabs and the transmission page.
    QList<QPointer<QWidget>> m_placed;
    QHash<const QWidget *, int> m_state_groups;
    QPointer<QWidget> m_radio_tags_state;
    bool m_assembling = false;
};
