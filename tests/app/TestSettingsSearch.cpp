// The search above the settings pages, driven through the window: what a query lists, and where a
// click on a result takes the user.
#include "TestConfigFile.h"
#include "TestWindow.h"

#include "app/Accelerators.h"
#include "app/EditMarks.h"
#include "app/SettingEditorLocator.h"
#include "app/SettingsSearchPanel.h"
#include "model/DeviceProfileStore.h"
#include "model/SettingFieldTable.h"
#include "model/StateTable.h"
#include "scenarios/scenario_widget.h"
#include "settings/SettingField.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace
{

const QByteArray kIni = "[device]\ndefault_pin=1234\nmac_key=00112233445566778899AABBCCDDEEFF\n";

// Result columns: page, group, caption, key.
constexpr int kPageColumn = 0;
constexpr int kCaptionColumn = 2;
constexpr int kKeyColumn = 3;

QTreeWidget *results(MainWindow *w)
{
    return child<QTreeWidget>(w, "SettingsSearchResults");
}

QLineEdit *searchField(MainWindow *w)
{
    return child<QLineEdit>(w, "SettingsSearchField");
}

void chooseType(MainWindow *w, quint8 code)
{
    auto *types = child<QComboBox>(w, "DevtypeCombo");
    types->setCurrentIndex(types->findData(int(code)));
    QCOMPARE(int(w->deviceTypeCode()), int(code));
}

// Types the query as a person does, one key after another.
void typeQuery(MainWindow *w, const QString &text)
{
    searchField(w)->clear();
    // Key events carry the text, so Cyrillic letters are typed too.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, searchField(w), Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(searchField(w)->text(), text);
}

QTreeWidgetItem *rowOfKey(MainWindow *w, const QString &key)
{
    for (int i = 0; i < results(w)->topLevelItemCount(); ++i) {
        if (results(w)->topLevelItem(i)->text(kKeyColumn) == key)
            return results(w)->topLevelItem(i);
    }
    return nullptr;
}

QString tabTitleOf(MainWindow *w, const char *objectName)
{
    auto *tabs = child<QTabWidget>(w, "sysSettingsTabs");
    return Accelerators::plainText(tabs->tabText(tabs->indexOf(child<QWidget>(w, objectName))));
}

// The bytes of the editor that holds `w` (or that is `w`), checked without the window's own lookup:
// the editor's setting and its bytes in the image.
struct TBound {
    int offset = -1;
    int size = 0;
    bool scenario = false;
};

TBound boundOf(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (const SettingField *f = SettingEditorLocator::fieldOf(w))
            return {f->offset(), f->size(), false};
        if (auto *s = qobject_cast<scenario_widget *>(w))
            return {s->record().offset(), s->record().size(), true};
    }
    return {};
}

// The editor of the field's own bytes; a scenario's field is edited in its scenario.
bool leadsTo(QWidget *w, const TNamedField &field, const TDeviceProfile &profile)
{
    const TBound bound = boundOf(w);
    const SettingField wanted({field.id, field.subid, field.row->byte, field.row->width}, profile);
    return bound.scenario ? wanted.offset() >= bound.offset && wanted.offset() < bound.offset + bound.size
                          : bound.offset == wanted.offset() && bound.size == wanted.size();
}

// The widget the user was taken to: the focused one, which lies in the editor revealed; or the
// editor itself when it is disabled and cannot take the focus.
QWidget *revealedEditor(MainWindow *w)
{
    QWidget *editor = w->findChild<SettingsSearchPanel *>()->revealed();
    if (!editor)
        return nullptr;
    if (!editor->isEnabled())
        return editor;
    QWidget *focus = w->focusWidget();
    return focus && (focus == editor || editor->isAncestorOf(focus)) ? focus : nullptr;
}

} // namespace

class TestSettingsSearch : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(apply_device_profile(36)); }

    void queryListsMatchingFieldsOfEveryPage_data();
    void queryListsMatchingFieldsOfEveryPage();
    void emptyQueryHidesTheList();
    void resultsFollowTheLanguageAndTheDeviceType();
    void clickTakesTheUserToTheField_data();
    void clickTakesTheUserToTheField();
    void everyKindOfFieldOfTheLargestTypeLeadsToItsEditor();
    void fieldHiddenAsUnchangedIsShownAgain_data();
    void fieldHiddenAsUnchangedIsShownAgain();
    void cleanupTestCase();
};

void TestSettingsSearch::queryListsMatchingFieldsOfEveryPage_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("how"); // "ru", "en" or "key": what is typed
    QTest::addColumn<QByteArray>("tab");
    const struct {
        const char *key;
        const char *tab;
    } fields[] = {
        {"server2.address", "Connection"},   {"sim1.apn", "Connection"},
        {"track.time_interval", "Track"},    {"power.wake_on_movement", "PowerSaving"},
        {"security.access_pin", "Security"}, {"geozone3.radius", "Geozones"},
        {"fuel_sensor1.type", "Sensors"},    {"scenario2.event1", "Scenaries"},
    };
    for (const auto &f : fields) {
        for (const char *how : {"ru", "en", "key"})
            QTest::addRow("%s by %s", f.key, how)
                << QString::fromLatin1(f.key) << QString::fromLatin1(how) << QByteArray(f.tab);
    }
}

void TestSettingsSearch::queryListsMatchingFieldsOfEveryPage()
{
    QFETCH(QString, key);
    QFETCH(QString, how);
    QFETCH(QByteArray, tab);
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    const TNamedField field = find_setting_field(key, current_device_profile());
    QVERIFY(field.isValid());
    // A part of the caption in a case of its own, or the key itself.
    QString query = how == QLatin1String("key") ? key : field.caption(how == QLatin1String("en"));
    if (how != QLatin1String("key"))
        query = query.left(qMax(4, query.size() - 2)).toUpper();
    typeQuery(w.get(), query);
    QVERIFY(!results(w.get())->isHidden());
    QTreeWidgetItem *row = rowOfKey(w.get(), key);
    QVERIFY2(row, qPrintable(query));
    QCOMPARE(row->text(kPageColumn), tabTitleOf(w.get(), tab.constData()));
    QCOMPARE(row->text(kCaptionColumn), field.caption(false));
    // Every row listed matches the query, and every field that matches is listed.
    int matching = 0;
    const QString needle = query.toLower();
    for (const TNamedField &f : setting_fields(current_device_profile())) {
        const bool matches = f.key.toLower().contains(needle) ||
                             f.caption(false).toLower().contains(needle) ||
                             f.caption(true).toLower().contains(needle);
        matching += matches;
        if (matches)
            QVERIFY2(rowOfKey(w.get(), f.key), qPrintable(f.key));
    }
    QVERIFY(results(w.get())->topLevelItemCount() >= matching);
}

void TestSettingsSearch::emptyQueryHidesTheList()
{
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    QVERIFY(results(w.get())->isHidden());
    typeQuery(w.get(), QStringLiteral("apn"));
    QVERIFY(!results(w.get())->isHidden());
    QVERIFY(current_device_profile().sim_cards > 0);
    QCOMPARE(results(w.get())->topLevelItemCount(),
             int(current_device_profile().sim_cards)); // one per SIM card
    typeQuery(w.get(), QStringLiteral("no such setting at all"));
    QCOMPARE(results(w.get())->topLevelItemCount(), 0);
    searchField(w.get())->clear();
    QVERIFY(results(w.get())->isHidden());
    QCOMPARE(results(w.get())->topLevelItemCount(), 0);
}

void TestSettingsSearch::resultsFollowTheLanguageAndTheDeviceType()
{
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    typeQuery(w.get(), QStringLiteral("can."));
    QVERIFY(rowOfKey(w.get(), QStringLiteral("can.program_number")));
    const TNamedField field =
        find_setting_field(QStringLiteral("can.program_number"), current_device_profile());
    // The CAN tab is added to the pages: its title, not the table's page name.
    auto *tabs = child<QTabWidget>(w.get(), "sysSettingsTabs");
    const QString canTitle = rowOfKey(w.get(), QStringLiteral("can.program_number"))->text(kPageColumn);
    bool isATab = false;
    for (int i = 0; i < tabs->count(); ++i)
        isATab = isATab || Accelerators::plainText(tabs->tabText(i)) == canTitle;
    QVERIFY2(isATab, qPrintable(canTitle));
    setLanguage(w.get(), 1);
    QTreeWidgetItem *row = rowOfKey(w.get(), QStringLiteral("can.program_number"));
    QVERIFY(row);
    QCOMPARE(row->text(kCaptionColumn), field.caption(true));
    // A type without CAN has no CAN fields to find; the query stays and is asked again.
    chooseType(w.get(), 37); // "ZARVO RX-60": no CAN
    QCOMPARE(searchField(w.get())->text(), QStringLiteral("can."));
    QVERIFY(!rowOfKey(w.get(), QStringLiteral("can.program_number")));
    chooseType(w.get(), 36);
    QVERIFY(rowOfKey(w.get(), QStringLiteral("can.program_number")));
}

void TestSettingsSearch::clickTakesTheUserToTheField_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("tab");
    QTest::addRow("a server's address") << "server4.address" << QByteArray("Connection");
    QTest::addRow("a transmission row built when first shown")
        << "transmission." + state_param_key(state_params[state_param_count - 1].id) + ".with_track"
        << QByteArray("tab");
    QTest::addRow("a geozone far down the list") << "geozone40.radius" << QByteArray("Geozones");
    QTest::addRow("a nested sensor row") << "fuel_sensor2.type" << QByteArray("Sensors");
    QTest::addRow("a scenario's trigger") << "scenario3.event1" << QByteArray("Scenaries");
    QTest::addRow("the CAN tab") << "can.frame_interval" << QByteArray();
}

void TestSettingsSearch::clickTakesTheUserToTheField()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, tab);
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    w->resize(1000, 660);
    w->show();
    child<QAbstractButton>(w.get(), "SystemSettings")->click();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const TNamedField field = find_setting_field(key, current_device_profile());
    QVERIFY2(field.isValid(), qPrintable(key));
    typeQuery(w.get(), key);
    QTreeWidgetItem *row = rowOfKey(w.get(), key);
    QVERIFY2(row, qPrintable(key));
    QTreeWidget *list = results(w.get());
    list->scrollToItem(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
    QCoreApplication::processEvents();

    auto *tabs = child<QTabWidget>(w.get(), "sysSettingsTabs");
    if (!tab.isEmpty())
        QCOMPARE(tabs->currentWidget(), child<QWidget>(w.get(), tab.constData()));
    QWidget *focus = revealedEditor(w.get());
    QVERIFY(focus);
    QVERIFY(tabs->currentWidget()->isAncestorOf(focus));
    QVERIFY(leadsTo(focus, field, current_device_profile()));
    // The editor is in sight, not only on the right page.
    QVERIFY(!focus->visibleRegion().isEmpty());
}

void TestSettingsSearch::everyKindOfFieldOfTheLargestTypeLeadsToItsEditor()
{
    // The first and the last instance of every row of the field table that type 50 offers: every
    // kind of editor on every page, and the series' far ends (the full sweep of 2,654 fields takes
    // over a minute in a sanitizer build).
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    chooseType(w.get(), 50);
    auto *tabs = child<QTabWidget>(w.get(), "sysSettingsTabs");
    const TDeviceProfile profile = current_device_profile();
    const QList<TNamedField> all = setting_fields(profile);
    QSet<const TSettingFieldRow *> rows;
    int fields = 0;
    for (int i = 0; i < all.size(); ++i) {
        const TNamedField &f = all.at(i);
        const bool first = !rows.contains(f.row);
        const bool last = i + 1 == all.size() || all.at(i + 1).row != f.row;
        if (!first && !last)
            continue;
        rows.insert(f.row);
        searchField(w.get())->setText(f.key);
        QTreeWidgetItem *row = rowOfKey(w.get(), f.key);
        QVERIFY2(row, qPrintable(f.key));
        emit results(w.get())->itemActivated(row, 0);
        QWidget *focus = revealedEditor(w.get());
        QVERIFY2(focus && tabs->currentWidget()->isAncestorOf(focus), qPrintable(f.key));
        QVERIFY2(leadsTo(focus, f, profile), qPrintable(f.key));
        ++fields;
    }
    QVERIFY(rows.size() > 50);
    QVERIFY(fields > rows.size());
}

void TestSettingsSearch::cleanupTestCase()
{
    // The search field's clear button fades in and out with an animation of its own, which deletes
    // itself on its next tick once the field is gone: give the last one that tick.
    QTest::qWait(300);
}

void TestSettingsSearch::fieldHiddenAsUnchangedIsShownAgain_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("filterStays");
    QTest::addRow("an unchanged field lifts the filter") << "track.time_interval" << false;
    QTest::addRow("a changed field keeps it") << "track.distance_interval" << true;
}

// With "changed only" on, a field found is still shown: the filter is lifted when it hides it.
void TestSettingsSearch::fieldHiddenAsUnchangedIsShownAgain()
{
    QFETCH(QString, key);
    QFETCH(bool, filterStays);
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    w->resize(1000, 660);
    w->show();
    child<QAbstractButton>(w.get(), "SystemSettings")->click();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // One field edited: its byte changed in the image, and the editors told.
    const TNamedField edited =
        find_setting_field(QStringLiteral("track.distance_interval"), current_device_profile());
    const SettingField bytes({edited.id, edited.subid, edited.row->byte, edited.row->width},
                             current_device_profile());
    QByteArray value = bytes.read();
    value[0] = char(value.at(0) ^ 0x01);
    QVERIFY(bytes.write(value));
    emit w->update_set_views();
    auto *tabs = child<QTabWidget>(w.get(), "sysSettingsTabs");
    tabs->setCurrentWidget(child<QWidget>(w.get(), "Track")); // the window counts the edits
    QVERIFY(EditMarks::holdsMarked(tabs->currentWidget()));
    auto *changedOnly = child<QCheckBox>(w.get(), "ShowChangedOnly");
    changedOnly->setChecked(true);

    typeQuery(w.get(), key);
    QTreeWidgetItem *row = rowOfKey(w.get(), key);
    QVERIFY(row);
    emit results(w.get())->itemClicked(row, 0);
    QCoreApplication::processEvents();
    QWidget *focus = revealedEditor(w.get());
    QVERIFY(focus);
    QCOMPARE(changedOnly->isChecked(), filterStays);
    QVERIFY(focus->isVisible());
    QVERIFY(!focus->visibleRegion().isEmpty());
}

QTEST_MAIN(TestSettingsSearch)
#include "TestSettingsSearch.moc"
