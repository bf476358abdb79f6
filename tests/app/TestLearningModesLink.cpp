// The 1-Wire learning modes of the window against the simulated tracker: the tracker's flag goes on
// while the box is open and off when it closes, the slots it learnt are read back and shown, and
// the settings image never keeps the flag, also when the tracker is lost while the box is open.
#include "TestConfigFile.h"
#include "TestWindow.h"
#include "WindowLink.h"

#include "app/DevicePages.h"
#include "app/MainWindow.h"
#include "model/SettingMap.h"
#include "settings/line_edit_widget.h"

#include <QLineEdit>
#include <QTest>

namespace
{

constexpr int kTimeoutMs = 20000;

struct TLearning {
    void (MainWindow::*start)();
    quint16 flag;
    quint16 slotSetting;
};

QByteArray imageFlag(quint16 flag)
{
    return read_setting(resolve_setting(flag, 0));
}

// The values of the flag the tracker was sent, in order.
QList<int> flagWrites(SimTracker *tracker, quint16 flag)
{
    QList<int> values;
    for (const SimTracker::Write &w : tracker->writes()) {
        if (w.id == flag && !w.value.isEmpty())
            values.append(quint8(w.value.at(0)));
    }
    return values;
}

QString slotShown(MainWindow *w, quint16 slotSetting, quint16 subid)
{
    for (line_edit_widget *e : w->findChildren<line_edit_widget *>()) {
        if (e->isBound() && e->field().field().id == slotSetting && e->field().field().subid == subid)
            return e->lineEdit()->text();
    }
    return QStringLiteral("(none)");
}

} // namespace

Q_DECLARE_METATYPE(TLearning)

class TestLearningModesLink : public QObject
{
    Q_OBJECT

private slots:
    void learnt_data();
    void learnt();
    void trackerLostWhileOpen_data();
    void trackerLostWhileOpen();
};

void TestLearningModesLink::learnt_data()
{
    QTest::addColumn<TLearning>("mode");
    QTest::addRow("temperature sensors") << TLearning{&MainWindow::add_temp_sensor, 3368, 3356};
    QTest::addRow("keys") << TLearning{&MainWindow::add_key, 3369, 3254};
}

void TestLearningModesLink::learnt()
{
    QFETCH(TLearning, mode);
    TestConfigFile config("[device]\ndefault_pin=1234\n");
    SerialTracker serial(36, QStringLiteral("RX-40"), QStringLiteral("1234"));
    QVERIFY(!serial.path.isEmpty());
    SimTracker *tracker = serial.tracker;
    tracker->setValue(mode.slotSetting, 2, QByteArray::fromHex("0102030405060708"));
    TestWindow w = TestWindow::make();
    connectSerial(w.get(), serial.path);
    QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(w->deviceTypeCode()), 36, kTimeoutMs);
    // A flag that came with the settings of a tracker left learning.
    write_setting(resolve_setting(mode.flag, 0), QByteArray(1, '\1'));

    bool wasOn = false;
    w.prompts->whileInformation = [&] {
        QTRY_COMPARE_WITH_TIMEOUT(flagWrites(tracker, mode.flag), QList<int>{1}, kTimeoutMs);
        QCOMPARE(imageFlag(mode.flag), QByteArray(1, '\0'));
        wasOn = true;
    };
    (w.get()->*mode.start)();
    QVERIFY(wasOn);
    QTRY_COMPARE_WITH_TIMEOUT(flagWrites(tracker, mode.flag), (QList<int>{1, 0}), kTimeoutMs);
    w->pages()->buildAll(); // the page of the slots is not shown yet
    QTRY_COMPARE_WITH_TIMEOUT(slotShown(w.get(), mode.slotSetting, 2), QStringLiteral("0807060504030201"), kTimeoutMs);
    QCOMPARE(imageFlag(mode.flag), QByteArray(1, '\0'));
}

void TestLearningModesLink::trackerLostWhileOpen_data()
{
    QTest::addColumn<TLearning>("mode");
    QTest::addColumn<QString>("status");
    QTest::addRow("temperature sensors") << TLearning{&MainWindow::add_temp_sensor, 3368, 3356}
                                         << "Связь с устройством потеряна: режим добавления датчиков не выключен";
    QTest::addRow("keys") << TLearning{&MainWindow::add_key, 3369, 3254}
                          << "Связь с устройством потеряна: режим добавления ключей не выключен";
}

void TestLearningModesLink::trackerLostWhileOpen()
{
    QFETCH(TLearning, mode);
    QFETCH(QString, status);
    TestConfigFile config("[device]\ndefault_pin=1234\n");
    SerialTracker serial(36, QStringLiteral("RX-40"), QStringLiteral("1234"));
    QVERIFY(!serial.path.isEmpty());
    SimTracker *tracker = serial.tracker;
    TestWindow w = TestWindow::make();
    auto texts = recordStatus(w.get());
    connectSerial(w.get(), serial.path);
    QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(w->deviceTypeCode()), 36, kTimeoutMs);

    w.prompts->whileInformation = [&] {
        QTRY_COMPARE_WITH_TIMEOUT(flagWrites(tracker, mode.flag), QList<int>{1}, kTimeoutMs);
        serial.sim.stopSerial(serial.path);
        QTRY_VERIFY_WITH_TIMEOUT(!w->isDeviceConnected(), kTimeoutMs);
        // Whatever put the flag into the image meanwhile, closing the box takes it out.
        write_setting(resolve_setting(mode.flag, 0), QByteArray(1, '\1'));
    };
    (w.get()->*mode.start)();
    QCOMPARE(imageFlag(mode.flag), QByteArray(1, '\0'));
    QVERIFY2(texts->contains(status), qPrintable(texts->join('\n')));
    QCOMPARE(flagWrites(tracker, mode.flag), QList<int>{1});
}

QTEST_MAIN(TestLearningModesLink)
#include "TestLearningModesLink.moc"
