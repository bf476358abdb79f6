// action_dialog on a guarded image: the sections of each device type, the CAN command bits that
// "Ok" stores, a reload while the dialog is open, and the SMS text that fits its 19 bytes.
#include "ScenarioTestKit.h"
#include "tests/settings/GuardedImage.h"
#include "tests/settings/SettingsTestKit.h"

#include "model/Cp1251.h"
#include "scenarios/action_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

using namespace ScenarioTestKit;

namespace
{

constexpr int kIndex = 2;

QByteArray canBytes(quint32 bits)
{
    char bytes[4];
    qToLittleEndian(bits, bytes);
    return QByteArray(bytes, 4);
}

// The captions of the dialog's setting-bound editors, in layout order.
QStringList editorCaptions(const action_dialog &dialog)
{
    QStringList captions;
    for (QWidget *editor : dialog.findChildren<QWidget *>()) {
        if (!qobject_cast<check_edit_widget *>(editor) && !qobject_cast<combo_widget *>(editor) &&
            !qobject_cast<line_edit_widget *>(editor))
            continue;
        captions.append(editor->findChild<QLabel *>()->text());
    }
    return captions;
}

} // namespace

class TestActionDialog : public QObject
{
    Q_OBJECT

private slots:
    void sectionsPerType_data();
    void sectionsPerType();
    void untickingAnOutputKeepsItsTime();
    void eachBoxGivesItsBit_data();
    void eachBoxGivesItsBit();
    void allBoxesAndTheBitsBeyond();
    void noCanProcessorNoBits();
    void okButtonStoresAndAccepts();
    void reloadWhileOpen();
    void smsTextFitsItsBytes_data();
    void smsTextFitsItsBytes();
};

void TestActionDialog::sectionsPerType_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("outputs"); // the output numbers offered; 0 none
    QTest::addColumn<int>("smsEntries");
    QTest::addColumn<int>("canBoxes");
    const QStringList outputs = {"Включить цифровой выход:", "На время, с:", "Выключить цифровой выход:",
                                 "На время, с:"};
    const QStringList extension = {"Включить внешний цифровой выход:", "На время, с:",
                                   "Выключить внешний цифровой выход:", "На время, с:"};
    const QStringList sms = {"Отправить СМС на номер", "Текст СМС:"};
    const QStringList call = {"Звонок на авторизованный номер"};
    const QStringList photo = {"Сделать фото"};
    QTest::addRow("36") << 36 << outputs + extension + sms + photo << 2 << 11 << 26;
    QTest::addRow("37") << 37 << outputs + extension + sms + photo << 2 << 11 << 0;
    QTest::addRow("45") << 45 << outputs + extension << 4 << 0 << 26;
    QTest::addRow("50") << 50 << call + outputs + extension + sms + photo << 4 << 11 << 26;
    QTest::addRow("52") << 52 << call + outputs + extension + sms + photo << 2 << 11 << 0;
}

void TestActionDialog::sectionsPerType()
{
    QFETCH(int, code);
    QFETCH(QStringList, captions);
    QFETCH(int, outputs);
    QFETCH(int, smsEntries);
    QFETCH(int, canBoxes);
    GuardedImage image;
    image.preset(recordOffset(kIndex, 15), QByteArray(5, 0));
    action_dialog dialog(kIndex, profileOf(code));
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Настройки сценария 3"));
    QCOMPARE(dialog.minimumWidth(), 650);
    QCOMPARE(editorCaptions(dialog), captions);
    auto *output = SettingsTestKit::editorOf<check_edit_widget>(&dialog, 4001, kIndex, 16);
    QCOMPARE(output->spinBox()->minimum(), 1);
    QCOMPARE(output->spinBox()->maximum(), outputs);
    QCOMPARE(SettingsTestKit::editorOf<check_edit_widget>(&dialog, 4001, kIndex, 17)->spinBox()->maximum(), 255);
    auto *sms = SettingsTestKit::editorOf<combo_widget>(&dialog, 4001, kIndex, 20);
    QCOMPARE(sms ? sms->comboBox()->count() : 0, smsEntries);
    if (sms) {
        QCOMPARE(sms->comboBox()->itemText(0), QStringLiteral("Не отправлять"));
        QCOMPARE(sms->comboBox()->itemText(10), QStringLiteral("10"));
        QCOMPARE(sms->comboBox()->toolTip(),
                 QStringLiteral("Отправка СМС на один из авторизованных телефонных номеров"));
    }
    QCOMPARE(dialog.canBoxes().size(), canBoxes);
    for (QCheckBox *box : dialog.canBoxes())
        QVERIFY(!box->accessibleName().isEmpty());
}

void TestActionDialog::untickingAnOutputKeepsItsTime()
{
    GuardedImage image;
    image.preset(recordOffset(kIndex, 16), QByteArray::fromHex("021e"));
    action_dialog dialog(kIndex, profileOf(36));
    auto *output = SettingsTestKit::editorOf<check_edit_widget>(&dialog, 4001, kIndex, 16);
    QVERIFY(output->checkBox()->isChecked());
    output->checkBox()->click();
    QVERIFY2(image.onlyChanged(recordOffset(kIndex, 16), QByteArray(1, 0)), qPrintable(image.describe()));
    QCOMPARE(int(settings_image().read(recordOffset(kIndex, 17), 1).at(0)), 30);
}

void TestActionDialog::eachBoxGivesItsBit_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QByteArray>("bytes");
    // Byte and bit of every box, in the order of the boxes.
    const int bits[26][2] = {{46, 0}, {46, 1}, {46, 2}, {46, 3}, {46, 4}, {46, 5}, {46, 7}, {46, 6}, {47, 0},
                             {47, 1}, {47, 2}, {47, 3}, {47, 4}, {47, 5}, {47, 6}, {47, 7}, {48, 0}, {48, 1},
                             {48, 2}, {48, 3}, {48, 4}, {48, 5}, {48, 6}, {48, 7}, {49, 0}, {49, 1}};
    for (int i = 0; i < 26; ++i) {
        QByteArray bytes(4, 0);
        bytes[bits[i][0] - 46] = char(1 << bits[i][1]);
        QTest::addRow("box %d", i + 1) << i << bytes;
    }
}

// From a zero field each box alone stores its bit (box 7 0x80, box 8 0x40 in byte 46).
void TestActionDialog::eachBoxGivesItsBit()
{
    QFETCH(int, box);
    QFETCH(QByteArray, bytes);
    GuardedImage image;
    image.preset(recordOffset(kIndex, 46), QByteArray(4, 0));
    action_dialog dialog(kIndex, profileOf(36));
    dialog.canBoxes().at(box)->click();
    QVERIFY(image.unchanged());
    dialog.accepted();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY2(image.onlyChanged(recordOffset(kIndex, 46), bytes), qPrintable(image.describe()));
    if (box == 6)
        QCOMPARE(bytes, QByteArray::fromHex("80000000"));
    if (box == 7)
        QCOMPARE(bytes, QByteArray::fromHex("40000000"));
}

// All boxes give FF FF FF 03; bits 2 to 7 of byte 49 are no box's and stay as they are.
void TestActionDialog::allBoxesAndTheBitsBeyond()
{
    struct TCase {
        quint32 before;
        quint32 after;
    };
    for (const TCase &c : {TCase{0, 0x03FFFFFF}, TCase{0xFC000000, 0xFFFFFFFF}, TCase{0xFFFFFFFF, 0xFC000000},
                           TCase{0x03FFFFFF, 0}}) {
        GuardedImage image;
        image.preset(recordOffset(kIndex, 46), canBytes(c.before));
        action_dialog dialog(kIndex, profileOf(36));
        for (QCheckBox *box : dialog.canBoxes())
            box->click();
        dialog.accepted();
        QVERIFY2(image.onlyChanged(recordOffset(kIndex, 46), canBytes(c.after)), qPrintable(image.describe()));
    }
}

void TestActionDialog::noCanProcessorNoBits()
{
    GuardedImage image;
    action_dialog dialog(kIndex, profileOf(37));
    QVERIFY(dialog.canBoxes().isEmpty());
    dialog.accepted();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(image.unchanged());
}

// The "Ok" button reaches the slot once: the dialog is accepted and its accepted() signal goes out
// once.
void TestActionDialog::okButtonStoresAndAccepts()
{
    GuardedImage image;
    image.preset(recordOffset(kIndex, 46), canBytes(0));
    action_dialog dialog(kIndex, profileOf(36));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.canBoxes().at(6)->click();
    QPushButton *ok = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Ok"))
            ok = button;
    }
    QVERIFY(ok);
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(accepted.count(), 1);
    QVERIFY2(image.onlyChanged(recordOffset(kIndex, 46), canBytes(0x80)), qPrintable(image.describe()));
}

// While the dialog is open the settings are downloaded: its editors and the untouched boxes show
// the new record, a box the user toggled keeps the user's choice, and "Ok" stores only that box.
void TestActionDialog::reloadWhileOpen()
{
    GuardedImage image;
    image.preset(recordOffset(kIndex, 46), canBytes(0));
    action_dialog dialog(kIndex, profileOf(36));
    dialog.canBoxes().at(0)->click();
    // The download: box 1's bit stays 0, box 3's bit is set, the SMS number becomes 3.
    GuardedImage::set(recordOffset(kIndex, 46), canBytes(0x04));
    GuardedImage::set(recordOffset(kIndex, 20), QByteArray(1, 3));
    image.snap();
    dialog.reload();
    QVERIFY(dialog.canBoxes().at(0)->isChecked());
    QVERIFY(dialog.canBoxes().at(2)->isChecked());
    QCOMPARE(SettingsTestKit::editorOf<combo_widget>(&dialog, 4001, kIndex, 20)->comboBox()->currentText(),
             QStringLiteral("3"));
    QVERIFY(image.unchanged());
    dialog.accepted();
    QVERIFY2(image.onlyChanged(recordOffset(kIndex, 46), canBytes(0x05)), qPrintable(image.describe()));
}

void TestActionDialog::smsTextFitsItsBytes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addRow("long") << "Тревога! Дверь открыта" << "Тревога! Дверь откр";
    QTest::addRow("short") << "Ок" << "Ок";
    QTest::addRow("not in the code page") << "Ключ ✓" << "Ключ ✓";
}

// The line edit takes at most 19 characters, one byte each: what it shows is what is stored, and
// byte 40 is never touched.
void TestActionDialog::smsTextFitsItsBytes()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    GuardedImage image;
    image.preset(recordOffset(kIndex, 21), QByteArray(19, 0));
    action_dialog dialog(kIndex, profileOf(36));
    QLineEdit *edit = SettingsTestKit::editorOf<line_edit_widget>(&dialog, 4001, kIndex, 21)->lineEdit();
    SettingsTestKit::typeText(edit, typed);
    QCOMPARE(edit->text(), shown);
    QByteArray stored = Cp1251::encode(shown);
    QCOMPARE(stored.size(), shown.size());
    stored.append(QByteArray(19 - stored.size(), 0));
    QVERIFY2(image.onlyChanged(recordOffset(kIndex, 21), stored), qPrintable(image.describe()));
}

QTEST_MAIN(TestActionDialog)
#include "TestActionDialog.moc"
