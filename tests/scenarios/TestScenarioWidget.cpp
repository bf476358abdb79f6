// scenario_widget on a guarded image: the event lists per device type, what a stored record shows
// (and that showing it writes nothing), and the bytes each user edit stores.
#include "ScenarioTestKit.h"
#include "tests/settings/GuardedImage.h"

#include "model/DeviceProfileStore.h"
#include "model/StateTable.h"
#include "scenarios/ScenarioEventList.h"
#include "scenarios/scenario_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMetaMethod>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace ScenarioTestKit;

namespace
{

// Drives one scenario_widget over a settings image filled with a known pattern and compares the
// bytes that changed. A test first presets the record, then builds a Scenario, whose widget shows
// the record from construction on, then acts on its boxes and asks the image what differs from the
// snapshot. The order matters: preset takes a new snapshot, so a preset after an edit would hide
// what the edit wrote. The image is shared by the whole process; each GuardedImage refills it,
// which keeps the tests apart.
constexpr int kIndex = 4;

// One scenario widget of a device type over record kIndex, with the event list of its page.
struct Scenario {
    // Declared before the window: members are destroyed in reverse order, so the window takes its
    // widget down while the list its boxes use as a model still exists.
    ScenarioEventList list;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    scenario_widget *widget;
    explicit Scenario(int code, int index = kIndex)
        : list(profileOf(code), StateLanguageRussian),
          widget(new scenario_widget(index, profileOf(code), &list, window.get()))
    {
    }
};

// The trigger half of a record, bytes 0 to 14.
QByteArray trigger(quint16 event1, float value1, quint8 condition1, quint8 both, quint16 event2, float value2,
                   quint8 condition2)
{
    // 2 + 4 + 1 + 1 + 2 + 4 + 1 = 15 bytes. The AND byte is number 7, which loadingWritesNothing
    // reads back from the row.
    return u16(event1) + floatBytes(value1) + char(condition1) + char(both) + u16(event2) + floatBytes(value2) +
           char(condition2);
}

// Stands for a user's choice. Choosing the row that is current already signals nothing, so an edit
// has to pick another entry. A missing text fails the test, but the check returns from this helper
// only.
void chooseText(QComboBox *box, const QString &text)
{
    const int row = box->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    box->setCurrentIndex(row);
}

QStringList entries(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

using Edit = std::function<void(scenario_widget *)>;

} // namespace

// Lets a std::function travel through a column of a test table. The macro specialises a template
// of the global namespace, so it stands outside the unnamed one.
Q_DECLARE_METATYPE(Edit)

class TestScenarioWidget : public QObject
{
    Q_OBJECT

private slots:
    void eventLists_data();
    void eventLists();
    void loadingWritesNothing_data();
    void loadingWritesNothing();
    void userEdits_data();
    void userEdits();
    void valueShowsWhatTheFloatHolds();
    void rangesByType();
    void unofferedEventStaysUntilAnotherIsChosen();
    void slotsInOrder();
    void processWideProfileAndAbsentRecord();
};

// Entry counts worked out from the state table and the profiles: the dashed entry, id 11, and the
// available rows from id 13 on.
void TestScenarioWidget::eventLists_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("count");
    QTest::addRow("36") << 36 << 355;
    QTest::addRow("37") << 37 << 217;
    QTest::addRow("40") << 40 << 107;
    QTest::addRow("45") << 45 << 321;
    QTest::addRow("50") << 50 << 360;
}

void TestScenarioWidget::eventLists()
{
    QFETCH(int, code);
    QFETCH(int, count);
    GuardedImage image;
    // Event id 0 selects the dashed entry. With the pattern's bytes the box might need an extra
    // "#<id>" entry and a model of its own, and the count and model checks below would not hold.
    image.preset(recordOffset(kIndex), QByteArray(15, 0));
    Scenario s(code);
    QComboBox *box = s.widget->eventBox(0);
    QCOMPARE(box->model(), &s.list);
    QCOMPARE(s.widget->eventBox(1)->model(), &s.list);
    QCOMPARE(box->count(), count);
    QCOMPARE(box->itemText(0), QStringLiteral("---------------------------"));
    // The dashed entry carries no id at all, not id 0, though choosing it stores 0 (see
    // userEdits_data).
    QVERIFY(!box->itemData(0).isValid());
    QCOMPARE(box->itemData(1).toInt(), 11);
    QCOMPARE(box->itemText(1), QStringLiteral("Режим работы"));
    QCOMPARE(box->itemData(2).toInt(), 13);
    // Entry 1 is id 11, below the limit of 13, so the loop starts after it.
    for (int i = 2; i < box->count(); ++i) {
        const int id = box->itemData(i).toInt();
        QVERIFY2(id >= 13 && state_param_available(quint16(id), profileOf(code)), qPrintable(QString::number(id)));
    }
    QVERIFY(image.unchanged());
}

// The columns describe the first event; the second one, in use in a single row, is checked against
// fixed texts in loadingWritesNothing itself.
void TestScenarioWidget::loadingWritesNothing_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QStringList>("conditions");
    QTest::addColumn<int>("condition");     // the chosen entry, -1 none
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<bool>("valueEnabled");
    QTest::addColumn<QString>("value");     // the value box's text
    const QStringList all = {"Стали меньше", "Стали больше", "Изменились", "Стали равны"};
    const QStringList changed = {"Изменились"};
    const float nan = std::nanf("");
    // No type is known for 3000, so there are no conditions and no value to enter.
    QTest::addRow("unknown id") << 36 << trigger(3000, 0.125f, 0, 0, 0, 0, 0) << "#3000" << QStringList() << -1
                                << "" << false << "";
    // Id 2 has a name but lies below the ids the list offers; as a text it allows only the
    // condition with code 2, and the stored 3.14159 stays hidden.
    QTest::addRow("never offered") << 36 << trigger(2, 3.14159f, 2, 0, 0, 0, 0) << "#2 Версия прошивки" << changed
                                   << 0 << "" << false << "";
    QTest::addRow("lacked by the type") << 37 << trigger(2211, 1, 1, 0, 0, 0, 0) << "#2211 CAN: Двигатель заведен"
                                        << all << 1 << "" << true << "1.00";
    QTest::addRow("offered on 36") << 36 << trigger(2211, 1, 1, 0, 0, 0, 0) << "CAN: Двигатель заведен" << all << 1
                                   << "" << true << "1.00";
    // Condition 3 is valid for numbers but not for a text: no entry is chosen and the code appears
    // as placeholder.
    QTest::addRow("text, condition 3") << 36 << trigger(1259, 0.125f, 3, 0, 0, 0, 0) << "Текущий ключ 1-Wire"
                                       << changed << -1 << "#3" << false << "";
    QTest::addRow("no event, 150") << 36 << trigger(0, 150, 0, 0, 0, 0, 0) << "---------------------------"
                                   << QStringList() << -1 << "" << false << "";
    // The box clamps what it shows to its maximum; the record keeps 1e10.
    QTest::addRow("float 1e10") << 36 << trigger(103, 1e10f, 3, 0, 0, 0, 0) << "Скорость" << all << 3 << ""
                                << true << "4294967295.00";
    // NaN has no number to show: the text is empty, but the box stays enabled for a new value.
    QTest::addRow("NaN") << 36 << trigger(103, nan, 0, 0, 0, 0, 0) << "Скорость" << all << 0 << "" << true
                         << "";
    QTest::addRow("condition 9") << 36 << trigger(103, 0.5f, 9, 0, 0, 0, 0) << "Скорость" << all << -1 << "#9"
                                 << true << "0.50";
    // A stored 2 counts as ticked and is not turned into 1. Event 2 is 1241 with condition 1, the
    // texts checked when AND is set.
    QTest::addRow("and 2") << 36 << trigger(103, 2, 0, 2, 1241, 1, 1) << "Скорость" << all << 0 << "" << true
                           << "2.00";
}

// Showing a record never writes it; a stored event the list lacks is shown as "#<id>".
void TestScenarioWidget::loadingWritesNothing()
{
    QFETCH(int, code);
    QFETCH(QByteArray, record);
    QFETCH(QString, event);
    QFETCH(QStringList, conditions);
    QFETCH(int, condition);
    QFETCH(QString, placeholder);
    QFETCH(bool, valueEnabled);
    QFETCH(QString, value);
    GuardedImage image;
    image.preset(recordOffset(kIndex), record);
    Scenario s(code);
    // The constructor has shown the record once. Two more reloads run over boxes that are filled
    // already, where a change signal mistaken for a user's edit would write.
    s.widget->Get_data();
    s.widget->Get_data();
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
    QCOMPARE(s.widget->eventBox(0)->currentText(), event);
    QCOMPARE(entries(s.widget->conditionBox(0)), conditions);
    QCOMPARE(s.widget->conditionBox(0)->currentIndex(), condition);
    QCOMPARE(s.widget->conditionBox(0)->placeholderText(), placeholder);
    QCOMPARE(s.widget->valueBox(0)->isEnabled(), valueEnabled);
    QCOMPARE(s.widget->valueBox(0)->text(), value);
    QCOMPARE(s.widget->valueBox(0)->decimals(), 2);
    // Event 2 is in use only with AND.
    const bool both = record.at(7) != 0;
    QCOMPARE(s.widget->andBox()->isChecked(), both);
    QCOMPARE(s.widget->eventBox(1)->isEnabled(), both);
    QCOMPARE(s.widget->conditionBox(1)->isEnabled(), both);
    if (both) {
        QCOMPARE(s.widget->eventBox(1)->currentText(), QStringLiteral("Зажигание"));
        QCOMPARE(s.widget->conditionBox(1)->currentText(), QStringLiteral("Стали больше"));
        QVERIFY(s.widget->valueBox(1)->isEnabled());
    }
}

void TestScenarioWidget::userEdits_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("first");       // the first byte written
    QTest::addColumn<QByteArray>("bytes"); // the bytes from there; nothing else changes
    // The second value is 7 although event 2 is unused, so a row can tell whether an edit keeps
    // it.
    const QByteArray speed = trigger(103, 2.5f, 3, 0, 0, 7, 0);
    const QByteArray both = trigger(103, 2.5f, 0, 1, 103, 7, 3);
    // Ignition ranges from 0 to 1, so 2.5 is clamped to 1 and stored with the new id; the
    // condition goes back to 0.
    QTest::addRow("event 1: ignition") << speed << Edit([](scenario_widget *w) {
        chooseText(w->eventBox(0), QStringLiteral("Зажигание"));
    }) << 0 << (u16(1241) + floatBytes(1) + char(0));
    QTest::addRow("event 1: none") << speed << Edit([](scenario_widget *w) { w->eventBox(0)->setCurrentIndex(0); })
                                   << 0 << (u16(0) + floatBytes(2.5f) + char(0));
    // A text takes no value, so 2.5 stays as it was; the condition becomes 2, the one a text
    // offers.
    QTest::addRow("event 1: text") << speed << Edit([](scenario_widget *w) {
        chooseText(w->eventBox(0), QStringLiteral("Текущий ключ 1-Wire"));
    }) << 0 << (u16(1259) + floatBytes(2.5f) + char(2));
    QTest::addRow("condition 1: changed") << speed << Edit([](scenario_widget *w) {
        chooseText(w->conditionBox(0), QStringLiteral("Изменились"));
    }) << 6 << QByteArray(1, 2);
    // Only byte 6 differs, 3 becoming 1. onlyChanged accepts bytes that keep their value, so a row
    // can name the value and the condition together.
    QTest::addRow("condition 1: more") << speed << Edit([](scenario_widget *w) {
        chooseText(w->conditionBox(0), QStringLiteral("Стали больше"));
    }) << 2 << (floatBytes(2.5f) + char(1));
    // 0.5 is 0x3f000000, stored low byte first.
    QTest::addRow("value 1: 0.5") << speed << Edit([](scenario_widget *w) { w->valueBox(0)->setValue(0.5); }) << 2
                                  << QByteArray::fromHex("0000003f");
    QTest::addRow("and ticked") << speed << Edit([](scenario_widget *w) { w->andBox()->click(); }) << 7
                                << (QByteArray(1, 1) + u16(0) + floatBytes(7) + char(0));
    // Unticking clears event 2 and its condition, 103 and 3, but leaves the value 7.
    QTest::addRow("and unticked") << both << Edit([](scenario_widget *w) { w->andBox()->click(); }) << 7
                                  << (QByteArray(1, 0) + u16(0) + floatBytes(7) + char(0));
    QTest::addRow("event 2: speed") << trigger(103, 2.5f, 0, 1, 0, 7, 0) << Edit([](scenario_widget *w) {
        chooseText(w->eventBox(1), QStringLiteral("Скорость"));
    }) << 8 << (u16(103) + floatBytes(7) + char(0));
    QTest::addRow("condition 2: more") << both << Edit([](scenario_widget *w) {
        chooseText(w->conditionBox(1), QStringLiteral("Стали больше"));
    }) << 10 << (floatBytes(7) + char(1));
    QTest::addRow("value 2: 0.5") << both << Edit([](scenario_widget *w) { w->valueBox(1)->setValue(0.5); }) << 10
                                  << QByteArray::fromHex("0000003f");
}

// A user's edit writes only its own fields, in this record only.
void TestScenarioWidget::userEdits()
{
    QFETCH(QByteArray, record);
    QFETCH(Edit, edit);
    QFETCH(int, first);
    QFETCH(QByteArray, bytes);
    GuardedImage image;
    image.preset(recordOffset(kIndex), record);
    Scenario s(36);
    edit(s.widget);
    QVERIFY2(image.onlyChanged(recordOffset(kIndex, first), bytes), qPrintable(image.describe()));
}

// A float keeps 24 bits: after an edit the box shows what the record holds.
void TestScenarioWidget::valueShowsWhatTheFloatHolds()
{
    GuardedImage image;
    image.preset(recordOffset(kIndex), trigger(13, 0, 0, 0, 0, 0, 0));
    Scenario s(36);
    // 16777217 is 2^24 + 1 and needs 25 bits; the nearest float is 16777216.
    s.widget->valueBox(0)->setValue(16777217);
    QVERIFY(image.onlyChanged(recordOffset(kIndex, 2), floatBytes(16777216.0f)));
    QCOMPARE(s.widget->valueBox(0)->value(), 16777216.0);
    QCOMPARE(s.widget->valueBox(0)->text(), QStringLiteral("16777216.00"));
}

// The value range follows the chosen parameter's type; a text parameter offers only "Изменились".
void TestScenarioWidget::rangesByType()
{
    GuardedImage image;
    Scenario s(36);
    struct TCase {
        const char *event;
        double min;
        double max;
    };
    const TCase cases[] = {{"Зажигание", 0, 1},
                           {"Скорость", -4294967295.0, 4294967295.0},
                           {"Режим работы", 0, 255},
                           {"Сообщений в ЧЯ 1", 0, 4294967295.0}};
    // One widget runs through the cases, so each range has to replace the former: 0 to 1 gives way
    // to the signed range, that one to 0 to 255.
    for (const TCase &c : cases) {
        chooseText(s.widget->eventBox(0), QString::fromUtf8(c.event));
        QCOMPARE(s.widget->valueBox(0)->minimum(), c.min);
        QCOMPARE(s.widget->valueBox(0)->maximum(), c.max);
        QCOMPARE(s.widget->conditionBox(0)->count(), 4);
        QCOMPARE(s.widget->conditionBox(0)->currentText(), QStringLiteral("Стали меньше"));
    }
    chooseText(s.widget->eventBox(0), QStringLiteral("Текущий ключ 1-Wire"));
    QCOMPARE(entries(s.widget->conditionBox(0)), QStringList{"Изменились"});
    // The single entry is row 0 but carries code 2; the code is what is stored in byte 6.
    QCOMPARE(s.widget->conditionBox(0)->currentData().toInt(), 2);
    QVERIFY(!s.widget->valueBox(0)->isEnabled());
    QCOMPARE(s.widget->valueBox(0)->text(), QString());
    QCOMPARE(int(settings_image().read(recordOffset(kIndex, 6), 1).at(0)), 2);
}

// The "#<id>" entry keeps the stored id until the user picks another event; then the page's list
// serves the box again at the next reload.
void TestScenarioWidget::unofferedEventStaysUntilAnotherIsChosen()
{
    GuardedImage image;
    image.preset(recordOffset(kIndex), trigger(3000, 0, 0, 0, 0, 0, 0));
    Scenario s(36);
    QComboBox *box = s.widget->eventBox(0);
    // The extra entry goes into a model of this box alone, so the list the other box can share is
    // left as it is.
    QVERIFY(box->model() != &s.list);
    QCOMPARE(box->count(), s.list.rowCount() + 1);
    QCOMPARE(box->currentData().toInt(), 3000);
    QVERIFY(image.unchanged());
    box->setCurrentIndex(1);
    QVERIFY(image.onlyChanged(recordOffset(kIndex), u16(11) + floatBytes(0) + char(0)));
    s.widget->Get_data();
    QCOMPARE(box->model(), &s.list);
    QCOMPARE(box->currentText(), QStringLiteral("Режим работы"));
}

void TestScenarioWidget::slotsInOrder()
{
    const QMetaObject &meta = scenario_widget::staticMetaObject;
    QStringList names;
    // methodOffset skips the methods inherited from QWidget. moc lists slots in declaration order,
    // so a slot added, renamed or moved fails the comparison.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Slot)
            names.append(QString::fromLatin1(meta.method(i).methodSignature()));
    }
    QCOMPARE(names, (QStringList{"Get_data()", "Update_setting()", "update_events1()", "update_events2()",
                                 "update_and_case()", "update_values1()", "update_values2()",
                                 "enable_action_dialog()"}));
}

// The plain constructor lists the events of the process-wide profile in the language asked for; a
// record the profile lacks builds a disabled widget that writes nothing.
void TestScenarioWidget::processWideProfileAndAbsentRecord()
{
    GuardedImage image;
    image.preset(recordOffset(0), QByteArray(15, 0));
    // Has to come before the plain constructor, which takes its events from this profile: 217
    // entries, as for 37 in eventLists_data. It stays set afterwards; this is the last slot to
    // run.
    apply_device_profile(37);
    QWidget window;
    auto *own = new scenario_widget(true, 0, &window);
    QVERIFY(own->isBound());
    QCOMPARE(own->eventBox(0)->count(), 217);
    QCOMPARE(own->eventBox(0)->itemText(1), QStringLiteral("Operation mode"));
    ScenarioEventList list(profileOf(36), StateLanguageRussian);
    auto *absent = new scenario_widget(25, profileOf(36), &list, &window);
    QVERIFY(!absent->isBound());
    QVERIFY(!absent->isEnabled());
    // Without a record behind the widget, neither a reload nor a store may touch the image.
    absent->Get_data();
    absent->Update_setting();
    QVERIFY(image.unchanged());
}

QTEST_MAIN(TestScenarioWidget)
#include "TestScenarioWidget.moc"
