// The CAN and radio-tag settings tabs on a guarded image: the program number and the frame
// interval of setting 3370, the radio-tag reader's interface and the tag identifiers; the update
// button's request; captions in both languages.
#include "GuardedImage.h"
#include "SettingsTestKit.h"

#include "settings/NRFBeaconsSettingsWidget.h"
#include "settings/SettingsPages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

using namespace SettingsTestKit;

namespace
{

// Rows are found by position in the order findChildren returns them: row 0 edits the program
// number and row 1 the frame interval. A row added ahead of these would shift every test that uses
// the helper.
QSpinBox *spinOf(QWidget *tab, int row)
{
    return tab->findChildren<check_edit_widget *>().at(row)->spinBox();
}

void typeInto(QSpinBox *spin, const QString &text)
{
    // The selection makes the first typed character replace the old value; without it the new
    // digits would be mixed with those already shown.
    spin->selectAll();
    typeText(spin, text);
}

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    // Empty text has no character to replace the selection with, so Backspace deletes it;
    // otherwise the "emptied" row would leave the old identifier in the field.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    typeText(edit, text);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Every test builds its own Assembly, so no editor or listener carries over; those that
// check stored bytes also hold a GuardedImage.
class TestSettingsTabs : public QObject
{
    Q_OBJECT

private slots:
    void canTabRows();
    void programNumberKeepsTheByteAfter();
    void intervalShowsTheStoredValue();
    void updateButtonAsksTheWindow();
    void radioTagSlots();
    void tagIdentifiers_data();
    void tagIdentifiers();
    void tagFieldsLineUp();
    void unknownInterfaceIsNotRewritten();
    void captions_data();
    void captions();
};

void TestSettingsTabs::canTabRows()
{
    // The image exists before the tab is built, so the final check covers writes made while
    // building as well.
    GuardedImage image;
    Assembly a;
    QWidget *tab = build_can_settings_tab(profileOf(36), a.context);
    QCOMPARE(tab->findChildren<check_edit_widget *>().size(), 2);
    QCOMPARE(spinOf(tab, 0)->maximum(), 65535);
    QCOMPARE(spinOf(tab, 1)->maximum(), 255);
    QVERIFY(!tab->findChildren<check_edit_widget *>().at(0)->checkBox());
    // Two listeners for two rows.
    QCOMPARE(a.ownEvents.reloadListeners(), 2);
    QVERIFY(tab->findChild<QLabel *>(QStringLiteral("can_info_label")));
    QVERIFY(image.unchanged());
}

void TestSettingsTabs::programNumberKeepsTheByteAfter()
{
    const TDeviceProfile profile = profileOf(36);
    // The last but one argument of offsetOf is the byte within the setting: 0 is where the program
    // number starts, while the interval sits at byte 2.
    const int base = offsetOf(3370, 0, 0, profile);
    GuardedImage image;
    Assembly a;
    QWidget *tab = build_can_settings_tab(profile, a.context);
    // Building alone is not relied on to fill the editors; the reload loads them from the image
    // before anything is typed.
    emit a.ownEvents.settingsReloaded();
    typeInto(spinOf(tab, 0), QStringLiteral("3370"));
    // The number is stored low byte first: 3370 is 0x0D2A, hence 2a 0d. Only these two bytes may
    // differ, so the interval in the third must survive the edit.
    QVERIFY2(image.onlyChanged(base, hex("2a0d")), qPrintable(image.describe()));
    // The setting ends the image (offset 6466 is one past its last byte): an edit never reaches past
    // the setting's three bytes, whatever lies after them.
    QCOMPARE(base + 3, SettingsImage::Size);
    // The largest interval, 255, fills the third byte with ff. The expected run still begins at
    // base because the earlier edit remains in the image.
    typeInto(spinOf(tab, 1), QStringLiteral("255"));
    QVERIFY2(image.onlyChanged(base, hex("2a0dff")), qPrintable(image.describe()));
    QVERIFY(settings_image().read(SettingsImage::Size, 1).isEmpty());
}

void TestSettingsTabs::intervalShowsTheStoredValue()
{
    const TDeviceProfile profile = profileOf(36);
    GuardedImage image;
    // Preset bytes count as the starting state, which is why unchanged() can hold at the end. Here
    // c8 is 200, and the exact text comparison also rules out a prefix or suffix in the spin box.
    image.preset(offsetOf(3370, 0, 2, profile), hex("c8"));
    Assembly a;
    QWidget *tab = build_can_settings_tab(profile, a.context);
    emit a.ownEvents.settingsReloaded();
    QCOMPARE(spinOf(tab, 1)->text(), QStringLiteral("200"));
    QVERIFY(image.unchanged());
}

void TestSettingsTabs::updateButtonAsksTheWindow()
{
    Assembly a;
    QWidget *tab = build_can_settings_tab(profileOf(36), a.context);
    // The spy records only signals emitted after it is made, so it must precede the click.
    QSignalSpy asked(&a.ownEvents, &PageEvents::canUpdateRequested);
    tab->findChild<QPushButton *>(QStringLiteral("UpdateCanFirmware"))->click();
    QCOMPARE(asked.size(), 1);
}

void TestSettingsTabs::radioTagSlots()
{
    GuardedImage image;
    Assembly a;
    QWidget *area = build_radio_tags_settings_tab(profileOf(36), a.context);
    auto *widget = qobject_cast<NRFBeaconsSettingsWidget *>(qobject_cast<QScrollArea *>(area)->widget());
    QVERIFY(widget);
    QCOMPARE(widget->minimumWidth(), 640);
    QCOMPARE(widget->findChildren<line_edit_widget *>().size(), int(profileOf(36).radio_tags));
    QCOMPARE(widget->findChildren<combo_widget *>().size(), 1);
    // One listener serves the whole page, the interface combo and all the tag fields together,
    // unlike the CAN tab with one for each row.
    QCOMPARE(a.ownEvents.reloadListeners(), 1);
    QVERIFY(image.unchanged());
}

void TestSettingsTabs::tagIdentifiers_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("after");
    // Identifiers are stored low byte first and shown high byte first: 0d 0c 0b 0a reads 0A0B0C0D,
    // and typing ABCDEF01 stores 01 ef cd ab.
    QTest::addRow("0D 0C 0B 0A, then ABCDEF01")
        << hex("0d0c0b0a") << "0A0B0C0D" << "ABCDEF01" << hex("01efcdab");
    // Clearing a field stores four zero bytes, and the next row shows the reverse: four zero bytes
    // appear as an empty field.
    QTest::addRow("emptied") << hex("78563412") << "12345678" << "" << hex("00000000");
    QTest::addRow("empty slot, lower-case typed") << hex("00000000") << "" << "deadbeef" << hex("efbeadde");
}

void TestSettingsTabs::tagIdentifiers()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QByteArray, after);
    const TDeviceProfile profile = profileOf(36);
    // Slots count from zero, so the last one is the number of tags less one. Using it checks the
    // offset at the far end of the array.
    const quint16 last = quint16(profile.radio_tags - 1);
    const int offset = offsetOf(5035, last, 0, profile);
    GuardedImage image;
    image.preset(offset, stored);
    Assembly a;
    QWidget *area = build_radio_tags_settings_tab(profile, a.context);
    emit a.ownEvents.settingsReloaded();
    line_edit_widget *editor = editorOf<line_edit_widget>(area, 5035, last);
    QVERIFY(editor);
    // Letter case and spaces between digits are left out of the comparison; only the digits and
    // their order matter.
    QCOMPARE(editor->lineEdit()->text().toUpper().remove(QLatin1Char(' ')), shown);
    QVERIFY(image.unchanged());
    typeInto(editor->lineEdit(), typed);
    QVERIFY2(image.onlyChanged(offset, after), qPrintable(image.describe()));
}

void TestSettingsTabs::unknownInterfaceIsNotRewritten()
{
    const TDeviceProfile profile = profileOf(36);
    GuardedImage image;
    // No item of the combo stands for 7, so the editor has nothing to select.
    image.preset(offsetOf(5034, 0, 0, profile), hex("07"));
    Assembly a;
    QWidget *area = build_radio_tags_settings_tab(profile, a.context);
    emit a.ownEvents.settingsReloaded();
    // The second reload meets a combo that already has no selection, and that must not write
    // either.
    emit a.ownEvents.settingsReloaded();
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
    combo_widget *combo = editorOf<combo_widget>(area, 5034, 0);
    QVERIFY(combo);
    // The unknown value stays visible to the user through the placeholder, with no item selected.
    QCOMPARE(combo->comboBox()->currentIndex(), -1);
    QVERIFY(combo->comboBox()->placeholderText().contains(QLatin1String("7")));
}

void TestSettingsTabs::captions_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("can");
    QTest::addColumn<QStringList>("radio");
    QTest::addRow("ru") << false
                        << QStringList{"Номер программы CAN:", "Интервал времени между кадрами CAN, сек.:",
                                       "Обновить ПО CAN-процессора", "Информация о CAN-процессоре:\n",
                                       "Данные с CAN-шины автомобиля будут выдаваться с этим интервалом"}
                        << QStringList{"Интерфейс подключения считывателя радиометок", "Выключен", "Радиометка 1"};
    QTest::addRow("en") << true
                        << QStringList{"CAN program number:", "CAN frame interval, sec.:", "Update CAN mcu firmware",
                                       "CAN mcu information:\n",
                                       "The vehicle's CAN-bus data are output at this interval"}
                        << QStringList{"NRF beacon reader interface", "Off", "Beacon 1"};
}

void TestSettingsTabs::captions()
{
    QFETCH(bool, english);
    QFETCH(QStringList, can);
    QFETCH(QStringList, radio);
    // Made before the pages so that they are built under it, and declared before the Assembly so
    // that it is destroyed after it. It stays null for the Russian row.
    std::unique_ptr<English> translation(english ? new English : nullptr);
    Assembly a;
    QWidget *tab = build_can_settings_tab(profileOf(36), a.context);
    const QList<check_edit_widget *> rows = tab->findChildren<check_edit_widget *>();
    // The order here must match the "can" lists in captions_data, as the lists are compared item
    // by item.
    const QStringList canShown = {rows.at(0)->findChild<QLabel *>()->text(), rows.at(1)->findChild<QLabel *>()->text(),
                                  tab->findChild<QPushButton *>()->text(),
                                  tab->findChild<QLabel *>(QStringLiteral("can_info_label"))->text(),
                                  rows.at(1)->spinBox()->toolTip()};
    QCOMPARE(canShown, can);
    QWidget *area = build_radio_tags_settings_tab(profileOf(36), a.context);
    combo_widget *combo = area->findChild<combo_widget *>();
    const QStringList radioShown = {combo->findChild<QLabel *>()->text(), combo->comboBox()->itemText(0),
                                    area->findChild<line_edit_widget *>()->findChild<QLabel *>()->text()};
    QCOMPARE(radioShown, radio);
}

// The identifiers of tags 1 to 160 stand one under the other whatever their captions' widths, and
// show their eight digits whole.
void TestSettingsTabs::tagFieldsLineUp()
{
    Assembly a;
    QWidget *area = build_radio_tags_settings_tab(profileOf(36), a.context);
    auto *layout = new QVBoxLayout(a.widgets.get());
    layout->addWidget(area);
    a.widgets->resize(800, 600);
    // Positions and widths are settled only once the window is laid out and shown, so measuring
    // waits for exposure.
    a.widgets->show();
    QVERIFY(QTest::qWaitForWindowExposed(a.widgets.get()));
    QWidget *widget = qobject_cast<QScrollArea *>(area)->widget();
    QList<QWidget *> edits;
    for (line_edit_widget *tag : widget->findChildren<line_edit_widget *>())
        edits.append(tag->lineEdit());
    QCOMPARE(edits.size(), 160);
    // Edges are measured against the scrolled widget, a common ancestor of all the fields, so
    // nested rows can be compared.
    const QList<int> edges = leftEdges(edits, widget);
    QVERIFY2(allAlike(edges), qPrintable(joined(edges)));
    // The first and last tags have captions of different lengths, "1" against "160".
    for (QWidget *edit : {edits.first(), edits.last()}) {
        // Digits can differ in width in a proportional font, so each hexadecimal digit is tried in
        // a full-length identifier: four bytes, eight digits.
        for (const QString &text : repeatedEach(QStringLiteral("0123456789ABCDEF"), 8))
            QVERIFY2(showsWhole(qobject_cast<QLineEdit *>(edit), text), qPrintable(text));
    }
}

QTEST_MAIN(TestSettingsTabs)
#include "TestSettingsTabs.moc"
