// Following the CAN processor's flashing through the update percentages, and the CAN information
// text in both languages.
#include "GoldenBoot.h"

#include "canupdate/CanProgress.h"
#include "canupdate/CanUpdateTexts.h"
#include "resources/ZarvoResources.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

#include <limits>

// Checks the CAN update's progress tracker and display texts against tables of expected results. A
// test starts a CanProgress, feeds take() a series of percentages and compares the steps it
// returns and the number left in shown(). start() has to come before the first read that counts;
// giving it a firmware record opens a second way to finish, through the record passed along with
// take(). The text test builds its strings from the same golden record, with and without the
// English translator.
Q_DECLARE_METATYPE(QVector<float>)
Q_DECLARE_METATYPE(ECanResult)

namespace
{

using Step = CanProgress::EStep;

// Gives words so that a whole run compares as one line. A value outside the list gives an empty
// string, which matches no expected word.
QString stepName(Step s)
{
    switch (s) {
    case Step::Idle:
        return QStringLiteral("idle");
    case Step::Waiting:
        return QStringLiteral("waiting");
    case Step::Rising:
        return QStringLiteral("rising");
    case Step::Finished:
        return QStringLiteral("finished");
    case Step::Stalled:
        return QStringLiteral("stalled");
    }
    return QString();
}

} // namespace

class TestCanProgress : public QObject
{
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void stallAfterReads();
    void hundredWithNewFirmware_data();
    void hundredWithNewFirmware();
    void clamp_data();
    void clamp();
    void texts_data();
    void texts();
};

void TestCanProgress::steps_data()
{
    QTest::addColumn<QVector<float>>("percents");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("shown");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::addRow("0, 60, 100") << QVector<float>{0, 60, 100} << "rising rising finished" << 100;
    // A 100 before any lower reading may be left from an earlier flashing, so it gives waiting;
    // the drop to 0 begins the run and the later 100 ends it.
    QTest::addRow("stale 100, 0, 40, 100") << QVector<float>{100, 0, 40, 100}
                                           << "waiting rising rising finished" << 100;
    QTest::addRow("40, 100") << QVector<float>{40, 100} << "rising finished" << 100;
    // The second 40 is the first read without a change and must still give waiting, so kStallReads
    // has to be at least 2.
    QTest::addRow("40, 40") << QVector<float>{40, 40} << "rising waiting" << 40;
    // Readings are clamped before they are compared: NaN and -5 both become 0, so the second is no
    // change, and 300 becomes 100 and ends the run.
    QTest::addRow("NaN, -5, 300") << QVector<float>{nan, -5, 300} << "rising waiting finished" << 100;
    QTest::addRow("59.9 truncated") << QVector<float>{59.9f} << "rising" << 59;
    QTest::addRow("after the end") << QVector<float>{0, 100, 50} << "rising finished idle" << 100;
}

void TestCanProgress::steps()
{
    QFETCH(QVector<float>, percents);
    QFETCH(QString, steps);
    QFETCH(int, shown);
    CanProgress p;
    // A read before start() gives idle, and its 50 does not affect the steps that follow.
    QCOMPARE(stepName(p.take(50)), QStringLiteral("idle"));
    p.start();
    QStringList taken;
    for (float v : percents)
        taken << stepName(p.take(v));
    QCOMPARE(taken.join(QLatin1Char(' ')), steps);
    QCOMPARE(p.shown(), shown);
}

void TestCanProgress::stallAfterReads()
{
    // The two values reach the stall differently. At 40 the first read is a rise and is not
    // counted, so the stall comes on read kStallReads + 1. At 100 there is no rise, the first read
    // already counts, and the stall comes on read kStallReads.
    for (float still : {40.0f, 100.0f}) {
        CanProgress p;
        p.start();
        if (still < 100)
            QCOMPARE(p.take(still), Step::Rising);
        for (int i = 1; i < CanProgress::kStallReads; ++i)
            QCOMPARE(p.take(still), Step::Waiting);
        QCOMPARE(p.take(still), Step::Stalled);
        QVERIFY(!p.active());
    }
}

// A tracker that reports 100 from the first read: the update is over when the processor's firmware
// (date or version) differs from the one the update started from, not when only something else does.
void TestCanProgress::hundredWithNewFirmware_data()
{
    QTest::addColumn<int>("changedByte"); // -1: none
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("step");
    QTest::addRow("same firmware") << -1 << true << "waiting";
    QTest::addRow("new version") << 13 << true << "finished";
    QTest::addRow("new date") << 8 << true << "finished";
    QTest::addRow("new date, year") << 10 << true << "finished";
    QTest::addRow("other hardware number only") << 11 << true << "waiting";
    // Byte 22 marks the record as present; with it at 0 the changed version does not count.
    QTest::addRow("new version, record absent") << 13 << false << "waiting";
}

void TestCanProgress::hundredWithNewFirmware()
{
    QFETCH(int, changedByte);
    QFETCH(bool, present);
    QFETCH(QString, step);
    const TCan_boot_inf before = goldenBoot();
    TCan_boot_inf now = before;
    // Flipping the lowest bit gives a value sure to differ from the golden one. The -1 must not
    // reach the index, where size_t would make it a huge number.
    if (changedByte >= 0)
        now.bytes[size_t(changedByte)] ^= 0x01;
    if (!present)
        now.bytes[22] = 0;
    CanProgress p;
    p.start(before);
    // The first 100 comes with the unchanged record and has to wait, yet shown() already gives
    // 100: the number follows the reading, not the step.
    QCOMPARE(stepName(p.take(100, &before)), QStringLiteral("waiting"));
    QCOMPARE(p.shown(), 100);
    QCOMPARE(stepName(p.take(100, &now)), step);
    QCOMPARE(p.shown(), 100);
    // Without the firmware before, a 100 alone is never an end.
    CanProgress unknown;
    unknown.start();
    QCOMPARE(stepName(unknown.take(100, &now)), QStringLiteral("waiting"));
}

void TestCanProgress::clamp_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("clamped");
    QTest::addRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 0;
    QTest::addRow("-5") << -5.0f << 0;
    QTest::addRow("300") << 300.0f << 100;
    QTest::addRow("infinity") << std::numeric_limits<float>::infinity() << 100;
    // Cut, not rounded: rounding would give 100, the value that can end an update.
    QTest::addRow("99.99") << 99.99f << 99;
}

void TestCanProgress::clamp()
{
    QFETCH(float, value);
    QFETCH(int, clamped);
    QCOMPARE(CanProgress::clamp(value), clamped);
}

void TestCanProgress::texts_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("information");
    QTest::addColumn<QStringList>("results");
    // Without a translator the source texts appear, which are Russian. The golden bytes 1B 1C 1D
    // give X027-1c-1d, the first in decimal with three digits, the others in hexadecimal.
    QTest::addRow("ru") << false
                        << QStringLiteral("Информация о CAN-процессоре:\nВерсия процессора: X027-1c-1d\n"
                                          "Дата прошивки: 1a.19.18\nПроцент обновления ПО CAN процессора: 42\n")
                        << QStringList{"Обновление ПО CAN-процессора загружено",
                                       "Ошибка авторизации, неправильный логин или пароль", "Ошибка ID CAN-процессора",
                                       "Ошибка подключения к серверу CAN-LOG",
                                       "Для данного процессора обновления отсутствуют",
                                       "Ошибка памяти во время обновления",
                                       "Файл обновления CAN-процессора слишком короткий",
                                       "Обновление ПО CAN-процессора отменено",
                                       "Файл обновления CAN-процессора на сервере CAN-LOG слишком большой для прошивки: "
                                       "трекер не изменён, сообщите об этом поставщику CAN-процессора"};
    QTest::addRow("en") << true
                        << QStringLiteral("CAN mcu information:\nMCU version: X027-1c-1d\n"
                                          "Firmware date: 1a.19.18\nCAN MCU firmware update percentage: 42\n")
                        << QStringList{"CAN mcu firmware downloaded", "Authorization error, login/password uncorrect",
                                       "CAN mcu ID error", "CAN-LOG server connection error",
                                       "It's no updates for this mcu on server", "Memory error ",
                                       "The CAN mcu update file is too short", "CAN mcu firmware update cancelled",
                                       "The CAN mcu update file on the CAN-LOG server is too large to be firmware: the "
                                       "tracker is unchanged; report this to the CAN mcu vendor"};
}

void TestCanProgress::texts()
{
    QFETCH(bool, english);
    QFETCH(QString, information);
    QFETCH(QStringList, results);
    initZarvoResources();
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(":/QtLanguage_en.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    QCOMPARE(CanUpdateTexts::information(goldenBoot(), 42), information);
    QStringList shown;
    // Walks the results by number, so the enumerators from 1 to FileTooLarge must be consecutive
    // and in the order of the nine expected texts. A result added after FileTooLarge is not
    // reached until this bound changes.
    for (int r = 1; r <= int(ECanResult::FileTooLarge); ++r)
        shown << CanUpdateTexts::result(ECanResult(r));
    QCOMPARE(shown, results);
    QCoreApplication::removeTranslator(&translator);
}

QTEST_GUILESS_MAIN(TestCanProgress)
#include "TestCanProgress.moc"
