// The buttons of the state views and the radio-tag widget, with no window: what a press asks
// through the page events, the question before a destructive command, buttons only while a
// tracker is connected, and the radio-tag labels from the state buffer.
#include "StateViewFixture.h"

#include "pages/RadioTagsPolling.h"
#include "state/NRFBeaconsStateWidget.h"
#include "state/StateCommandTable.h"
#include "state/StatePages.h"

#include <QScrollArea>
#include <QSet>
#include <QTest>

namespace {

// Everything the pages ask through the page events, in order.
struct Requests : QObject {
    // Holds one text per signal in the order of arrival. The tests compare the whole list, so an
    // extra, missing or reordered request fails them.
    QStringList asked;
    // Passing `this` as the context object ties the connections to this recorder, so no lambda can
    // run on a destroyed `asked`.
    explicit Requests(PageEvents *e)
    {
        connect(e, &PageEvents::commandRequested, this, [this](int code) { asked << QStringLiteral("command %1").arg(code); });
        connect(e, &PageEvents::counterResetRequested, this,
                [this](PageEvents::ECounter c) { asked << QStringLiteral("reset %1").arg(int(c)); });
        // The number and the switch state become one text: output 2 with true is logged as "output
        // 2 on", which is how the data rows spell it.
        connect(e, &PageEvents::outputRequested, this, [this](int n, bool on) {
            asked << QStringLiteral("output %1 %2").arg(n).arg(on ? "on" : "off");
        });
        connect(e, &PageEvents::extensionOutputRequested, this, [this](int n, bool on) {
            asked << QStringLiteral("extension output %1 %2").arg(n).arg(on ? "on" : "off");
        });
        connect(e, &PageEvents::interruptRequested, this, [this] { asked << QStringLiteral("interrupt"); });
    }
};

// The state views of type 36 in one assembly.
struct Views {
    QTreeView system, navigation, io, network;
    QWidget *extension = nullptr;
    // Type 36 has to be in the profile table, because the pointer is dereferenced right away. The
    // tests declare the assembly before the views, so its context and events are still alive while
    // the trees are destroyed.
    explicit Views(StateAssembly &a)
    {
        const TDeviceProfile *p = find_device_profile(36);
        build_system_view(&system, *p, a.context);
        build_navigation_view(&navigation, *p, a.context);
        build_io_view(&io, *p, a.context);
        build_network_view(&network, *p, a.context);
        extension = build_extension_tab(*p, a.context);
    }
    // The index is the "view" column of the data rows, 0 to 4, and is not range-checked. The
    // extension tab is a container, so its tree is looked up among its children instead of being
    // held as a member.
    QTreeView *view(int which)
    {
        QTreeView *views[] = {&system, &navigation, &io, &network, extension->findChild<QTreeView *>()};
        return views[which];
    }
};

// findChildren searches the whole subtree, so the two buttons of a pair are found even though they
// sit inside a container widget on the cell.
QList<QPushButton *> allButtons(Views &v)
{
    QList<QPushButton *> buttons;
    for (int i = 0; i < 5; ++i)
        buttons += v.view(i)->findChildren<QPushButton *>();
    return buttons;
}

// The tab is a scroll area around the real widget. The result is null if the inner widget is of
// another class, while a tab that is no scroll area would be dereferenced as null.
NRFBeaconsStateWidget *radioWidget(QWidget *tab)
{
    return qobject_cast<NRFBeaconsStateWidget *>(qobject_cast<QScrollArea *>(tab)->widget());
}

} // namespace

// Each test builds its own assembly and views, but the state buffer is shared by the whole
// process, so what one test stores is still there for the next one unless init() takes its effect
// away.
class TestStateButtons : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row. It drops the received marks
    // and not the bytes, which is enough for values of an earlier test to count as unknown.
    void init() { state_buffer().forgetReceived(); }

    void commandTable();
    void pressAsksThroughThePageEvents_data();
    void pressAsksThroughThePageEvents();
    void destructiveCommandsAskFirst_data();
    void destructiveCommandsAskFirst();
    void buttonsOnlyWhileConnected();
    void radioTagsBeforeTheFirstUpdate();
    void radioTagsFromTheStateBuffer_data();
    void radioTagsFromTheStateBuffer();
    void radioTagsOnlyWhileTheirTabIsShown();
    void radioTagsInEnglish();
};

// The three command groups: device, camera and CAN commands, 30 buttons of distinct codes; the user
// is asked before a restart, a black box clean, a factory reset and before the engine is stopped
// or started.
void TestStateButtons::commandTable()
{
    const TStateCommandTable table = stateCommands();
    QCOMPARE(table.count, 30);
    QSet<int> codes;
    QSet<int> asked;
    int perGroup[3] = {};
    for (int i = 0; i < table.count; ++i) {
        codes.insert(table.commands[i].code);
        if (table.commands[i].confirm)
            asked.insert(table.commands[i].code);
        // The group number is used as an index into three counters, so the groups have to be
        // numbered 0 to 2.
        ++perGroup[int(table.commands[i].group)];
    }
    // The set drops duplicates, so 30 entries from 30 commands prove that no code is used twice.
    QCOMPARE(codes.size(), 30);
    // By the rows of destructiveCommandsAskFirst_data these are restart (1), factory reset (5),
    // black box clean (6), engine stop (15) and engine start (16).
    QCOMPARE(asked, (QSet<int>{1, 5, 6, 15, 16}));
    QCOMPARE(perGroup[0], 3);
    QCOMPARE(perGroup[1], 1);
    QCOMPARE(perGroup[2], 26);
    QCOMPARE(stateCommandGroups().count, 3);
}

// Captions and button texts are compared exactly, trailing spaces included. Where the row is a
// group caption, buttonOf goes on through the deeper rows below it, so the button itself may sit
// on a child row.
void TestStateButtons::pressAsksThroughThePageEvents_data()
{
    QTest::addColumn<int>("view"); // 0 system, 1 navigation, 2 inputs/outputs, 3 network, 4 extension
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("asked");
    QTest::addRow("photo") << 0 << "Управление фотокамерой:" << "Сделать фото" << "command 8";
    QTest::addRow("horn") << 0 << "Управление по CAN-шине:" << "Клаксон" << "command 13";
    QTest::addRow("windows 29 s") << 0 << "Управление по CAN-шине:" << "Закрытие окон 29 секунд" << "command 27";
    QTest::addRow("blinkers") << 0 << "Управление по CAN-шине:" << "Моргнуть поворотниками" << "command 9";
    // The expected text is built from the enumerator, so the row stays right if the counters are
    // renumbered.
    QTest::addRow("odometer") << 1 << "Одометр GPS:" << "Сбросить"
                              << QStringLiteral("reset %1").arg(PageEvents::CounterOdometer);
    QTest::addRow("trips") << 1 << "Счетчик поездок:" << "Сбросить"
                           << QStringLiteral("reset %1").arg(PageEvents::CounterTrip);
    QTest::addRow("machine hours") << 2 << "Моточасы:" << "Сбросить"
                                   << QStringLiteral("reset %1").arg(PageEvents::CounterMachineHours);
    // The two spaces at the end belong to the caption; without them buttonOf finds no row and
    // returns null.
    QTest::addRow("output 2 on") << 2 << "Цифровой выход 2:  " << "Вкл." << "output 2 on";
    QTest::addRow("output 1 off") << 2 << "Цифровой выход 1:  " << "Выкл." << "output 1 off";
    QTest::addRow("traffic 3") << 3 << "Трафик сервер 3:" << "Сбросить"
                               << QStringLiteral("reset %1").arg(PageEvents::CounterTraffic3);
    QTest::addRow("extension output 15 off") << 4 << "Цифровой выход 15:  " << "Выкл." << "extension output 15 off";
}

// A press asks for its request, then for the interrupt of the state read in progress.
void TestStateButtons::pressAsksThroughThePageEvents()
{
    QFETCH(int, view);
    QFETCH(QString, row);
    QFETCH(QString, button);
    QFETCH(QString, asked);
    StateAssembly a;
    Views v(a);
    Requests requests(&a.events);
    QPushButton *b = buttonOf(v.view(view), row, button);
    QVERIFY2(b, qPrintable(row + QStringLiteral(" / ") + button));
    // A widget set on a cell is transparent unless it fills its own background, and the text of
    // the cell would be painted through it.
    QVERIFY(b->autoFillBackground());
    b->click();
    // The order matters: the request comes first and the interrupt second, with nothing before,
    // between or after.
    QCOMPARE(requests.asked, (QStringList{asked, QStringLiteral("interrupt")}));
    QVERIFY(a.questions.isEmpty());
}

// The question is recorded as title and text joined by "|". The code is given separately, because
// the same command keeps its number while the caption, the button and the question change with the
// language.
void TestStateButtons::destructiveCommandsAskFirst_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("question");
    QTest::addRow("restart") << 0 << "Управление блоком:" << "Рестарт блока" << 1
                             << "Подтверждение|Выполнить команду \"Рестарт блока\"?";
    QTest::addRow("black box") << 0 << "Управление блоком:" << "Очистка черного ящика" << 6
                               << "Подтверждение|Выполнить команду \"Очистка черного ящика\"?";
    QTest::addRow("factory reset") << 0 << "Управление блоком:" << "Сброс к заводским настройкам" << 5
                                   << "Подтверждение|Выполнить команду \"Сброс к заводским настройкам\"?";
    QTest::addRow("engine stop") << 0 << "Управление по CAN-шине:" << "Остановить двигатель" << 15
                                 << "Подтверждение|Выполнить команду \"Остановить двигатель\"?";
    QTest::addRow("engine start") << 0 << "Управление по CAN-шине:" << "Запустить двигатель" << 16
                                  << "Подтверждение|Выполнить команду \"Запустить двигатель\"?";
    QTest::addRow("restart en") << 1 << "Device commands:" << "Restart device" << 1
                                << "Confirmation|Execute command \"Restart device\"?";
}

// "No" sends nothing and interrupts nothing; "yes" sends the command.
void TestStateButtons::destructiveCommandsAskFirst()
{
    QFETCH(int, language);
    QFETCH(QString, group);
    QFETCH(QString, button);
    QFETCH(int, code);
    QFETCH(QString, question);
    // Installed before the views are built, so the captions are already translated when they are
    // created, and declared first so that it outlives them. Language 0 installs nothing.
    Language english(language);
    StateAssembly a{uint8_t(language)};
    Views v(a);
    Requests requests(&a.events);
    QPushButton *b = buttonOf(&v.system, group, button);
    QVERIFY(b);
    // No answer has been queued yet, and this press counts as a "no": the question is recorded but
    // no request follows.
    b->click();
    QCOMPARE(a.questions, QStringList{question});
    QVERIFY(requests.asked.isEmpty());
    // Queues one "yes" for the second press of the same button.
    a.answers = {true};
    b->click();
    QCOMPARE(requests.asked, (QStringList{QStringLiteral("command %1").arg(code), QStringLiteral("interrupt")}));
    // Without a way to ask, nothing is sent.
    StateAssembly silent;
    // Cleared before the builders run, so the buttons are made from a context that already lacks
    // the question.
    silent.context.confirm = nullptr;
    Views w(silent);
    Requests none(&silent.events);
    buttonOf(&w.system, group, button)->click();
    QVERIFY(none.asked.isEmpty());
}

// Built offline, every button is disabled; it follows the connection from then on.
void TestStateButtons::buttonsOnlyWhileConnected()
{
    StateAssembly a;
    // Set before the views are built and without a signal, so the disabled state has to come from
    // the flag itself.
    a.connected = 0;
    Views v(a);
    Requests requests(&a.events);
    const QList<QPushButton *> buttons = allButtons(v);
    // 71 buttons in the order of the views: 3 + 1 + 26 commands in the system view, 2 resets in
    // navigation, two on/off pairs and 1 reset for inputs/outputs, 4 resets in the network view
    // and 15 on/off pairs in the extension tab.
    QCOMPARE(buttons.size(), 3 + 1 + 26 + 2 + 2 * 2 + 1 + 4 + 2 * 15);
    for (QPushButton *b : buttons)
        QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
    // click() does nothing on a disabled button, so neither a command nor an interrupt may be
    // logged.
    buttonOf(&v.system, "Управление фотокамерой:", "Сделать фото")->click();
    QVERIFY(requests.asked.isEmpty());
    // The flag changes before the signal goes out, so a slot sees the same state whether it reads
    // the flag or the argument.
    a.connected = 1;
    emit a.events.connectionChanged(true);
    for (QPushButton *b : buttons)
        QVERIFY2(b->isEnabled(), qPrintable(b->text()));
    a.connected = 0;
    emit a.events.connectionChanged(false);
    for (QPushButton *b : buttons)
        QVERIFY(!b->isEnabled());
    // A type without camera or CAN has no buttons that would do nothing.
    QTreeView plain;
    build_system_view(&plain, profileOf(40), a.context);
    QVERIFY(!findRow(shownRows(&plain), "Управление фотокамерой:"));
    QVERIFY(!findRow(shownRows(&plain), "Управление по CAN-шине:"));
    // Only the three device commands are left for type 40.
    QCOMPARE(plain.findChildren<QPushButton *>().size(), 3);
}

void TestStateButtons::radioTagsBeforeTheFirstUpdate()
{
    StateAssembly a;
    RadioTagsPolling *polling = nullptr;
    NRFBeaconsStateWidget *w = radioWidget(build_radio_tags_tab(profileOf(36), a.context, &polling));
    // The builder hands out the same object that sits in the scroll area, so calling
    // SetCanBeUpdated on `polling` acts on the widget whose texts are read here.
    QCOMPARE(polling, static_cast<RadioTagsPolling *>(w));
    QVERIFY(!w->canBeUpdated());
    QCOMPARE(w->minimumWidth(), 640);
    QCOMPARE(w->scannerText(), QStringLiteral("состояние не известно"));
    QCOMPARE(w->authorizedText(), QStringLiteral("состояние не известно"));
    QCOMPARE(w->visibilityText(1), QStringLiteral("не в зоне видимости"));
    QCOMPARE(w->batteryText(160), QStringLiteral("батарея ок"));
    // Shown, but nothing received from this tracker yet: the initial texts stay.
    polling->SetCanBeUpdated(true);
    // init() has dropped the received marks, so even an allowed refresh finds no value to show.
    emit a.events.stateRefreshed();
    QCOMPARE(w->scannerText(), QStringLiteral("состояние не известно"));
    QCOMPARE(w->visibilityText(33), QStringLiteral("не в зоне видимости"));
}

// Values 0 and 3 give the same text: a scanner state outside 0 to 2 is shown as no link.
void TestStateButtons::radioTagsFromTheStateBuffer_data()
{
    QTest::addColumn<int>("scanner");
    QTest::addColumn<QString>("shown");
    QTest::addRow("0") << 0 << "нет связи";
    QTest::addRow("1") << 1 << "на связи";
    QTest::addRow("2") << 2 << "отключен в настройках";
    QTest::addRow("3") << 3 << "нет связи";
}

void TestStateButtons::radioTagsFromTheStateBuffer()
{
    QFETCH(int, scanner);
    QFETCH(QString, shown);
    StateAssembly a;
    RadioTagsPolling *polling = nullptr;
    NRFBeaconsStateWidget *w = radioWidget(build_radio_tags_tab(profileOf(36), a.context, &polling));
    polling->SetCanBeUpdated(true);
    QVERIFY(storeValue(1650, quint32(scanner)));
    QVERIFY(storeValue(1651, 1));
    // The ten words come in pairs of visibility and battery, each pair covering 32 tags. Tag n
    // uses pair (n - 1) / 32 and bit (n - 1) % 32. Tag 33 is bit 0 of pair 1, so its visibility is
    // in 1654 and its battery in 1655; tag 160 is bit 31 of pair 4, with its battery in 1661.
    for (quint16 id = 1652; id <= 1661; ++id)
        QVERIFY(storeValue(id, 0));
    QVERIFY(storeValue(1654, 1u));         // tag 33 in view
    QVERIFY(storeValue(1661, 0x80000000u)); // tag 160's battery low
    emit a.events.stateRefreshed();
    QCOMPARE(w->scannerText(), shown);
    QCOMPARE(w->authorizedText(), QStringLiteral("да"));
    QCOMPARE(w->visibilityText(33), QStringLiteral("в зоне видимости"));
    // Tags 32 and 34 are the neighbours of the set bit, one in the word before and one in the same
    // word, so a shift by one tag would show here.
    QCOMPARE(w->visibilityText(32), QStringLiteral("не в зоне видимости"));
    QCOMPARE(w->visibilityText(34), QStringLiteral("не в зоне видимости"));
    QCOMPARE(w->batteryText(160), QStringLiteral("батарея разряжена"));
    QCOMPARE(w->batteryText(159), QStringLiteral("батарея ок"));
    // Tag 33 has its visibility bit set and its battery bit clear, which catches a mix-up of the
    // two words of a pair.
    QCOMPARE(w->batteryText(33), QStringLiteral("батарея ок"));
    // The tracker goes away: back to the initial texts.
    a.connected = 0;
    emit a.events.connectionChanged(false);
    QCOMPARE(w->scannerText(), QStringLiteral("состояние не известно"));
    QCOMPARE(w->visibilityText(33), QStringLiteral("не в зоне видимости"));
    QCOMPARE(w->batteryText(160), QStringLiteral("батарея ок"));
    // A refresh while offline must not bring back the values stored above.
    emit a.events.stateRefreshed();
    QCOMPARE(w->scannerText(), QStringLiteral("состояние не известно"));
}

// While another tab is current the labels keep their texts; back on the tab, the next update shows.
void TestStateButtons::radioTagsOnlyWhileTheirTabIsShown()
{
    StateAssembly a;
    RadioTagsPolling *polling = nullptr;
    NRFBeaconsStateWidget *w = radioWidget(build_radio_tags_tab(profileOf(36), a.context, &polling));
    QVERIFY(storeValue(1650, 1));
    polling->SetCanBeUpdated(true);
    emit a.events.stateRefreshed();
    QCOMPARE(w->scannerText(), QStringLiteral("на связи"));
    polling->SetCanBeUpdated(false);
    QVERIFY(storeValue(1650, 2));
    // Puts tags 1 to 32 in view at once, yet the hidden tab must still show tag 1 as out of view
    // after the refresh.
    QVERIFY(storeValue(1652, 0xFFFFFFFFu));
    emit a.events.stateRefreshed();
    QCOMPARE(w->scannerText(), QStringLiteral("на связи"));
    QCOMPARE(w->visibilityText(1), QStringLiteral("не в зоне видимости"));
    polling->SetCanBeUpdated(true);
    emit a.events.stateRefreshed();
    QCOMPARE(w->scannerText(), QStringLiteral("отключен в настройках"));
    // Tag 32 is bit 31 of parameter 1652, the last tag of the first word.
    QCOMPARE(w->visibilityText(32), QStringLiteral("в зоне видимости"));
}

void TestStateButtons::radioTagsInEnglish()
{
    Language english(1);
    StateAssembly a(1);
    RadioTagsPolling *polling = nullptr;
    NRFBeaconsStateWidget *w = radioWidget(build_radio_tags_tab(profileOf(36), a.context, &polling));
    QCOMPARE(w->scannerText(), QStringLiteral("State is unknown"));
    // A received 0 differs from nothing received: the label goes from "State is unknown" to
    // "offline".
    QVERIFY(storeValue(1650, 0));
    QVERIFY(storeValue(1653, 1));
    polling->SetCanBeUpdated(true);
    emit a.events.stateRefreshed();
    QCOMPARE(w->scannerText(), QStringLiteral("offline"));
    QCOMPARE(w->batteryText(1), QStringLiteral("battery discharged"));
    // Parameter 1652 is not stored in this test. In a full run its bytes are still all ones from
    // the test before, and only the missing received mark keeps tag 1 out of view.
    QCOMPARE(w->visibilityText(1), QStringLiteral("out of view"));
}

// The views are widgets, so this main has to create a QApplication before the tests run.
QTEST_MAIN(TestStateButtons)
#include "TestStateButtons.moc"
