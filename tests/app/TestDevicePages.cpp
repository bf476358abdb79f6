// The pages of the main window per device type: the state and settings tab bars in both languages,
// the polled state group of every state tab, and rebuilds that leave nothing behind.
#include "TestWindow.h"
#include "tests/common/RepeatRounds.h"

#include "app/Accelerators.h"
#include "app/DevicePages.h"
#include "app/EditMarks.h"
#include "app/MainWindow.h"
#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingFieldTable.h"
#include "model/SettingMap.h"
#include "model/SettingsImage.h"
#include "model/StateBuffer.h"
#include "pages/PageContext.h"
#include "settings/TranslationSettingsWidget.h"
#include "settings/check_edit_widget.h"
#include "state/NRFBeaconsStateWidget.h"
#include "worker/usb_handler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMetaMethod>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

QStringList tabTitles(QTabWidget *tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles.append(Accelerators::plainText(tabs->tabText(i)));
    return titles;
}

void chooseType(MainWindow *w, int code)
{
    auto *combo = child<QComboBox>(w, "DevtypeCombo");
    combo->setCurrentIndex(combo->findData(code));
}

void reportType(MainWindow *w, int code)
{
    QVERIFY(state_buffer().storeById(1, QByteArray(1, char(code))));
    w->if_dev_type_received();
}

// Number of slots connected to every signal of an object.
struct ReceiverCount : QObject {
    using QObject::receivers;
};
int connectionCount(QObject *o)
{
    const auto receivers = &ReceiverCount::receivers;
    int n = 0;
    const QMetaObject *mo = o->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() != QMetaMethod::Signal)
            continue;
        const QByteArray signature = QByteArray("2") + m.methodSignature();
        n += (o->*receivers)(signature.constData());
    }
    return n;
}

struct Census {
    int widgets;
    int objects;
    int connections;
    bool operator==(const Census &o) const
    {
        return widgets == o.widgets && objects == o.objects && connections == o.connections;
    }
};

Census census(MainWindow *w)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return Census{QApplication::allWidgets().size(), w->findChildren<QObject *>().size(),
                  connectionCount(w) + connectionCount(w->worker()) + connectionCount(child<QObject>(w, "sysStateTabs")) +
                      connectionCount(child<QObject>(w, "sysSettingsTabs"))};
}

const QStringList kStateRu = {"Система", "Навигация", "Входы/выходы", "Сеть"};
const QStringList kStateEn = {"System", "Navigation", "Inputs/outputs", "GSM network"};
const QStringList kCanRu = {"CAN числовые", "CAN приборы", "CAN охрана", "CAN спецтехника"};
const QStringList kCanEn = {"CAN numeric", "CAN dashboard", "CAN guard", "CAN special machinery"};
const QStringList kSettingsRu = {"Соединение", "Передача", "Трек",    "Энергосбережение",
                                 "Безопасность", "Геозоны", "Входы/выходы", "Сценарии"};
const QStringList kSettingsEn = {"Server connection", "Data transmission", "Track",          "Power saving",
                                 "Security",          "Geofencing",        "Inputs/outputs", "Scenaries"};

// Shown when two counts differ.
char *toString(const Census &c)
{
    return QTest::toString(QStringLiteral("widgets %1, objects %2, connections %3")
                               .arg(c.widgets)
                               .arg(c.objects)
                               .arg(c.connections));
}

} // namespace

class TestDevicePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void tabBars_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("stateTabs");
        QTest::addColumn<QStringList>("settingsTabs");

        const QStringList extRu = {"Блок расширения", "Радиометки"};
        const QStringList extEn = {"Input/output extension unit", "NRF beacons"};
        for (int code : {36, 50}) {
            QTest::addRow("%d ru", code) << code << false << 0 << kStateRu + kCanRu + extRu
                                         << kSettingsRu + QStringList{"CAN", "Радиометки"};
            QTest::addRow("%d en", code) << code << false << 1 << kStateEn + kCanEn + extEn
                                         << kSettingsEn + QStringList{"CAN", "NRF beacons"};
        }
        QTest::addRow("37 ru") << 37 << false << 0 << kStateRu + extRu << kSettingsRu + QStringList{"Радиометки"};
        QTest::addRow("37 en") << 37 << false << 1 << kStateEn + extEn << kSettingsEn + QStringList{"NRF beacons"};
        QTest::addRow("40 reported ru") << 40 << true << 0 << kStateRu << kSettingsRu;
        QTest::addRow("40 reported en") << 40 << true << 1 << kStateEn << kSettingsEn;
    }

    void tabBars()
    {
        QFETCH(int, code);
        QFETCH(bool, reported);
        QFETCH(int, language);
        QFETCH(QStringList, stateTabs);
        QFETCH(QStringList, settingsTabs);

        auto stateBar = [](MainWindow *w) { return child<QTabWidget>(w, "sysStateTabs"); };
        auto settingsBar = [](MainWindow *w) { return child<QTabWidget>(w, "sysSettingsTabs"); };

        // The type chosen (or reported) first, then the language; and the other way round.
        for (bool languageFirst : {false, true}) {
            TestWindow w = TestWindow::make();
            if (languageFirst)
                setLanguage(w.get(), language);
            if (reported)
                reportType(w.get(), code);
            else
                chooseType(w.get(), code);
            if (!languageFirst)
                setLanguage(w.get(), language);
            QCOMPARE(int(w->deviceTypeCode()), code);
            QCOMPARE(tabTitles(stateBar(w.get())), stateTabs);
            QCOMPARE(tabTitles(settingsBar(w.get())), settingsTabs);
            if (reported)
                QCOMPARE(child<QComboBox>(w.get(), "DevtypeCombo")->currentIndex(), -1); // 40 has no entry
        }
    }

    void rebuildsLeaveNothingBehind()
    {
        TestWindow w = TestWindow::make();
        const Census first = census(w.get());
        for (int round = 0; round < repeatRounds(10); ++round) {
            setLanguage(w.get(), 1);
            setLanguage(w.get(), 0);
            chooseType(w.get(), 37);
            chooseType(w.get(), 50);
            chooseType(w.get(), 36);
            QCOMPARE(census(w.get()), first);
        }
        // A reported type and a selected one, ten times over, come back to the same count too.
        for (int round = 0; round < repeatRounds(10); ++round) {
            reportType(w.get(), 40);
            chooseType(w.get(), 36);
        }
        QCOMPARE(census(w.get()), first);
        // Old pages are gone: one tab of each kind.
        QCOMPARE(tabTitles(child<QTabWidget>(w.get(), "sysStateTabs")).count(QStringLiteral("Радиометки")), 1);
        QCOMPARE(w->findChildren<QWidget *>(QStringLiteral("CanNumericTab")).size(), 1);
        QCOMPARE(w->findChildren<QWidget *>(QStringLiteral("TranslationPage")).size(), 1);
        QCOMPARE(w->findChildren<QObject *>(QStringLiteral("pageModelOwner")).size(), 1);
    }

    // The same with the window shown and the event loop running between the rebuilds, on the state
    // section and then on the scenarios page: the views lay out and paint their index widgets.
    void shownRebuildsLeaveNothingBehind()
    {
        TestWindow w = TestWindow::make();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        for (bool scenarios : {false, true}) {
            if (scenarios) {
                child<QAbstractButton>(w.get(), "SystemSettings")->click();
                auto *tabs = child<QTabWidget>(w.get(), "sysSettingsTabs");
                tabs->setCurrentWidget(child<QWidget>(w.get(), "SetScenariesView")->parentWidget());
            }
            QCoreApplication::processEvents();
            // Counted after a first round: a rebuild fills only the pages on screen, so the pages
            // shown before it are not filled again.
            Census first{};
            for (int round = 0; round < 3; ++round) {
                setLanguage(w.get(), 1);
                QCoreApplication::processEvents();
                chooseType(w.get(), 37);
                QCoreApplication::processEvents();
                reportType(w.get(), 36);
                QCoreApplication::processEvents();
                setLanguage(w.get(), 0);
                QCoreApplication::processEvents();
                if (round == 0)
                    first = census(w.get());
                else
                    QCOMPARE(census(w.get()), first);
            }
        }
    }

    void stateTabsSelectGroup_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("language");
        QTest::addColumn<QList<int>>("groups");
        const QList<int> full = {0, 1, 2, 3, 4, 5, 6, 7, 10, 12};
        QTest::addRow("36 ru") << 36 << 0 << full;
        QTest::addRow("36 en") << 36 << 1 << full;
        QTest::addRow("37 ru") << 37 << 0 << QList<int>{0, 1, 2, 3, 10, 12};
        QTest::addRow("37 en") << 37 << 1 << QList<int>{0, 1, 2, 3, 10, 12};
    }

    void stateTabsSelectGroup()
    {
        QFETCH(int, code);
        QFETCH(int, language);
        QFETCH(QList<int>, groups);
        TestWindow w = TestWindow::make();
        chooseType(w.get(), code);
        setLanguage(w.get(), language);
        auto *tabs = child<QTabWidget>(w.get(), "sysStateTabs");
        QCOMPARE(tabs->count(), groups.size());
        usb_handler *worker = w->worker();
        for (int step = 1; step <= tabs->count(); ++step) {
            const int i = step % tabs->count();
            worker->on_current_state_tab_changed(99);
            tabs->setCurrentIndex(i);
            QVERIFY2(worker->currentStateGroup() == groups[i], qPrintable(tabs->tabText(i)));
        }
    }

    void typeChangeKeepsPolledGroup()
    {
        TestWindow w = TestWindow::make();
        auto *tabs = child<QTabWidget>(w.get(), "sysStateTabs");
        tabs->setCurrentIndex(6); // "CAN охрана"
        QCOMPARE(w->worker()->currentStateGroup(), 6);
        chooseType(w.get(), 37); // the tab goes away
        QCOMPARE(w->worker()->currentStateGroup(), 6);
        QVERIFY(!tabTitles(tabs).contains(QStringLiteral("CAN охрана")));
        tabs->setCurrentIndex(1);
        QCOMPARE(w->worker()->currentStateGroup(), 1);
        // Back to a type with CAN: the CAN tabs come back at the end.
        chooseType(w.get(), 36);
        QCOMPARE(tabTitles(tabs).mid(4, 4), kCanRu);
    }

    // A language switch or a reported type rebuilds the pages: the same kind of state tab is shown
    // again when the new pages have one, and while connected the polled group and the radio-tag
    // polling follow the tab shown.
    void rebuildKeepsTheShownTab()
    {
        TestWindow w = TestWindow::make();
        auto *tabs = child<QTabWidget>(w.get(), "sysStateTabs");
        usb_handler *worker = w->worker();
        w->if_Device_connected();
        tabs->setCurrentIndex(tabs->indexOf(w->findChild<QWidget *>(QStringLiteral("CanGuardTab"))));
        QCOMPARE(worker->currentStateGroup(), 6);
        worker->on_current_state_tab_changed(99);
        setLanguage(w.get(), 1);
        QCOMPARE(Accelerators::plainText(tabs->tabText(tabs->currentIndex())), QStringLiteral("CAN guard"));
        QCOMPARE(worker->currentStateGroup(), 6);

        // The radio-tag tab: the widget of the new pages polls at once.
        tabs->setCurrentWidget(w->pages()->radioTagsPage());
        QCOMPARE(worker->currentStateGroup(), 12);
        setLanguage(w.get(), 0);
        QCOMPARE(tabs->currentWidget(), w->pages()->radioTagsPage());
        QCOMPARE(Accelerators::plainText(tabs->tabText(tabs->currentIndex())), QStringLiteral("Радиометки"));
        QCOMPARE(w->findChildren<NRFBeaconsStateWidget *>().size(), 1);
        QVERIFY(w->findChild<NRFBeaconsStateWidget *>()->canBeUpdated());
        QCOMPARE(worker->currentStateGroup(), 12);

        // A reported type without the tab: the tab shown instead is polled, and the radio-tag
        // widget of a type that has one polls only on its own tab.
        tabs->setCurrentIndex(tabs->indexOf(w->findChild<QWidget *>(QStringLiteral("CanSpecialTab"))));
        reportType(w.get(), 37);
        int group = -1;
        QVERIFY(w->pages()->stateGroupOf(tabs->currentWidget(), &group));
        QCOMPARE(worker->currentStateGroup(), group);
        // The radio-tag widget is made when its tab is first shown: until then none polls.
        QVERIFY(!w->findChild<NRFBeaconsStateWidget *>());
        QVERIFY(!w->pages()->radioTagsPolling());
        tabs->setCurrentWidget(w->pages()->radioTagsPage());
        QVERIFY(w->findChild<NRFBeaconsStateWidget *>()->canBeUpdated());
        tabs->setCurrentIndex(0);
        QVERIFY(!w->findChild<NRFBeaconsStateWidget *>()->canBeUpdated());
    }

    // Every state view has the one shared style, however often the pages are rebuilt; no style is
    // made per assembly.
    void rebuildsShareOneStyle()
    {
        TestWindow w = TestWindow::make();
        const int styles = qApp->findChildren<QStyle *>().size();
        for (int round = 0; round < repeatRounds(10); ++round) {
            setLanguage(w.get(), 1);
            setLanguage(w.get(), 0);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(qApp->findChildren<QStyle *>().size(), styles);
        w->pages()->buildAll(); // the views of tabs not shown yet
        const QList<QTreeView *> views = child<QTabWidget>(w.get(), "sysStateTabs")->findChildren<QTreeView *>();
        QCOMPARE(views.size(), 4 + 4 + 1);
        for (QTreeView *view : views)
            QVERIFY2(view->style() == PageContext::fusionStyle(), qPrintable(view->objectName()));
    }

    // An assembly fills only what is on screen. A page is filled when its tab or its section is first
    // shown; the transmission rows follow from the event loop; and once a setting is edited every page
    // is filled, so the tab of a page never shown says it holds the edit.
    void pagesAreFilledWhenFirstShown()
    {
        settings_image().replace(SettingsImage::Bytes{}); // the window starts with no edits
        TestWindow w = TestWindow::make();
        w->show(); // the transmission page builds its rows when it is shown on screen
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        chooseType(w.get(), 50);
        auto rows = [&w](const char *view) {
            const QAbstractItemModel *model = child<QTreeView>(w.get(), view)->model();
            return model ? model->rowCount() : 0;
        };
        QVERIFY(rows("StateSysView") > 0);
        QCOMPARE(rows("StateNavView"), 0);
        QCOMPARE(rows("SetConnectionView"), 0);
        QVERIFY(!w->pages()->radioTagsPolling());

        child<QTabWidget>(w.get(), "sysStateTabs")->setCurrentWidget(child<QWidget>(w.get(), "Navigation"));
        QVERIFY(rows("StateNavView") > 0);
        QCOMPARE(rows("SetConnectionView"), 0);
        auto *tabs = child<QTabWidget>(w.get(), "sysSettingsTabs");
        tabs->setCurrentWidget(child<QWidget>(w.get(), "Track")); // chosen while its section is hidden
        QCOMPARE(rows("SetTrackView"), 0);
        child<QAbstractButton>(w.get(), "SystemSettings")->click();
        QVERIFY(rows("SetTrackView") > 0);
        QCOMPARE(rows("SetConnectionView"), 0);
        tabs->setCurrentWidget(child<QWidget>(w.get(), "Connection"));
        QVERIFY(rows("SetConnectionView") > 0);

        // The transmission page: the first rows at once, the others a few at a time.
        auto *transmission = w->findChild<TranslationSettingsWidget *>();
        QVERIFY(transmission && !transmission->rowsBuilt());
        tabs->setCurrentWidget(child<QWidget>(w.get(), "tab"));
        QVERIFY(!transmission->rowsBuilt());
        const int first = transmission->findChildren<check_edit_widget *>().size();
        QVERIFY(first > 0);
        QTRY_VERIFY(transmission->rowsBuilt());
        QVERIFY(transmission->findChildren<check_edit_widget *>().size() > 4 * first);

        // An edit on the power-saving page, never shown: its tab is marked.
        QCOMPARE(rows("SetPowerView"), 0);
        const TNamedField f =
            find_setting_field(QStringLiteral("power.sleep_after_stop"), *find_device_profile(50));
        QVERIFY(f.isValid());
        QByteArray value = read_setting(resolve_setting(f.id, f.subid));
        value[f.row->byte] = char(value.at(f.row->byte) ^ 1);
        QVERIFY(write_setting(resolve_setting(f.id, f.subid), value));
        QWidget *power = child<QWidget>(w.get(), "PowerSaving");
        QTRY_VERIFY(tabs->tabText(tabs->indexOf(power)).endsWith(QStringLiteral(" \u270E")));
        QVERIFY(rows("SetPowerView") > 0);
        QVERIFY(EditMarks::holdsMarked(power));
    }

    void unknownReportedTypeKeepsProfile()
    {
        TestWindow w = TestWindow::make();
        chooseType(w.get(), 37);
        reportType(w.get(), 54);
        QCOMPARE(child<QComboBox>(w.get(), "DevtypeCombo")->currentText(), QStringLiteral("PATH-3G"));
        QVERIFY(current_device_profile() == *find_device_profile(37));
        const QStringList expected = kStateRu + QStringList{"Блок расширения", "Радиометки"};
        QCOMPARE(tabTitles(child<QTabWidget>(w.get(), "sysStateTabs")), expected);
    }
};

QTEST_MAIN(TestDevicePages)
#include "TestDevicePages.moc"
