// The tracker's vocabulary, kept once in model/: the device commands, with their codes, serving
// order, texts, buttons and command-line names.

#include "model/DeviceCommandTable.h"

#include <QSet>
#include <QtTest>

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void deviceCommandsAreUnique();
    void deviceCommandServingOrder();
    void deviceCommandRows_data();
    void deviceCommandRows();
};

void TestCatalogue::deviceCommandsAreUnique()
{
    QCOMPARE(device_command_count, 31);
    QSet<int> codes;
    QSet<QString> cliNames;
    for (const TDeviceCommandRow &c : device_commands) {
        codes.insert(c.code);
        cliNames.insert(QString::fromLatin1(c.cliName));
        QVERIFY(c.code < device_command_code_limit);
        QVERIFY(c.sentText);
        // Restart commands have no error text; the others always have one.
        QCOMPARE(c.failedText == nullptr, c.kind == ECommandKind::Restart);
        QCOMPARE(c.buttonText == nullptr, c.group == ECommandGroup::None);
    }
    QCOMPARE(codes.size(), device_command_count);
    QCOMPARE(cliNames.size(), device_command_count);
    QCOMPARE(device_command_code_limit, 36);
}

// Reboot, black box, factory reset; then photo, blinker, open doors, close doors, then by code.
void TestCatalogue::deviceCommandServingOrder()
{
    QList<int> order;
    for (const TDeviceCommandRow &c : device_commands)
        order << c.code;
    QList<int> expected{1, 6, 5, 8, 9, 11, 10};
    for (int code = 12; code <= 35; ++code)
        expected << code;
    QCOMPARE(order, expected);
}

void TestCatalogue::deviceCommandRows_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("cliName");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("confirm");
    QTest::addRow("reboot") << int(DeviceCommand::Reboot) << "restart"
                            << "Отправлена команда на перезагрузку устройства - устройство отключено"
                            << "Рестарт блока" << true;
    QTest::addRow("blinker") << int(DeviceCommand::BlinkerFlash) << "blinker-flash"
                             << "Отправлена команда \"Моргнуть габаритами\"" << "Моргнуть поворотниками" << false;
    QTest::addRow("stop engine") << int(DeviceCommand::StopEngine) << "stop-engine"
                                 << "Отправлена команда \"Остановить двигатель\"" << "Остановить двигатель" << true;
    QTest::addRow("horn and blink") << int(DeviceCommand::HornAndBlink) << "horn-and-blink"
                                    << "Отправлена команда \"Поворотники + клаксон\"" << "Габариты и клаксон" << false;
    QTest::addRow("self-test, no button") << int(DeviceCommand::SelfTest) << "self-test"
                                          << "Отправлена команда \"Запуск самодиагностики\"" << QString() << false;
}

void TestCatalogue::deviceCommandRows()
{
    QFETCH(int, code);
    QFETCH(QString, cliName);
    QFETCH(QString, sent);
    QFETCH(QString, button);
    QFETCH(bool, confirm);
    const TDeviceCommandRow *c = find_device_command(uint8_t(code));
    QVERIFY(c);
    QCOMPARE(find_device_command(cliName), c);
    QCOMPARE(QString::fromUtf8(c->sentText), sent);
    QCOMPARE(c->buttonText ? QString::fromUtf8(c->buttonText) : QString(), button);
    QCOMPARE(c->confirm, confirm);
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "TestCatalogue.moc"
