// The state views built from a device profile and a page context, with no window: the rows each
// device type gets, captions in both languages, values as shown, the placeholder, and repainting
// only what is shown.
#include "StateViewFixture.h"
#include "tests/common/RepeatRounds.h"

#include "model/DeviceProfileTable.h"
#include "state/StatePages.h"
#include "state/StateRowTables.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QScrollArea>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

#include <ctime>

namespace {

using Builder = void (*)(QTreeView *, const TDeviceProfile &, const PageContext &);

// Fills the view through one builder and reads the rows straight back. A ShownRow holds a model
// index, so the view has to stay alive, and should not be filled again, while that index is still
// in use.
QList<ShownRow> build(Builder builder, const TDeviceProfile &profile, StateAssembly &a, QTreeView *view)
{
    builder(view, profile, a.context);
    return shownRows(view);
}

// The tree inside a tab page, found at any depth below it. A page that is null gives null, so a
// builder that made no page ends up here as a missing view.
QTreeView *tabView(QWidget *page)
{
    return page ? page->findChild<QTreeView *>() : nullptr;
}

// Rows whose value is a parameter of [first, last].
QList<quint16> idsIn(const QList<ShownRow> &rows, quint16 first, quint16 last)
{
    // The ids keep the order of the rows, so comparing the result with range() checks the order
    // and any duplicates as well as which ids are there.
    QList<quint16> ids;
    for (quint16 id : idsOf(rows)) {
        if (id >= first && id <= last)
            ids << id;
    }
    return ids;
}

// Consecutive ids to compare with: range(13, 3) is 13, 14, 15. A count of 0 gives an empty list,
// so the same comparison then demands that the type has no such rows at all.
QList<quint16> range(quint16 first, int count)
{
    QList<quint16> ids;
    for (int i = 0; i < count; ++i)
        ids << quint16(first + i);
    return ids;
}

} // namespace

// Each test builds its views afresh from a profile and a StateAssembly, but they all go through
// the one state_buffer(). A test therefore stores what it needs itself and relies on nothing an
// earlier test received.
class TestStateViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A zone far from UTC: the tracker's clock must still be shown as it is.
        qputenv("TZ", "Asia/Vladivostok");
        // Makes the C library take over the TZ value just set. This happens before the first test,
        // so every conversion in the run sees the same zone.
        tzset();
    }

    // Runs before every test and every data row. Without it, values stored by one row would still
    // count as received in the next and hide a missing placeholder.
    void init() { state_buffer().forgetReceived(); }

    void rowsPerType_data();
    void rowsPerType();
    void inputsAndOutputsOfAType();
    void captions_data();
    void captions();
    void offlineEveryValueShowsThePlaceholder();
    void valuesAsShown_data();
    void valuesAsShown();
    void valueOfAnotherConnectionIsNotShown();
    void onlyTheShownViewRepaints();
    void viewsShareOneStyle();
    void tablesAgreeWithTheStateTable();
};

// One data row per listed device type. Types without a profile are left out, as there is nothing
// to build their views from.
void TestStateViews::rowsPerType_data()
{
    QTest::addColumn<int>("code");
    for (const TDeviceTypeEntry &entry : device_type_list) {
        if (find_device_profile(entry.code))
            QTest::addRow("%s", entry.text) << int(entry.code);
    }
    // Code 40 is added by hand, so it is tested without depending on the device type list.
    QTest::addRow("40") << 40;
}

// What every type gets, by its profile.
void TestStateViews::rowsPerType()
{
    QFETCH(int, code);
    const TDeviceProfile p = profileOf(code);
    StateAssembly a;
    QTreeView view;

    // The same view is filled by four builders in turn. Each list is checked before the next build
    // replaces the rows it was read from.
    const QList<ShownRow> system = build(build_system_view, p, a, &view);
    // The window covers four ids while the expected list has p.servers of them. With two servers
    // only 13 and 14 may appear, and a row for 15 would fail the comparison.
    QCOMPARE(idsIn(system, 13, 16), range(13, p.servers));
    QCOMPARE(idsIn(system, 17, 20), range(17, p.servers));
    QCOMPARE(bool(findRow(system, "Управление фотокамерой:")), bool(p.has_camera));
    QCOMPARE(bool(findRow(system, "Управление по CAN-шине:")), bool(p.has_can));
    QVERIFY(findRow(system, "Управление блоком:"));

    // Geozones over 117 to 166.
    const QList<ShownRow> navigation = build(build_navigation_view, p, a, &view);
    // The window is much wider than the zones in use, so a row beyond the profile's count is
    // caught too. Zone n has id 116 + n, which puts zone 50 at 166.
    QCOMPARE(idsIn(navigation, 117, 216), range(117, p.geozones));
    QCOMPARE(findRow(navigation, "Геозона 50")->id, quint16(166));

    const QList<ShownRow> io = build(build_io_view, p, a, &view);
    // Fuel sensors: 1141 to 1144 under their group, none for 1145.
    QCOMPARE(bool(findRow(io, "Датчики уровня топлива:")), p.fuel_sensors > 0);
    // The window runs on to 1159 so that a row past the last sensor, such as 1145 on a type with
    // four, makes the lists differ.
    QCOMPARE(idsIn(io, 1141, 1159), range(1141, p.fuel_sensors));
    if (p.fuel_sensors) {
        const ShownRow *first = findRow(io, "Датчик уровня топлива 1:  ");
        // Depth 1 means the sensor sits under its group row and not beside it.
        QCOMPARE(first->depth, 1);
        QCOMPARE(first->unit(), QStringLiteral("польз. код"));
    }
    QCOMPARE(bool(findRow(io, "Датчики температуры 1-Wire:")), p.onewire_temp_sensors > 0);
    QCOMPARE(bool(findRow(io, "Датчики вскрытия корпуса:")), p.tamper_sensors > 0);
    QCOMPARE(idsIn(io, 1201, 1219), range(1201, p.tamper_sensors));
    QCOMPARE(bool(findRow(io, "Текущий ключ 1-Wire:")), bool(p.onewire_key_reader));
    QCOMPARE(bool(findRow(io, "Моточасы:")), bool(p.has_machine_hours));
    QVERIFY(findRow(io, "Зажигание:"));

    const QList<ShownRow> network = build(build_network_view, p, a, &view);
    QCOMPARE(idsIn(network, 2008, 2011), range(2008, p.servers));
    QCOMPARE(idsIn(network, 2012, 2015), range(2012, p.servers));

    if (p.has_extension_unit) {
        const QList<ShownRow> extension = shownRows(tabView(build_extension_tab(p, a.context)));
        // One row for the unit itself, four for each input and one for each output: 2 inputs and 3
        // outputs would give 1 + 8 + 3 = 12.
        QCOMPARE(extension.size(), 1 + 4 * p.ext_inputs + p.ext_outputs);
    }
    // Kind 2 is the dashboard. Its row count is fixed and does not follow from any count in the
    // profile.
    if (p.can_dashboard)
        QCOMPARE(shownRows(tabView(build_can_tab(2, p, a.context))).size(), 23);
}

// The table has rows for two digital outputs, pulse and frequency inputs: an instance beyond has
// no row, and no buttons.
void TestStateViews::inputsAndOutputsOfAType()
{
    StateAssembly a;
    QTreeView view;
    for (int code : {45, 50}) {
        const TDeviceProfile p = profileOf(code);
        // A precondition of the checks below: the profile must ask for more outputs than get rows.
        // With a count of two, the missing third row would prove nothing.
        QCOMPARE(int(p.digital_outputs), 4);
        const QList<ShownRow> io = build(build_io_view, p, a, &view);
        QCOMPARE(idsIn(io, 1061, 1079), (QList<quint16>{1061, 1062}));
        QVERIFY(!findRow(io, "Цифровой выход 3:  "));
        QCOMPARE(findRow(io, "Цифровой выход 2:  ")->buttons, (QStringList{"Вкл.", "Выкл."}));
    }
    const QList<ShownRow> io = build(build_io_view, profileOf(50), a, &view);
    QCOMPARE(idsIn(io, 1081, 1099), (QList<quint16>{1081, 1082}));
    QCOMPARE(idsIn(io, 1101, 1119), (QList<quint16>{1101, 1102}));
    // Tampers of a type with two.
    const QList<ShownRow> tampers = build(build_io_view, profileOf(39), a, &view);
    QVERIFY(findRow(tampers, "Датчик вскрытия 1:  "));
    QVERIFY(findRow(tampers, "Датчик вскрытия 2:  "));
    // Code 40: no fuel or 1-Wire groups.
    const QList<ShownRow> plain = build(build_io_view, profileOf(40), a, &view);
    // The captions catch a group row left without sensors, and the id window below catches sensor
    // rows left without their group.
    QVERIFY(!findRow(plain, "Датчики уровня топлива:"));
    QVERIFY(!findRow(plain, "Датчики температуры 1-Wire:"));
    QVERIFY(idsIn(plain, 1141, 1199).isEmpty());
}

void TestStateViews::captions_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("view"); // 0 system, 1 navigation, 2 network, 3 CAN dashboard, 4 inputs
    QTest::addColumn<QString>("caption");
    // 0 is a top-level row, 1 a row inside a group.
    QTest::addColumn<int>("depth");
    QTest::addRow("server ru") << 0 << 0 << "Сервер 1" << 1;
    QTest::addRow("server en") << 1 << 0 << "Server1" << 1;
    QTest::addRow("geofence ru") << 0 << 1 << "Геозона 50" << 1;
    QTest::addRow("geofence en") << 1 << 1 << "Geofence50" << 1;
    QTest::addRow("height ru") << 0 << 1 << "Высота:" << 0;
    QTest::addRow("height en") << 1 << 1 << "Heading:" << 0;
    QTest::addRow("traffic ru") << 0 << 2 << "Трафик сервер 4:" << 0;
    QTest::addRow("traffic en") << 1 << 2 << "Server 4 traffic:" << 0;
    QTest::addRow("sent en") << 1 << 2 << "Sent:" << 1;
    QTest::addRow("abs ru") << 0 << 3 << "CAN: ABS (антиблокировочная система)" << 0;
    QTest::addRow("abs en") << 1 << 3 << "CAN ABS indicator" << 0;
    QTest::addRow("analog input en") << 1 << 4 << "Analog input1:  " << 0;
    QTest::addRow("x axis en") << 1 << 4 << "Accelerometer X axis:" << 0;
    // The unit of this row is the same Russian text in both languages; captions() checks it for
    // this row alone.
    QTest::addRow("fuel unit stays") << 1 << 4 << "Fuel level sensor4:  " << 1;
}

void TestStateViews::captions()
{
    QFETCH(int, language);
    QFETCH(int, view);
    QFETCH(QString, caption);
    QFETCH(int, depth);
    // The language is set before anything is built, and the assembly gets the same number, so
    // captions and context agree.
    Language english(language);
    StateAssembly a{uint8_t(language)};
    const TDeviceProfile p = profileOf(36);
    QTreeView tree;
    QList<ShownRow> rows;
    const Builder builders[] = {build_system_view, build_navigation_view, build_network_view};
    if (view < 3)
        rows = build(builders[view], p, a, &tree);
    else if (view == 3)
        rows = shownRows(tabView(build_can_tab(2, p, a.context)));
    else
        rows = build(build_io_view, p, a, &tree);
    const ShownRow *row = findRow(rows, caption);
    QVERIFY2(row, qPrintable(caption));
    QCOMPARE(row->depth, depth);
    // Only the "fuel unit stays" row has a caption that begins this way.
    if (caption.startsWith(QLatin1String("Fuel")))
        QCOMPARE(row->unit(), QStringLiteral("польз. код"));
}

void TestStateViews::offlineEveryValueShowsThePlaceholder()
{
    // Storing each value back over itself changes no value but marks it as received. The
    // placeholders expected below can then come only from the lost connection.
    for (int r = 0; r < state_param_count; ++r)
        state_buffer().store(r, state_buffer().value(r)); // every value received
    StateAssembly a;
    a.connected = 0;
    const TDeviceProfile p = profileOf(36);
    QList<QTreeView *> views;
    QTreeView fixed[4];
    const Builder builders[] = {build_system_view, build_navigation_view, build_io_view, build_network_view};
    for (int i = 0; i < 4; ++i) {
        builders[i](&fixed[i], p, a.context);
        views << &fixed[i];
    }
    // Tab kinds are numbered from 1, so the last one is kCanTabKinds itself.
    for (int kind = 1; kind <= kCanTabKinds; ++kind)
        views << tabView(build_can_tab(kind, p, a.context));
    views << tabView(build_extension_tab(p, a.context));
    int values = 0;
    for (QTreeView *view : views) {
        for (const ShownRow &row : shownRows(view)) {
            // Rows without a parameter id, such as group rows, have no value to replace.
            if (!row.id)
                continue;
            ++values;
            QCOMPARE(row.value(), QStringLiteral("---"));
        }
    }
    // Guards against a loop that passes because the views came out empty or nearly so.
    QVERIFY(values > 300);
    // Connected, they show values.
    QVERIFY(storeFloat(106, 26.5f));
    // The view is not built again. The flag alone brings the values back, which shows that cells
    // look at the connection when they are read, not when the view is filled.
    a.connected = 1;
    QCOMPARE(findRow(shownRows(&fixed[1]), "HDOP:")->value(), QStringLiteral("26.5"));
}

void TestStateViews::valuesAsShown_data()
{
    QTest::addColumn<int>("language");
    // These numbers are not those of captions_data(): here 2 is the extension tab, there it is the
    // network view.
    QTest::addColumn<int>("view"); // 0 system, 1 navigation, 2 extension, 3 CAN dashboard
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    for (int language : {0, 1}) {
        const bool en = language == 1;
        QTest::addRow("imei %d", language) << language << 0 << "IMEI:" << "860000000000017" << "";
        QTest::addRow("time %d", language) << language << 0 << (en ? "Current time:" : "Текущее время:")
                                           << "2010-01-01 00:00:00" << "UTC";
        // A received zero must show as 0 and not as the placeholder.
        QTest::addRow("latitude 0 %d", language) << language << 1 << (en ? "Latitude:" : "Широта:") << "0" << "";
        QTest::addRow("course %d", language) << language << 1 << (en ? "Direction:" : "Курс:") << "359.5"
                                             << (en ? "deg." : "град.");
        // Caption and value of this row are expected in Russian in both languages.
        QTest::addRow("extension disabled %d", language) << language << 2 << "Плата расширения:"
                                                         << "отключен(а) в настройках" << "";
        QTest::addRow("can yes %d", language) << language << 3 << (en ? "CAN STOP indicator" : "CAN: СТОП")
                                              << (en ? "Yes" : "Да") << "";
        QTest::addRow("can no %d", language) << language << 3
                                             << (en ? "CAN oil pressure/level indicator" : "CAN: Давление/уровень масла")
                                             << (en ? "No" : "Нет") << "";
    }
}

void TestStateViews::valuesAsShown()
{
    QFETCH(int, language);
    QFETCH(int, view);
    QFETCH(QString, caption);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    // Fifteen digits and the closing zero byte of the literal make the 16 bytes stored. The zero
    // must not show up in the text.
    QVERIFY(state_buffer().storeById(kImeiId, QByteArray("860000000000017", 16)));
    // Seconds since 1970 for 2010-01-01 00:00:00 UTC. In the zone set by initTestCase() a
    // conversion to local time would show 10:00:00 instead.
    QVERIFY(storeValue(10, 1262304000u));
    QVERIFY(storeFloat(101, 0.0f));
    QVERIFY(storeFloat(104, 359.5f));
    QVERIFY(storeValue(1260, 2));
    QVERIFY(storeValue(2151, 1));
    QVERIFY(storeValue(2152, 0));
    Language english(language);
    StateAssembly a{uint8_t(language)};
    const TDeviceProfile p = profileOf(36);
    QTreeView tree;
    QList<ShownRow> rows;
    if (view == 0)
        rows = build(build_system_view, p, a, &tree);
    else if (view == 1)
        rows = build(build_navigation_view, p, a, &tree);
    else if (view == 2)
        rows = shownRows(tabView(build_extension_tab(p, a.context)));
    else
        rows = shownRows(tabView(build_can_tab(2, p, a.context)));
    const ShownRow *row = findRow(rows, caption);
    QVERIFY2(row, qPrintable(caption));
    // Column 1 is the value cell. A date is compared through a fixed format, so the result does
    // not depend on how a locale writes dates.
    const QVariant shown = row->index.sibling(row->index.row(), 1).data();
    if (shown.userType() == QMetaType::QDateTime)
        QCOMPARE(shown.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), value);
    else
        QCOMPARE(row->value(), value);
    QCOMPARE(row->unit(), unit);
}

// A value not received since the marks were forgotten (a new connection) shows the placeholder.
void TestStateViews::valueOfAnotherConnectionIsNotShown()
{
    QVERIFY(storeValue(9, 3600));
    StateAssembly a;
    QTreeView view;
    const QList<ShownRow> before = build(build_system_view, profileOf(36), a, &view);
    QCOMPARE(findRow(before, "Время с последней перезагрузки:")->value(), QStringLiteral("3600"));
    state_buffer().forgetReceived();
    // The view is only read again, not rebuilt: forgetting the marks is enough to hide 3600, and
    // the next value stored appears the same way.
    QCOMPARE(findRow(shownRows(&view), "Время с последней перезагрузки:")->value(), QStringLiteral("---"));
    QVERIFY(storeValue(9, 7));
    QCOMPARE(findRow(shownRows(&view), "Время с последней перезагрузки:")->value(), QStringLiteral("7"));
}

// New values, and a connection that comes or goes, repaint the view that is shown; a view on
// another tab is left alone.
void TestStateViews::onlyTheShownViewRepaints()
{
    StateAssembly a;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *shown = new QTreeView;
    auto *hidden = new QTreeView;
    layout->addWidget(shown);
    layout->addWidget(hidden);
    build_system_view(shown, profileOf(36), a.context);
    build_navigation_view(hidden, profileOf(36), a.context);
    QWidget *can = build_can_tab(1, profileOf(36), a.context);
    // A child hidden explicitly before its parent is shown stays hidden, like a view on a tab that
    // is not selected. The CAN page is never shown at all.
    hidden->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Lets the paints of the first showing pass before the counters are installed, so that they
    // count only what the signals cause.
    QCoreApplication::processEvents();
    PaintCounter shownPaints, hiddenPaints, canPaints;
    shown->viewport()->installEventFilter(&shownPaints);
    hidden->viewport()->installEventFilter(&hiddenPaints);
    tabView(can)->viewport()->installEventFilter(&canPaints);

    emit a.events.stateRefreshed();
    QTRY_VERIFY(shownPaints.paints > 0);
    // Back to zero, so the connection change has to cause a paint of its own.
    shownPaints.paints = 0;
    // The flag changes before the signal, because the repaint that follows reads it.
    a.connected = 0;
    emit a.events.connectionChanged(false);
    QTRY_VERIFY(shownPaints.paints > 0);
    // Checked after the shown view has repainted for both signals, so the other views have had
    // their chance to react to each.
    QCOMPARE(hiddenPaints.paints, 0);
    QCOMPARE(canPaints.paints, 0);
    QCOMPARE(findRow(shownRows(shown), "IMEI:")->value(), QStringLiteral("---"));
}

// Every state view uses the one "fusion" style of the program, however often the views are built.
void TestStateViews::viewsShareOneStyle()
{
    // Fetched before the styles are counted, so that creating the shared style on first use does
    // not look like growth.
    QStyle *fusion = PageContext::fusionStyle();
    const int styles = qApp->findChildren<QStyle *>().size();
    QTreeView fixed;
    for (int round = 0; round < repeatRounds(20); ++round) {
        StateAssembly a;
        const TDeviceProfile p = profileOf(36);
        // Inside this loop build is the current builder, not the helper of that name above.
        for (Builder build : {build_system_view, build_navigation_view, build_io_view, build_network_view}) {
            build(&fixed, p, a.context);
            QCOMPARE(fixed.style(), fusion);
        }
        QCOMPARE(tabView(build_can_tab(3, p, a.context))->style(), fusion);
        QCOMPARE(tabView(build_extension_tab(p, a.context))->style(), fusion);
    }
    // The count is the same after all rounds: no build has left another style among the
    // application's children.
    QCOMPARE(qApp->findChildren<QStyle *>().size(), styles);
}

// Each value row of the tables names a parameter family the state table has, of a type its kind
// can show.
void TestStateViews::tablesAgreeWithTheStateTable()
{
    const TStateRowTable tables[] = {systemStateRows(), navigationStateRows(), ioStateRows(), networkStateRows(),
                                     extensionStateRows()};
    int rows = 0;
    for (const TStateRowTable &t : tables) {
        for (int i = 0; i < t.count; ++i) {
            const TStateRow &row = t.rows[i];
            // Counted before the skips below, so group rows and the analog outputs are part of the
            // total checked at the end.
            ++rows;
            if (row.form != EStateRowForm::Value)
                continue;
            // The first instance: n = 1 for a numbered row or a child of a numbered group.
            const quint16 id = quint16(row.id + (row.count || row.child ? 1 : 0));
            quint8 type = 0;
            const quint8 size = lookup_state_param(id, 0, nullptr, nullptr, &type);
            // count points to a member of TDeviceProfile, so it also tells which family a row
            // belongs to.
            if (row.count == &TDeviceProfile::analog_outputs) {
                QCOMPARE(int(size), 0); // no device type has analog outputs, the table no rows
                continue;
            }
            QVERIFY2(size > 0, qPrintable(QString::number(id)));
            // A text row needs a text parameter at least as long as the length it reads. Every
            // other kind needs a number, so both text and binary types are refused.
            if (row.kind == KindText)
                QVERIFY2(type == ValueText && row.length <= size, qPrintable(QString::number(id)));
            else
                QVERIFY2(type != ValueText && type != ValueBinary, qPrintable(QString::number(id)));
            if (row.kind == KindLinkState)
                QCOMPARE(int(type), int(ValueU8));
        }
    }
    // The total is 68. Adding or removing a row in any of the five tables means changing this sum
    // too.
    QCOMPARE(rows, 10 + 16 + 27 + 9 + 6);
}

// Creates the QApplication that the widgets, styles and qApp lookups need, then runs the slots.
// The moc file is included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestStateViews)
#include "TestStateViews.moc"
