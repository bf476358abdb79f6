// The scenarios page: its rows, a guarded image that survives builds, reloads, type and language
// changes and dismissed action dialogs byte for byte, the languages of its texts, and the life of an
// action dialog whose page is rebuilt while it runs.
#include "ScenarioTestKit.h"
#include "tests/common/BareWindow.h"
#include "tests/common/PageAssembly.h"
#include "tests/settings/GuardedImage.h"
#include "tests/settings/SettingsTestKit.h"

#include "model/DeviceProfileStore.h"
#include "scenarios/ScenarioPages.h"
#include "scenarios/action_dialog.h"
#include "scenarios/scenario_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace ScenarioTestKit;

namespace
{

// The scenario widgets of a view, by index.
QList<scenario_widget *> scenariosOf(const QWidget *view)
{
    QList<scenario_widget *> scenarios = view->findChildren<scenario_widget *>();
    std::sort(scenarios.begin(), scenarios.end(),
              [](scenario_widget *a, scenario_widget *b) { return a->index() < b->index(); });
    return scenarios;
}

// A scenarios page of a device type in a language, on a view of its own.
struct Page {
    QTreeView view;
    PageAssembly assembly;
    Page(int code, uint8_t language) : assembly(language)
    {
        apply_device_profile(quint8(code));
        build_scenarios_page(&view, profileOf(code), assembly.context);
    }
};

// A bare window with its page assembly.
struct PagedWindow : BareWindow {
    DevicePages pages{views, &events, &connected};
};

// The fixtures of the records: stored events, conditions, values and flags that the lists and
// boxes cannot show as they are.
void presetFixtures(GuardedImage &image)
{
    const float nan = std::nanf("");
    struct TRecord {
        quint16 event1;
        float value1;
        quint8 condition1;
        quint8 both;
        quint16 event2;
    };
    const TRecord records[] = {{3000, 0.125f, 0, 0, 0},  {2, 3.14159f, 1, 0, 0},   {2211, nan, 0, 1, 2211},
                               {1259, 3.14159f, 3, 0, 0}, {0, 150, 0, 0, 0},       {103, 1e10f, 0, 2, 3000},
                               {13, 0.125f, 9, 0, 0}};
    for (int i = 0; i < 25; ++i) {
        const TRecord &r = records[i % int(std::size(records))];
        image.preset(recordOffset(i), u16(r.event1) + floatBytes(r.value1) + char(r.condition1) + char(r.both) +
                                          u16(r.event2) + floatBytes(r.value1) + char(7));
        image.preset(recordOffset(i, 40), QByteArray(1, char(0xA5)));
        // Actions out of range: call 11, output 4 (of 2), SMS number 12, photo 5.
        image.preset(recordOffset(i, 15), QByteArray::fromHex("0b04"));
        image.preset(recordOffset(i, 20), QByteArray(1, 12));
        image.preset(recordOffset(i, 41), QByteArray(1, 5));
    }
}

} // namespace

class TestScenarioPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsOfThePage();
    void imageSurvivesBuildsAndReloads();
    void imageSurvivesDismissedDialogs_data();
    void imageSurvivesDismissedDialogs();
    void languages();
    void reloadReachesTheOpenDialog();
    void dialogKeepsTheTypeItWasOpenedOn();
    void rebuildDuringTheDialogClosesIt();
    void rebuildsLeaveNothingBehind();
};

void TestScenarioPage::initTestCase()
{
    QVERIFY(SettingsTestKit::English().loaded());
}

void TestScenarioPage::rowsOfThePage()
{
    GuardedImage image;
    for (int i = 0; i < 25; ++i)
        image.preset(recordOffset(i), QByteArray(15, 0));
    Page page(36, 0);
    auto *model = qobject_cast<QStandardItemModel *>(page.view.model());
    QVERIFY(model);
    QCOMPARE(model->parent(), &page.assembly.models);
    QCOMPARE(model->rowCount(), 25);
    QCOMPARE(model->columnCount(), 2);
    for (int row = 0; row < 25; ++row) {
        auto *number = qobject_cast<QLabel *>(page.view.indexWidget(model->index(row, 0)));
        QVERIFY(number);
        QCOMPARE(number->text(), QStringLiteral("<b>%1</b>").arg(row + 1));
        auto *frame = qobject_cast<QFrame *>(page.view.indexWidget(model->index(row, 1)));
        QVERIFY(frame);
        QCOMPARE(frame->frameStyle(), 49);
        QCOMPARE(frame->findChild<scenario_widget *>()->index(), row);
    }
    QCOMPARE(page.view.style(), PageContext::fusionStyle());
    QCOMPARE(page.view.header()->sectionSize(0), 50);
    // Every scenario re-reads its record on a reload; one event list serves the page.
    QCOMPARE(page.assembly.events.listeners(SIGNAL(settingsReloaded())), 25);
    const QList<scenario_widget *> scenarios = scenariosOf(&page.view);
    QCOMPARE(scenarios.size(), 25);
    QCOMPARE(scenarios.first()->eventBox(0)->model(), scenarios.last()->eventBox(1)->model());
    QCOMPARE(scenarios.first()->eventBox(0)->model()->parent(), &page.assembly.models);
    QVERIFY(image.unchanged());
}

// Build 36, reload, 37 in English, 36 in Russian: not a byte of the image changes.
void TestScenarioPage::imageSurvivesBuildsAndReloads()
{
    GuardedImage image;
    presetFixtures(image);
    {
        Page page(36, 0);
        emit page.assembly.events.settingsReloaded();
        QCOMPARE(scenariosOf(&page.view).at(0)->eventBox(0)->currentText(), QStringLiteral("#3000"));
        QCOMPARE(scenariosOf(&page.view).at(1)->eventBox(0)->currentText(), QStringLiteral("#2 Версия прошивки"));
        QVERIFY(scenariosOf(&page.view).at(5)->andBox()->isChecked());
    }
    {
        SettingsTestKit::English english;
        Page page(37, 1);
        emit page.assembly.events.settingsReloaded();
        QCOMPARE(scenariosOf(&page.view).at(2)->eventBox(0)->currentText(),
                 QStringLiteral("#2211 CAN engine is on"));
        QCOMPARE(scenariosOf(&page.view).at(2)->eventBox(1)->currentText(),
                 QStringLiteral("#2211 CAN engine is on"));
    }
    {
        Page page(36, 0);
        emit page.assembly.events.settingsReloaded();
    }
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

void TestScenarioPage::imageSurvivesDismissedDialogs_data()
{
    QTest::addColumn<int>("code");
    QTest::addRow("36") << 36;
    QTest::addRow("45") << 45;
    QTest::addRow("50") << 50;
}

// Opening and dismissing the action dialog of every scenario changes nothing either.
void TestScenarioPage::imageSurvivesDismissedDialogs()
{
    QFETCH(int, code);
    GuardedImage image;
    presetFixtures(image);
    Page page(code, 0);
    int opened = 0;
    for (scenario_widget *scenario : scenariosOf(&page.view)) {
        whenModal([&opened](QDialog *dialog) {
            opened += qobject_cast<action_dialog *>(dialog) != nullptr;
            dialog->reject();
        });
        scenario->actionButton()->click();
    }
    QCOMPARE(opened, 25);
    QVERIFY(page.view.findChildren<action_dialog *>().isEmpty());
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

// English captions and parameter names; "Действие" and the action dialog stay Russian.
void TestScenarioPage::languages()
{
    GuardedImage image;
    SettingsTestKit::English english;
    Page page(36, 1);
    scenario_widget *scenario = scenariosOf(&page.view).first();
    QStringList labels;
    for (QLabel *label : scenario->findChildren<QLabel *>())
        labels.append(label->text());
    QCOMPARE(labels, (QStringList{"Sensor 1:", "Sensor data:", "Sensor 2:", "Sensor data:", "AND"}));
    QCOMPARE(scenario->eventBox(0)->itemText(1), QStringLiteral("Operation mode"));
    QCOMPARE(scenario->actionButton()->text(), QStringLiteral("Действие"));
    scenario->eventBox(0)->setCurrentIndex(1);
    QStringList conditions;
    for (int i = 0; i < scenario->conditionBox(0)->count(); ++i)
        conditions.append(scenario->conditionBox(0)->itemText(i));
    QCOMPARE(conditions, (QStringList{"Became less", "Became more", "Changed", "Became equal"}));
    QString title;
    QStringList dialogLabels;
    whenModal([&](QDialog *dialog) {
        title = dialog->windowTitle();
        for (QLabel *label : dialog->findChildren<QLabel *>())
            dialogLabels.append(label->text());
        dialog->reject();
    });
    scenario->actionButton()->click();
    QCOMPARE(title, QStringLiteral("Настройки сценария 1"));
    QVERIFY(dialogLabels.contains(QStringLiteral("Включить цифровой выход:")));
    QVERIFY(dialogLabels.contains(QStringLiteral("Запустить двигатель")));
}

// A settings download while the dialog is open reaches it through the page's reload.
void TestScenarioPage::reloadReachesTheOpenDialog()
{
    GuardedImage image;
    image.preset(recordOffset(3, 46), QByteArray(4, 0));
    Page page(36, 0);
    bool shown = false;
    whenModal([&](QDialog *dialog) {
        auto *actions = qobject_cast<action_dialog *>(dialog);
        actions->canBoxes().at(6)->click();
        GuardedImage::set(recordOffset(3, 46), QByteArray::fromHex("01000002"));
        emit page.assembly.events.settingsReloaded();
        shown = actions->canBoxes().at(0)->isChecked() && actions->canBoxes().at(25)->isChecked() &&
                actions->canBoxes().at(6)->isChecked();
        actions->accepted();
    });
    scenariosOf(&page.view).at(3)->actionButton()->click();
    QVERIFY(shown);
    QCOMPARE(settings_image().read(recordOffset(3, 46), 4), QByteArray::fromHex("81000002"));
}

// Opened on a type without CAN commands: "Ok" writes no bits, whatever the profile is by then.
void TestScenarioPage::dialogKeepsTheTypeItWasOpenedOn()
{
    GuardedImage image;
    Page page(37, 0);
    whenModal([](QDialog *dialog) {
        apply_device_profile(36);
        qobject_cast<action_dialog *>(dialog)->accepted();
    });
    scenariosOf(&page.view).at(0)->actionButton()->click();
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

// The tracker reports its type while the dialog runs: the pages are rebuilt, the scenario widget
// that opened the dialog goes, and the dialog closes as dismissed. (Under ASan a use of the gone
// widget or dialog shows here.)
void TestScenarioPage::rebuildDuringTheDialogClosesIt()
{
    GuardedImage image;
    presetFixtures(image);
    PagedWindow w;
    w.pages.build(36, 0);
    QPointer<scenario_widget> opener = scenariosOf(w.views.scenarios).at(4);
    QPointer<action_dialog> dialog;
    int result = -1;
    whenModal([&](QDialog *shown) {
        dialog = qobject_cast<action_dialog *>(shown);
        QCOMPARE(dialog->parentWidget(), &w.window);
        QObject::connect(shown, &QDialog::finished, [&result](int r) { result = r; });
        w.pages.build(37, 0);
    });
    opener->actionButton()->click();
    QVERIFY(!opener);
    QVERIFY(!dialog);
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(scenariosOf(w.views.scenarios).size(), 25);
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

// Ten rebuilds, each with a dialog open, leave as many widgets and styles as one.
void TestScenarioPage::rebuildsLeaveNothingBehind()
{
    GuardedImage image;
    PagedWindow w;
    w.pages.build(36, 0);
    const auto census = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qMakePair(QApplication::allWidgets().size(), qApp->findChildren<QStyle *>().size());
    };
    QPair<int, int> first;
    for (int i = 0; i < 10; ++i) {
        whenModal([&w, i](QDialog *) { w.pages.build(i % 2 ? 36 : 50, 0); });
        scenariosOf(w.views.scenarios).at(i)->actionButton()->click();
        w.pages.build(36, 0);
        if (i == 0)
            first = census();
        QCOMPARE(census(), first);
    }
    QVERIFY(image.unchanged());
}

QTEST_MAIN(TestScenarioPage)
#include "TestScenarioPage.moc"
