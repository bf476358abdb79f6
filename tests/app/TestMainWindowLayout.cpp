// The main window's fixed widget tree: object names, classes, properties, and its texts in both
// languages, with the worker's status texts of the English translation.
#include "TestConfigFile.h"
#include "TestWindow.h"

#include "app/Accelerators.h"
#include "app/MainWindow.h"
#include "app/connection_window.h"
#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingMap.h"
#include "model/SettingsImage.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"
#include "worker/usb_handler.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTranslator>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

namespace {

// The text of an object of the table: a tab's title, or a button's text.
QString objectText(MainWindow *w, const QString &name)
{
    // The window's title belongs to no child object, so it is answered before the search. A button
    // has its own text, but a page's title is kept by the QTabWidget that holds it, so both tab
    // widgets are asked for the page's index; indexOf() gives -1 where the page is not theirs. A
    // name that is missing or has no text gives a marker in angle brackets, which makes the
    // comparison fail with the name in it.
    if (name == QLatin1String("windowTitle"))
        return w->windowTitle();
    QWidget *o = w->findChild<QWidget *>(name);
    if (!o)
        return QStringLiteral("<missing %1>").arg(name);
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        return Accelerators::plainText(b->text());
    for (QTabWidget *tabs : {child<QTabWidget>(w, "sysStateTabs"), child<QTabWidget>(w, "sysSettingsTabs")}) {
        const int i = tabs->indexOf(o);
        if (i >= 0)
            return Accelerators::plainText(tabs->tabText(i));
    }
    return QStringLiteral("<no text %1>").arg(name);
}

// Object name, Russian text, English text.
const QList<QStringList> &languageRows()
{
    // The table has two uses: readLanguageTexts() reads these objects, and languageTexts_data()
    // turns the same rows into test rows. The object name is the key of m_languageTexts, so a name
    // may stand here once; a second row with it would append twice per pass, giving 8 texts in
    // place of 4, and fail the size check.
    static const QList<QStringList> rows = {
        {"windowTitle", "Конфигуратор 1.21", "Configurator 1.21"},
        {"System", "Система", "System"},
        {"Navigation", "Навигация", "Navigation"},
        {"IO", "Входы/выходы", "Inputs/outputs"},
        {"Network", "Сеть", "GSM network"},
        {"PreviousSettings", "Предыдущие настройки", "Previous settings"},
        {"ShowChangedOnly", "Показать изменённые", "Show changed only"},
        {"SettingsFromFile", "Загрузить настройки из файла", "Download settings from file"},
        {"SettingsToFile", "Сохранить настройки в файл", "Save settings to file"},
        {"Connection", "Соединение", "Server connection"},
        {"tab", "Передача", "Data transmission"},
        {"Track", "Трек", "Track"},
        {"PowerSaving", "Энергосбережение", "Power saving"},
        {"Security", "Безопасность", "Security"},
        {"Geozones", "Геозоны", "Geofencing"},
        {"Sensors", "Входы/выходы", "Inputs/outputs"},
        {"Scenaries", "Сценарии", "Scenaries"},
        {"GetLOG", "Считать LOG", "Read LOG"},
        {"SaveLOG", "Сохранить в файл", "Save to file"},
        {"ClearLOGOutput", "Очистить окно", "Clear window"},
        {"StartTestButton", "Запустить тесты", "Run tests"},
        {"PrinterSettingsBtn", "Настройки принтера", "Printer settings"},
        {"LabelButton", "Этикетка", "Label"},
        {"SystemState", "Состояние", "State"},
        {"SystemSettings", "Настройки", "Settings"},
        {"SystemDiag", "Диагностика", "Diagnostics"},
        {"UpdateFirmware", "Обновление", "FW update"},
        {"DownloadSettings", "Загрузить", "Get settings"},
        {"UploadSettings", "Сохранить", "Save settings"},
        {"ConnectToDevice", "Соединиться", "Connect"},
    };
    return rows;
}

// The moments at which languageTexts reads the window's texts.
enum class LanguagePass { Russian, English, EnglishSettled, RussianAgain, Count };

} // namespace

// Tests that just look share the window m_shared; tests that connect or click make their own.
// readLanguageTexts() does switch the language of m_shared and therefore leaves it Russian again.
// Qt Test runs the slots in their order of declaration, so in a full run widgetTree and
// widgetProperties see the shared window before that.
class TestMainWindowLayout : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestConfigFile> m_config;
    TestWindow m_shared;
    // Loaded but not installed in the application. workerTexts asks it directly and depends on
    // that: its last check expects the application itself to give the Russian source text.
    QTranslator m_english;
    // Per object name, its text at each LanguagePass.
    QHash<QString, QStringList> m_languageTexts;

    // Adds four texts per row to m_languageTexts, in the order of LanguagePass, since
    // languageTexts uses the enum values as list positions. A new record() needs a new enum value
    // at the same place before Count, and the reverse.
    void readLanguageTexts()
    {
        MainWindow *w = m_shared.get();
        const auto record = [&] {
            for (const QStringList &r : languageRows())
                m_languageTexts[r[0]].append(objectText(w, r[0]));
        };
        setLanguage(w, 0);
        record();
        setLanguage(w, 1);
        // A failed QCOMPARE returns from this helper and not from the test that called it. The
        // lists are then too short, with 1 text if it fails here, and the size check in
        // languageTexts reports it.
        QCOMPARE(int(w->language()), 1);
        record();
        // English is recorded before and after this call. Installing a translator makes Qt post
        // LanguageChange events to the windows, and these are handled here; the record before it
        // sees the window as the switch itself left it.
        QCoreApplication::processEvents();
        record();
        setLanguage(w, 0);
        QCoreApplication::processEvents();
        QCOMPARE(int(w->language()), 0);
        record();
    }

private slots:
    void initTestCase()
    {
        m_config = std::make_unique<TestConfigFile>("[device]\ndefault_pin=1234\n");
        m_shared = TestWindow::make();
        // The translation the window loads for English.
        QVERIFY(m_english.load(QStringLiteral(":/QtLanguage_en.qm")));
        // An empty translator gives an empty text for a lookup, which workerTexts reads as
        // untranslated; checking here names the cause once.
        QVERIFY(!m_english.isEmpty());
    }

    void cleanupTestCase()
    {
        m_shared.window.reset();
        m_config.reset();
    }

    void widgetTree_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("container");
        // The third column is a widget somewhere above the object and not necessarily its parent:
        // a QTabWidget, for instance, keeps its pages in an inner stack that lies between. The
        // class is compared as an exact name, so a subclass with its own Q_OBJECT would not match.
        const QList<QStringList> rows = {
            {"centralWidget", "QWidget", "MainWindow"},
            {"gridLayout", "QGridLayout", "centralWidget"},
            {"verticalLayout", "QVBoxLayout", "centralWidget"},
            {"ZarvoLogo", "QLabel", "centralWidget"},
            {"PellarLogol", "QLabel", "centralWidget"},
            {"SystemState", "QCommandLinkButton", "centralWidget"},
            {"SystemSettings", "QCommandLinkButton", "centralWidget"},
            {"SystemDiag", "QCommandLinkButton", "centralWidget"},
            {"buttonGroup", "QButtonGroup", "MainWindow"},
            {"HollinLogo", "QLabel", "centralWidget"},
            {"UpdateFirmware", "QCommandLinkButton", "centralWidget"},
            {"DownloadSettings", "QCommandLinkButton", "centralWidget"},
            {"UploadSettings", "QCommandLinkButton", "centralWidget"},
            {"ConnectToDevice", "QCommandLinkButton", "centralWidget"},
            {"DevtypeCombo", "QComboBox", "centralWidget"},
            {"LanguageCombo", "QComboBox", "centralWidget"},
            {"horizontalLayout", "QHBoxLayout", "centralWidget"},
            {"stackedWidget", "QStackedWidget", "centralWidget"},
            {"sysStatePage", "QWidget", "stackedWidget"},
            {"gridLayout_2", "QGridLayout", "sysStatePage"},
            {"sysStateTabs", "QTabWidget", "sysStatePage"},
            {"System", "QWidget", "sysStateTabs"},
            {"StateSysView", "QTreeView", "System"},
            {"Navigation", "QWidget", "sysStateTabs"},
            {"StateNavView", "QTreeView", "Navigation"},
            {"IO", "QWidget", "sysStateTabs"},
            {"StateIOView", "QTreeView", "IO"},
            {"Network", "QWidget", "sysStateTabs"},
            {"StateNetView", "QTreeView", "Network"},
            {"sysSettingsPage", "QWidget", "stackedWidget"},
            {"gridLayout_3", "QGridLayout", "sysSettingsPage"},
            {"sysSettingsTabs", "QTabWidget", "sysSettingsPage"},
            {"Connection", "QWidget", "sysSettingsTabs"},
            {"SetConnectionView", "QTreeView", "Connection"},
            {"tab", "QWidget", "sysSettingsTabs"},
            {"TranslationScrollArea", "QScrollArea", "tab"},
            {"scrollAreaWidgetContents", "QWidget", "TranslationScrollArea"},
            {"Track", "QWidget", "sysSettingsTabs"},
            {"SetTrackView", "QTreeView", "Track"},
            {"PowerSaving", "QWidget", "sysSettingsTabs"},
            {"SetPowerView", "QTreeView", "PowerSaving"},
            {"Security", "QWidget", "sysSettingsTabs"},
            {"SetSecurityView", "QTreeView", "Security"},
            {"Geozones", "QWidget", "sysSettingsTabs"},
            {"SetGeozoneView", "QTreeView", "Geozones"},
            {"Sensors", "QWidget", "sysSettingsTabs"},
            {"SetSensorsView", "QTreeView", "Sensors"},
            {"Scenaries", "QWidget", "sysSettingsTabs"},
            {"SetScenariesView", "QTreeView", "Scenaries"},
            {"horizontalLayout_3", "QHBoxLayout", "sysSettingsPage"},
            {"horizontalLayout_origin", "QHBoxLayout", "sysSettingsPage"},
            {"PreviousSettings", "QPushButton", "sysSettingsPage"},
            {"SettingsOrigin", "QLabel", "sysSettingsPage"},
            {"ShowChangedOnly", "QCheckBox", "sysSettingsPage"},
            {"SettingsSearchField", "QLineEdit", "sysSettingsPage"},
            {"SettingsSearchResults", "QTreeWidget", "sysSettingsPage"},
            {"CompareSettings", "QPushButton", "sysSettingsPage"},
            {"SettingsFromFile", "QPushButton", "sysSettingsPage"},
            {"SettingsToFile", "QPushButton", "sysSettingsPage"},
            {"sysDiagPage", "QWidget", "stackedWidget"},
            {"horizontalLayout_2", "QHBoxLayout", "sysDiagPage"},
            {"LOGOutput", "QPlainTextEdit", "sysDiagPage"},
            {"groupBox", "QGroupBox", "sysDiagPage"},
            {"verticalLayout_3", "QVBoxLayout", "groupBox"},
            {"GetLOG", "QPushButton", "groupBox"},
            {"SaveLOG", "QPushButton", "groupBox"},
            {"ClearLOGOutput", "QPushButton", "groupBox"},
            {"StartTestButton", "QPushButton", "groupBox"},
            {"PrinterSettingsBtn", "QPushButton", "groupBox"},
            {"LabelButton", "QPushButton", "groupBox"},
            {"menuBar", "QMenuBar", "MainWindow"},
            {"statusBar", "QStatusBar", "MainWindow"},
        };
        for (const QStringList &r : rows)
            QTest::addRow("%s", qPrintable(r[0])) << r[0] << r[1] << r[2];
    }

    void widgetTree()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, container);
        MainWindow *w = m_shared.get();
        QCOMPARE(w->objectName(), QStringLiteral("MainWindow"));
        // The connection window has a widget tree of its own, with some of the same layout names.
        QList<QObject *> found;
        // Climbs the parents of each object with this name. The climb ends either at the
        // connection window, and the object is left out, or at null above the top, and it counts.
        // findChildren() is needed in place of findChild(), which would return one match and hide
        // a second.
        for (QObject *o : w->findChildren<QObject *>(name)) {
            QObject *p = o;
            while (p && p != w->connectionWindow())
                p = p->parent();
            if (!p)
                found.append(o);
        }
        // Exactly one is asked for: 0 means that the object is missing, 2 that an old copy was
        // left behind or a name was used twice. The check also makes first() below valid.
        QCOMPARE(found.size(), 1);
        QObject *o = found.first();
        QCOMPARE(QString::fromLatin1(o->metaObject()->className()), className);
        QWidget *box = container == QLatin1String("MainWindow") ? w : w->findChild<QWidget *>(container);
        QVERIFY(box);
        // A layout belongs to the widget it lays out (nested layouts hang below their outer layout).
        QObject *holder = o;
        // For a widget the loop ends at once with the object itself. A layout or the button group
        // is no widget, so it climbs to the nearest one above, through outer layouts if there are
        // some.
        while (holder && !holder->isWidgetType())
            holder = holder->parent();
        QVERIFY(holder);
        auto *widget = static_cast<QWidget *>(holder);
        // The equality is for layouts, whose holder may be the container itself, as isAncestorOf()
        // is false for a widget and itself. A widget row such as StateSysView meets the second
        // half, being below System.
        QVERIFY(widget == box || box->isAncestorOf(widget));
    }

    void widgetProperties()
    {
        MainWindow *w = m_shared.get();
        // Designed at 1102x645, and no larger than the screen (the test platform's is smaller).
        QVERIFY(w->width() <= 1102 && w->height() <= 645);
        const QPalette p = w->palette();
        QCOMPARE(p.color(QPalette::Active, QPalette::Window), QColor(Qt::white));
        QCOMPARE(p.color(QPalette::Active, QPalette::Base), QColor(Qt::white));
        QCOMPARE(p.color(QPalette::Active, QPalette::Dark), QColor(127, 127, 127));
        QCOMPARE(p.color(QPalette::Active, QPalette::Mid), QColor(170, 170, 170));
        QCOMPARE(p.color(QPalette::Active, QPalette::ToolTipBase), QColor(255, 255, 220));
        QCOMPARE(p.color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
        // The Disabled colours are checked apart, because QPalette keeps a set per group: 127,
        // 127, 127 in place of the Active black is what shows a disabled control as such.
        QCOMPARE(p.color(QPalette::Disabled, QPalette::WindowText), QColor(127, 127, 127));
        QCOMPARE(p.color(QPalette::Disabled, QPalette::ButtonText), QColor(127, 127, 127));

        auto *grid = child<QGridLayout>(w, "gridLayout");
        // QGridLayout::spacing() returns -1 when the horizontal and vertical spacing differ, so 6
        // covers both directions.
        QCOMPARE(grid->spacing(), 6);
        QCOMPARE(grid->contentsMargins().left(), 9);
        QCOMPARE(grid->contentsMargins().top(), 2);
        QCOMPARE(grid->contentsMargins().bottom(), 0);
        // Stretch factors share out the width between the columns: 90 against 1 gives nearly all
        // the room beyond the minimum needs to column 1, while column 0 stays narrow.
        QCOMPARE(grid->columnStretch(0), 1);
        QCOMPARE(grid->columnStretch(1), 90);
        auto *left = child<QVBoxLayout>(w, "verticalLayout");
        QCOMPARE(left->spacing(), 1);
        QCOMPARE(left->contentsMargins().top(), 2);
        QCOMPARE(left->sizeConstraint(), QLayout::SetFixedSize);
        QCOMPARE(child<QLayout>(w, "horizontalLayout")->spacing(), 1);
        QCOMPARE(child<QLayout>(w, "verticalLayout_3")->spacing(), 5);
        for (const char *name : {"gridLayout_2", "gridLayout_3", "horizontalLayout_2"})
            QCOMPARE(child<QLayout>(w, name)->contentsMargins(), QMargins(2, 2, 2, 2));

        QCOMPARE(child<QLabel>(w, "ZarvoLogo")->maximumSize(), QSize(115, 40));
        QCOMPARE(child<QLabel>(w, "PellarLogol")->maximumSize(), QSize(115, 50));
        QCOMPARE(child<QLabel>(w, "HollinLogo")->maximumSize(), QSize(115, 180));
        QVERIFY(child<QLabel>(w, "ZarvoLogo")->hasScaledContents());
        QCOMPARE(child<QLabel>(w, "ZarvoLogo")->alignment(), Qt::AlignTop | Qt::AlignHCenter);

        // Exclusive means that checking one button unchecks the others of the group. This works
        // for checkable buttons alone, hence the isCheckable() check in the loop.
        auto *group = child<QButtonGroup>(w, "buttonGroup");
        QVERIFY(group->exclusive());
        for (const char *name : {"SystemState", "SystemSettings", "SystemDiag"}) {
            auto *b = child<QCommandLinkButton>(w, name);
            QVERIFY2(b->isCheckable(), name);
            QCOMPARE(b->group(), group);
            QCOMPARE(b->font().family(), QStringLiteral("Segoe UI"));
            QCOMPARE(b->font().pointSize(), 10);
            QVERIFY(!b->icon().isNull());
        }
        QVERIFY(child<QCommandLinkButton>(w, "SystemState")->isChecked());
        // These three start an action and have no lasting state, so they must not stay pressed and
        // are not checkable.
        for (const char *name : {"UpdateFirmware", "DownloadSettings", "UploadSettings"}) {
            auto *b = child<QCommandLinkButton>(w, name);
            QVERIFY2(!b->isCheckable(), name);
            QCOMPARE(b->font().pointSize(), 10);
            QVERIFY(!b->icon().isNull());
        }
        auto *connect = child<QCommandLinkButton>(w, "ConnectToDevice");
        QVERIFY(connect->font().kerning());
        // The button has a red palette of its own. Without it the window's colours would be
        // inherited: Mid is 113, 0, 0 here and 170, 170, 170 there.
        QCOMPARE(connect->palette().color(QPalette::Active, QPalette::Button), QColor(170, 0, 0));
        QCOMPARE(connect->palette().color(QPalette::Active, QPalette::Light), QColor(255, 0, 0));
        QCOMPARE(connect->palette().color(QPalette::Active, QPalette::Mid), QColor(113, 0, 0));
        QCOMPARE(connect->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(85, 0, 0));

        // The list has four views named State and seven named Set; the prefix decides the expected
        // selection mode in the loop. The settings page called tab has no view here, because it
        // holds TranslationScrollArea.
        for (const char *name : {"StateSysView", "StateNavView", "StateIOView", "StateNetView", "SetConnectionView",
                                 "SetTrackView", "SetPowerView", "SetSecurityView", "SetGeozoneView", "SetSensorsView",
                                 "SetScenariesView"}) {
            auto *v = child<QTreeView>(w, name);
            QCOMPARE(v->frameShape(), QFrame::NoFrame);
            // Without edit triggers no click or key press opens an editor in the view; editing has
            // to be started by code.
            QCOMPARE(v->editTriggers(), QAbstractItemView::NoEditTriggers);
            // The rows of a state view are selected to be copied.
            const bool state = QByteArray(name).startsWith("State");
            QCOMPARE(v->selectionMode(), state ? QAbstractItemView::ExtendedSelection : QAbstractItemView::NoSelection);
            // With stretchLastSection on, the header would widen the last column to fill the view
            // and override its set width.
            QVERIFY(!v->header()->stretchLastSection());
        }
        for (const char *name : {"StateSysView", "StateNavView", "StateIOView", "StateNetView"}) {
            auto *v = child<QTreeView>(w, name);
            QCOMPARE(v->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
            QVERIFY(v->rootIsDecorated() && v->itemsExpandable() && v->isAnimated());
            QVERIFY(!v->showDropIndicator());
            QVERIFY(!v->alternatingRowColors());
            QCOMPARE(v->focusPolicy(), Qt::WheelFocus);
            QCOMPARE(v->header()->defaultSectionSize(), 80);
            QCOMPARE(v->header()->minimumSectionSize(), 20);
        }
        for (const char *name : {"SetTrackView", "SetPowerView"}) {
            QCOMPARE(child<QTreeView>(w, name)->selectionBehavior(), QAbstractItemView::SelectRows);
            QCOMPARE(child<QTreeView>(w, name)->header()->defaultSectionSize(), 100);
        }
        QVERIFY(child<QTreeView>(w, "SetScenariesView")->alternatingRowColors());
        QCOMPARE(child<QTreeView>(w, "SetScenariesView")->header()->minimumSectionSize(), 40);
        QCOMPARE(child<QTreeView>(w, "SetConnectionView")->minimumHeight(), 15);
        QCOMPARE(child<QTabWidget>(w, "sysSettingsTabs")->focusPolicy(), Qt::TabFocus);
        // Tab order: past the state tabs and their contents comes the settings tab widget.
        QWidget *stateTabWidget = child<QTabWidget>(w, "sysStateTabs");
        QWidget *next = stateTabWidget->nextInFocusChain();
        // The focus chain is a ring, so the comparison with stateTabWidget ends the loop after one
        // full turn if nothing outside is found. Pages and views of the tab widget are its
        // descendants and are passed over, which leaves the first widget outside it.
        while (next != stateTabWidget && stateTabWidget->isAncestorOf(next))
            next = next->nextInFocusChain();
        QCOMPARE(next, child<QWidget>(w, "sysSettingsTabs"));
        auto *scroll = child<QScrollArea>(w, "TranslationScrollArea");
        QVERIFY(scroll->widgetResizable());
        QCOMPARE(scroll->frameShape(), QFrame::NoFrame);
        QCOMPARE(scroll->widget(), child<QWidget>(w, "scrollAreaWidgetContents"));
        QCOMPARE(child<QPlainTextEdit>(w, "LOGOutput")->lineWidth(), 2);

        auto *language = child<QComboBox>(w, "LanguageCombo");
        QCOMPARE(language->count(), 2);
        QCOMPARE(language->itemText(0), QStringLiteral("Russian"));
        // The data holds the language number that language() returns, 0 for Russian and 1 for
        // English. Code should go by this number, not by the entry's text.
        QCOMPARE(language->itemData(0).toInt(), 0);
        QCOMPARE(language->itemText(1), QStringLiteral("English"));
        QCOMPARE(language->itemData(1).toInt(), 1);
        auto *devtype = child<QComboBox>(w, "DevtypeCombo");
        // The selector has to follow device_type_list entry by entry, so a type added to the table
        // is expected here without a change to the test. The count is compared first, as otherwise
        // entries beyond the table would go unnoticed.
        QCOMPARE(devtype->count(), device_type_count);
        for (int i = 0; i < device_type_count; ++i) {
            QCOMPARE(devtype->itemText(i), QString::fromUtf8(device_type_list[i].text));
            QCOMPARE(devtype->itemData(i).toInt(), int(device_type_list[i].code));
        }

        // The fixed tab titles, in order.
        const QStringList stateTabs = {"System", "Navigation", "IO", "Network"};
        // The position matters as well as the name: a new window opens on settings tab 5, which is
        // Geozones in this list when counted from 0.
        const QStringList settingsTabs = {"Connection", "tab", "Track", "PowerSaving", "Security", "Geozones", "Sensors",
                                          "Scenaries"};
        for (int i = 0; i < stateTabs.size(); ++i)
            QCOMPARE(child<QTabWidget>(w, "sysStateTabs")->widget(i)->objectName(), stateTabs[i]);
        for (int i = 0; i < settingsTabs.size(); ++i)
            QCOMPARE(child<QTabWidget>(w, "sysSettingsTabs")->widget(i)->objectName(), settingsTabs[i]);
    }

    void clearLogButton()
    {
        TestWindow w = TestWindow::make();
        auto *log = child<QPlainTextEdit>(w.get(), "LOGOutput");
        log->setPlainText(QStringLiteral("line"));
        child<QPushButton>(w.get(), "ClearLOGOutput")->click();
        QVERIFY(log->toPlainText().isEmpty());
    }

    void languageTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        for (const QStringList &r : languageRows())
            QTest::addRow("%s", qPrintable(r[0])) << r[0] << r[1] << r[2];
    }

    // The texts of every row are read in one pass over the language switches (each switch rebuilds
    // the window's pages), then each row compares its own.
    void languageTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        // The first row to run reads the texts for the others too, so a single row started from
        // the command line works as well. The lists are kept for the whole run, and later rows
        // switch no language.
        if (m_languageTexts.isEmpty())
            readLanguageTexts();
        const QStringList texts = m_languageTexts.value(name);
        QCOMPARE(texts.size(), int(LanguagePass::Count));
        QCOMPARE(texts[int(LanguagePass::Russian)], russian);
        QCOMPARE(texts[int(LanguagePass::English)], english);
        // The posted language-change event re-translates again; the texts stay.
        QCOMPARE(texts[int(LanguagePass::EnglishSettled)], english);
        // Switching back must restore the first texts; a page that took its already English text
        // as the source would stay English.
        QCOMPARE(texts[int(LanguagePass::RussianAgain)], russian);
    }

    void languageKeepsConnectedStateAndSelectors()
    {
        TestWindow w = TestWindow::make();
        w->if_Device_connected();
        // The button's text depends on the connection as well as on the language, so the switch
        // comes while connected: going back to the button's first text and translating that would
        // show Connect here.
        setLanguage(w.get(), 1);
        QCOMPARE(Accelerators::plainText(child<QCommandLinkButton>(w.get(), "ConnectToDevice")->text()), QStringLiteral("Disconnect"));
        // The selectors keep their entries, untranslated.
        QCOMPARE(child<QComboBox>(w.get(), "LanguageCombo")->itemText(0), QStringLiteral("Russian"));
        QCOMPARE(child<QComboBox>(w.get(), "LanguageCombo")->currentIndex(), 1);
        QCOMPARE(child<QComboBox>(w.get(), "DevtypeCombo")->currentText(), QStringLiteral("ZARVO RX-40"));
        // The English logo.
        const QImage logo = child<QLabel>(w.get(), "ZarvoLogo")->pixmap(Qt::ReturnByValue).toImage();
        // QImage takes images of different pixel formats as unequal, so the resource is converted
        // to the format of the label's image before the two are compared.
        QCOMPARE(logo, QImage(QStringLiteral(":/icons/Zarvo_logo_en.png")).convertToFormat(logo.format()));
        QCOMPARE(w->connectionWindow()->windowTitle(), QStringLiteral("Connection details"));
        w->if_Device_disconnected(false);
        QCOMPARE(Accelerators::plainText(child<QCommandLinkButton>(w.get(), "ConnectToDevice")->text()), QStringLiteral("Connect"));
        QCOMPARE(statusText(w.get()), QStringLiteral("Device disconnected"));
        setLanguage(w.get(), 0);
        QCOMPARE(w->connectionWindow()->windowTitle(), QStringLiteral("Выбор соединения"));
    }

    // A language switch shows the status bar's text and the title in the new language, and keeps the
    // name of the relay tracker connected.
    void languageSwitchKeepsStatusAndTrackerName()
    {
        TestWindow w = TestWindow::make();
        QCOMPARE(statusText(w.get()), QStringLiteral("Соединение не установлено"));
        setLanguage(w.get(), 1);
        QCOMPARE(statusText(w.get()), QStringLiteral("No connection"));
        setLanguage(w.get(), 0);

        // A text of the worker's own comes back translated; one it put together stays as it came.
        emit w->worker()->status_source(QStringLiteral("Ошибка авторизации"));
        emit w->worker()->status_message(QStringLiteral("Ошибка авторизации"));
        // QTRY_COMPARE runs the event loop until the text arrives or the time is up, so the test
        // does not depend on whether the worker's signal is delivered at once or queued.
        QTRY_COMPARE(statusText(w.get()), QStringLiteral("Ошибка авторизации"));
        setLanguage(w.get(), 1);
        QCOMPARE(statusText(w.get()), QStringLiteral("Authorization error"));
        setLanguage(w.get(), 0);
        QCOMPARE(statusText(w.get()), QStringLiteral("Ошибка авторизации"));
        // progress_message comes without a status_source. The new text must also make the window
        // forget the earlier source, or the switch would bring back Authorization error.
        emit w->worker()->progress_message(QStringLiteral("Чтение параметра IMEI"));
        QTRY_COMPARE(statusText(w.get()), QStringLiteral("Чтение параметра IMEI"));
        setLanguage(w.get(), 1);
        QCOMPARE(statusText(w.get()), QStringLiteral("Чтение параметра IMEI"));

        // The relay tracker's name stays in the title.
        setLanguage(w.get(), 0);
        w.prompts->chooseDevice = [](const QStringList &) { return 0; };
        TDeviceToConfigInfo entry = TDeviceToConfigInfo::fromTexts(QStringLiteral("867530900000077"),
                                                                   QStringLiteral("RX-40"));
        w->if_Devlist_received({entry});
        // The list has to come before the connection: the chosen entry gives the name, and the
        // title shows it once connected. TestMainWindow has the other case, a connection with no
        // name and an unchanged title.
        w->if_Device_connected();
        const QString name = entry.displayText();
        QCOMPARE(w->windowTitle(), QStringLiteral("Конфигуратор 1.21 - ") + name);
        setLanguage(w.get(), 1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Configurator 1.21 - ") + name);
        w->if_Device_disconnected(false);
        QCOMPARE(w->windowTitle(), QStringLiteral("Configurator 1.21"));
        QCOMPARE(statusText(w.get()), QStringLiteral("Device disconnected"));
    }

    // Qt's own dialogs speak the window's language: its Russian texts are there while the window
    // is Russian, and only then.
    void qtDialogsFollowTheLanguage()
    {
        TestWindow w = TestWindow::make();
        // These are lambdas so that the lookup is made afresh after each switch; a stored text
        // would keep the language of its first reading.
        const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        const auto open = [] { return QCoreApplication::translate("QFileDialog", "&Open"); };
        QCOMPARE(cancel(), QStringLiteral("Отмена"));
        // Differing from the English text is enough to show that a translation is installed.
        // Cancel and Open stand in different contexts, QPlatformTheme and QFileDialog, so more
        // than one part of Qt's texts is covered.
        QVERIFY(open() != QStringLiteral("&Open"));
        setLanguage(w.get(), 1);
        QCOMPARE(cancel(), QStringLiteral("Cancel"));
        QCOMPARE(open(), QStringLiteral("&Open"));
        setLanguage(w.get(), 0);
        QCOMPARE(cancel(), QStringLiteral("Отмена"));
    }

    // The window fits a small screen with its frame, and its contents still fit in it.
    void windowFitsASmallScreen()
    {
        TestWindow w = TestWindow::make();
        // With the allowances of 16 and 40 used below, the window itself may take up 1008 by 660
        // of these 1024 by 700.
        const QRect screen(0, 0, 1024, 700);
        // Every device type's pages fit too, in both languages.
        auto *types = child<QComboBox>(w.get(), "DevtypeCombo");
        // English comes first, so the loop ends in the language the window started with. The last
        // device type stays selected, and fitToScreen() is tried with its pages.
        for (int language : {1, 0}) {
            setLanguage(w.get(), language);
            for (int i = 0; i < types->count(); ++i) {
                types->setCurrentIndex(i);
                // The smallest width the layout accepts is checked per type, since fitting to the
                // screen cannot help where the contents need more than 1008 pixels. The item's
                // text names the type that fails.
                QVERIFY2(w->minimumSizeHint().width() + 16 <= screen.width(), qPrintable(types->itemText(i)));
            }
        }
        w->fitToScreen(screen);
        QVERIFY2(w->width() + 16 <= screen.width() && w->height() + 40 <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));
        // The other side of the limit: the window may not be made smaller than its contents need
        // just to fit the screen.
        QVERIFY(w->width() >= w->minimumSizeHint().width());
        QVERIFY(w->height() >= w->minimumSizeHint().height());
        QVERIFY(screen.contains(QRect(w->pos(), w->size())));
    }

    void workerTexts_data()
    {
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        // The Russian text is the lookup key and has to match the worker's source to the
        // character. This includes the space at the end of pieces like the one for reading a
        // parameter, which a name follows, as in the IMEI text used above.
        const QList<QStringList> rows = {
            {"Устройство отключено", "Device disconnected"},
            {"Устройство подключено", "Device connected"},
            {"Загрузка настроек", "Downloading settings"},
            {"Передача настроек", "Uploading settings"},
            {"Прошивка успешно загружена - устройство отключено", "Firmware transferred, device disconnected"},
            {"Передача прошивки отменена", "Fermware uploading cancelled"},
            {"Ошибка загрузки прошивки", "Firmware uploading error"},
            {"LOG файл успешно загружен", "LOG file downloaded"},
            {"Ошибка загрузки LOG-файла", "LOG file downloading error"},
            {"Загрузка LOG-файла отменена", "LOG file downloading cancelled"},
            {"Отправлена команда на перезагрузку устройства - устройство отключено",
             "Reset command sent, device disconnected"},
            {"Отправлена команда на очистку черного ящика - устройство отключено",
             "Black box clean command sent, device disconnected"},
            {"Отправлена команда на сброс к заводским настройкам - устройство отключено",
             "Factory reset command sent, device disconnected"},
            {"Ошибка получения информации о CAN процессоре", "CAN-mcu info downloading error"},
            {"Поиск устройства", "Searhing device"},
            {"Устройство найдено, авторизация", "Device found, authorization"},
            {"Ошибка авторизации", "Authorization error"},
            {"Ошибка подключения", "Connection error"},
            {"Устройство не найдено", "Device not found"},
            {"Устройство занято другим конфигуратором", "Device is busy by another configurator"},
            {"Устройство не отвечает", "No answer from device"},
            {"Введен неверный пин-код", "Incorrect PIN"},
            {"Невозможно соединиться с сервером", "Can't connect to server"},
            {"Чтение параметра ", "Reading parameter "},
            {"Передача параметра ", "Upload parameter "},
            {"Отправка команды", "Sending command"},
            {"Отправлена команда \"Сделать фото\"", "Make photo command sent"},
            {"Ошибка выполнения команды \"Сделать фото\"", "Make photo command error"},
            {"Отправлена команда \"Моргнуть габаритами\"", "Blinker flash command sent"},
            {"Ошибка выполнения команды \"Моргнуть габаритами\"", "Blinker flash command error"},
            {"Отправлена команда \"Закрыть двери\"", "Close doors command sent"},
            {"Ошибка выполнения команды \"Закрыть двери\"", "Close door command error"},
            {"Отправлена команда \"Открыть двери\"", "Open doors command sent"},
            {"Ошибка выполнения команды \"Открыть двери\"", "Open doors command error"},
            {"Отправлена команда \"Открыть дверь водителя\"", "Open drivers door command sent"},
            {"Ошибка выполнения команды \"Открыть дверь водителя\"", "Open drivers door command error"},
            // Commands whose action has no English name keep their Russian texts.
            {"Отправлена команда \"Клаксон\"", "Отправлена команда \"Клаксон\""},
            {"Ошибка выполнения команды \"Клаксон\"", "Ошибка выполнения команды \"Клаксон\""},
            {"Отправлена команда \"Закрытие окон 29 секунд\"", "Отправлена команда \"Закрытие окон 29 секунд\""},
            {"Передача фрагмента ", "Uploading chunk "},
            {" из ", " from "},
            {"Настройки переданы", "Settings uploaded"},
            {"Передача настроек отменена", "Settings uploading cancelled"},
            {"Ошибка передачи настроек", "Settings uploading error"},
            {"Файл не найден", "File not found"},
            {"Ошибка открытия файла", "File opening error"},
            {"ПО CAN-процессора передано на устройство", "CAN mcu firmware uploaded to device"},
            {"Передача ПО отменена", "Firmware uploading cancelled"},
            {"Ошибка передачи ПО на устройство", "Firmware uploading error"},
            {"Загрузка LOG-файла", "Downloading LOG"},
            {"Ошибка загрузк настроек", "Settings downloading error"},
            {"Загрузка настроек отменена", "Settings downloading cancelled"},
            {"Настройки загружены", "Settings downloaded"},
        };
        // Rows whose two texts are equal get the prefix "stays:", which marks them as texts
        // expected to come through without a translation.
        for (const QStringList &r : rows)
            QTest::addRow("%s", qPrintable(r[1] == r[0] ? QStringLiteral("stays: ") + r[0] : r[1])) << r[0] << r[1];
    }

    // The worker's status texts, looked up in the compiled English translation that the window loads
    // (the window's switch to it is checked above, with its own status text).
    void workerTexts()
    {
        QFETCH(QString, russian);
        QFETCH(QString, english);
        // QTranslator takes the key as a char pointer in UTF-8. The array has a name because the
        // pointer from constData() is used in two lookups and must stay valid.
        const QByteArray source = russian.toUtf8();
        // As QCoreApplication::translate: an untranslated text stays the source text.
        const QString translated = m_english.translate("usb_handler", source.constData());
        QCOMPARE(translated.isEmpty() ? russian : translated, english);
        // Nothing else stands between the worker and the translation: without it the text is the source.
        QCOMPARE(QCoreApplication::translate("usb_handler", source.constData()), russian);
    }

};

QTEST_MAIN(TestMainWindowLayout)
#include "TestMainWindowLayout.moc"
