// The track, power-saving, geozones and security pages built from a profile and a page context:
// rows per device type, captions in both languages, user actions on a guarded image (only the
// field's bytes change), and reloads after the image was replaced.
#include "GuardedImage.h"
#include "SettingsTestKit.h"

#include "settings/SettingsPages.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTreeView>
#include <QValidator>
#include <QtTest>

#include <functional>
#include <memory>

using namespace SettingsTestKit;

namespace
{

using Builder = void (*)(QTreeView *, const TDeviceProfile &, const PageContext &);
// The values index kBuilders and the arrays of four views, and the loops run from Track to
// Geozones. They must stay consecutive from 0, with Track first and Geozones last.
enum EPage { Track, Power, Security, Geozones };
// The order must match EPage, since kBuilders[page] is the only link between a page number and its
// builder.
const Builder kBuilders[] = {build_track_page, build_power_page, build_security_page, build_geozones_page};

// A profile of a CAN tracker without an accelerometer, which none of the real types is.
TDeviceProfile canWithoutAccelerometer()
{
    // Type 36 supplies the CAN bus, phones, keys and geozones; only the accelerometer flag is
    // cleared. The power page then has 6 rows instead of 8.
    TDeviceProfile p = profileOf(36);
    p.has_accelerometer = 0;
    return p;
}

// What an editor shows, as one text.
QString shownBy(QWidget *editor)
{
    // The text holds the tick, the number and whether the number can be edited. A ticked box with
    // an enabled 300 gives "1 300 1", and one without a spin box gives "1 - -1", so a missing part
    // cannot be mistaken for an unticked or disabled one.
    if (auto *c = qobject_cast<check_edit_widget *>(editor)) {
        return QStringLiteral("%1 %2 %3")
            .arg(c->checkBox() ? int(c->checkBox()->isChecked()) : -1)
            .arg(c->spinBox() ? c->spinBox()->text() : QStringLiteral("-"))
            .arg(c->spinBox() ? int(c->spinBox()->isEnabled()) : -1);
    }
    if (auto *l = qobject_cast<line_edit_widget *>(editor))
        return l->lineEdit()->text();
    return QString();
}

QStringList shownOnPage(QTreeView *view)
{
    QStringList shown;
    // findChildren follows the object tree, so two pages built by the same builder from the same
    // profile give lists that can be compared position by position.
    for (QWidget *w : view->findChildren<QWidget *>()) {
        if (qobject_cast<check_edit_widget *>(w) || qobject_cast<line_edit_widget *>(w))
            shown.append(shownBy(w));
    }
    return shown;
}

// Captions of the labels under a widget, in order.
QStringList labelsUnder(const QWidget *root)
{
    // The order is that of the object tree, not of the screen; captions() relies on it when it
    // picks labels by index.
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

// Something a user does with an editor.
using UserAction = std::function<void(QWidget *editor)>;

UserAction typing(const QString &text)
{
    // The text is captured by value because the action is kept in the test table and runs long
    // after typing() has returned.
    return [text](QWidget *editor) {
        auto *l = qobject_cast<line_edit_widget *>(editor);
        // An editor that is not a line_edit_widget, such as the geozone radius, still has a line
        // edit inside it, which is found here as a child.
        QLineEdit *edit = l ? l->lineEdit() : editor->findChild<QLineEdit *>();
        // With the old text selected, the first typed character replaces it.
        edit->selectAll();
        // Typing an empty text would press no key and leave the selected value in place, so
        // Backspace deletes it.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        typeText(edit, text);
    };
}

UserAction ticking()
{
    // A click toggles the box, so the outcome depends on what the field held before: from 00 it
    // ticks, from a non-zero value it unticks.
    return [](QWidget *editor) { qobject_cast<check_edit_widget *>(editor)->checkBox()->click(); };
}

UserAction tickingAndTyping(const QString &number)
{
    return [number](QWidget *editor) {
        auto *c = qobject_cast<check_edit_widget *>(editor);
        // The rows that use this start from zero bytes, so the click ticks the box before the
        // number is typed over the one shown.
        c->checkBox()->click();
        c->spinBox()->selectAll();
        typeText(c->spinBox(), number);
    };
}

// The Backspace key at the end of the text.
UserAction deletingLast()
{
    return [](QWidget *editor) {
        QLineEdit *edit = qobject_cast<line_edit_widget *>(editor)->lineEdit();
        // The argument false moves the cursor without selecting, so Backspace removes one
        // character and not the whole text.
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Backspace);
    };
}

// The button beside the editor (the keys' "Удалить").
UserAction pressingBeside()
{
    // The button is looked up through the editor's parent, which works as long as both share one
    // container and the button wanted is the first in it.
    return [](QWidget *editor) { editor->parentWidget()->findChild<QPushButton *>()->click(); };
}

} // namespace

// These types are used as columns of the test tables, and QtTest can carry them only once they are
// declared as metatypes.
Q_DECLARE_METATYPE(TDeviceProfile)
Q_DECLARE_METATYPE(TSettingField)
Q_DECLARE_METATYPE(UserAction)

class TestSettingsPages : public QObject
{
    Q_OBJECT

private slots:
    void rowsPerType_data();
    void rowsPerType();
    void absentRowsKeepTheirBytes();
    void captions_data();
    void captions();
    void userActions_data();
    void userActions();
    void reloadAfterImageSwap();
    void geozoneValidators_data();
    void geozoneValidators();
    void keyLearningIsAsked();
    void phonesShowWhatIsStored();
    void geozoneColumnsFitTheirValues_data();
    void geozoneColumnsFitTheirValues();
    void securityFieldsLineUp_data();
    void securityFieldsLineUp();
    void everyControlIsNamed();
};

void TestSettingsPages::rowsPerType_data()
{
    // The whole profile is the column, not just a type code, so that made-up profiles can go
    // through the same checks as the real ones.
    QTest::addColumn<TDeviceProfile>("profile");
    QTest::addColumn<int>("powerRows");
    // Security: 0 only the PIN row, 1 with phones, 2 with phones and keys.
    QTest::addColumn<int>("securityGroups");
    for (const TDeviceProfileEntry &entry : device_profile_table) {
        const TDeviceProfile &p = entry.profile;
        // Authorization decides first: without it a profile counts as 0 whatever its number of
        // keys. With it, a non-zero onewire_keys gives 2 and zero gives 1.
        const int groups = !p.has_authorization ? 0 : p.onewire_keys ? 2 : 1;
        // The row for waking on CAN activity makes the difference between 8 and 7.
        QTest::addRow("%d", int(entry.code)) << p << (p.has_can ? 8 : 7) << groups;
    }
    // The 8 rows of a CAN type lose the two that need an accelerometer, at bytes 1 and 6 of 3201.
    QTest::addRow("made-up CAN without accelerometer") << canWithoutAccelerometer() << 6 << 2;
    QTest::addRow("made-up small counts") << madeUpProfile() << 8 << 2;
}

void TestSettingsPages::rowsPerType()
{
    QFETCH(TDeviceProfile, profile);
    QFETCH(int, powerRows);
    QFETCH(int, securityGroups);
    // The image is declared before the assembly and the views, so it is destroyed after them and
    // outlives the editors bound to it.
    GuardedImage image;
    Assembly a;
    QTreeView views[4];
    for (int page = Track; page <= Geozones; ++page)
        kBuilders[page](&views[page], profile, a.context);

    // The track page has the same 8 rows whatever the profile; the other pages depend on it.
    QCOMPARE(views[Track].findChildren<check_edit_widget *>().size(), 8);
    QVERIFY(views[Track].isHeaderHidden());
    QCOMPARE(views[Power].findChildren<check_edit_widget *>().size(), powerRows);

    auto *geozones = qobject_cast<QStandardItemModel *>(views[Geozones].model());
    // Row 0 holds the column headings, so zone n stands in row n.
    QCOMPARE(geozones->rowCount(), 1 + profile.geozones);
    QCOMPARE(geozones->columnCount(), 4);
    // A zone has line edits for latitude and longitude, while its radius is a check_edit_widget
    // and is counted on the next line.
    QCOMPARE(views[Geozones].findChildren<line_edit_widget *>().size(), 2 * profile.geozones);
    QCOMPARE(views[Geozones].findChildren<check_edit_widget *>().size(), profile.geozones);
    QCOMPARE(views[Geozones].header()->sectionSize(0), 400);
    // 132 is Qt::AlignCenter as a number: 128 for the vertical centre plus 4 for the horizontal
    // one.
    for (int column = 1; column < 4; ++column)
        QCOMPARE(int(geozones->item(0, column)->textAlignment()), 132);

    auto *security = qobject_cast<QStandardItemModel *>(views[Security].model());
    // Row 0 is the PIN row, which is present for every profile; the phones come in row 1 and the
    // keys in row 2.
    QCOMPARE(security->rowCount(), 1 + securityGroups);
    QCOMPARE(views[Security].header()->sectionSize(0), 800);
    if (securityGroups >= 1)
        QCOMPARE(security->item(1)->rowCount(), int(profile.phone_numbers));
    if (securityGroups == 2) {
        // The extra row and the extra button belong to adding keys; the other buttons delete one
        // key each.
        QCOMPARE(security->item(2)->rowCount(), profile.onewire_keys + 1);
        QCOMPARE(views[Security].findChildren<QPushButton *>().size(), profile.onewire_keys + 1);
    }
    // One line edit is the PIN. The phones and keys count only if their group is shown, since a
    // profile may carry counts for a group that is left out.
    QCOMPARE(views[Security].findChildren<line_edit_widget *>().size(),
             1 + (securityGroups >= 1 ? profile.phone_numbers : 0) +
                 (securityGroups == 2 ? profile.onewire_keys : 0));

    // Every editor is bound, no two bind the same byte, and every one listens to the reload.
    int editors = 0;
    QSet<int> bound;
    // Returns false at the first byte that another editor has taken, otherwise records the field's
    // bytes. A PIN field at offset 100, say, would take 100 to 103, and a later field starting at
    // 103 would be refused. The set is shared by the four pages, so an overlap between pages is
    // found too.
    auto claim = [&bound](const SettingField &field) {
        for (int i = 0; i < field.size(); ++i) {
            if (bound.contains(field.offset() + i))
                return false;
            bound.insert(field.offset() + i);
        }
        return true;
    };
    for (QTreeView &view : views) {
        editors += editorCount(&view);
        for (line_edit_widget *e : view.findChildren<line_edit_widget *>()) {
            QVERIFY(e->isBound());
            QVERIFY2(claim(e->field()), qPrintable(e->field().describe()));
        }
        for (check_edit_widget *e : view.findChildren<check_edit_widget *>()) {
            QVERIFY(e->isBound());
            QVERIFY2(claim(e->field()), qPrintable(e->field().describe()));
        }
        QCOMPARE(view.style(), PageContext::fusionStyle());
    }
    // The listeners are compared with the editors counted over the four pages, so an editor that
    // was not connected, or was connected twice, makes the totals differ.
    QCOMPARE(a.ownEvents.reloadListeners(), editors);
    // Building wrote nothing.
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

// Without an accelerometer, bytes 1 and 6 of 3201 have no control: whatever the user does on the
// page, they keep what the image holds.
void TestSettingsPages::absentRowsKeepTheirBytes()
{
    const TDeviceProfile profile = canWithoutAccelerometer();
    GuardedImage image;
    Assembly a;
    QTreeView view;
    build_power_page(&view, profile, a.context);
    // Three clicks take a box through both its states and leave it opposite to where it began,
    // with the number changed in between, so writes from ticking, unticking and stepping are all
    // provoked.
    for (check_edit_widget *e : view.findChildren<check_edit_widget *>()) {
        e->checkBox()->click();
        if (e->spinBox())
            e->spinBox()->stepBy(3);
        e->checkBox()->click();
        e->checkBox()->click();
    }
    const int base = offsetOf(3201, 0, 0, profile);
    const int canWake = offsetOf(3202, 0, 0, profile);
    // Without this, a page that wrote nothing would pass, because the loop below would have no
    // offsets to look at.
    QVERIFY(!image.unchanged());
    for (int offset : image.changed()) {
        // Record 3201 may change in bytes 0 to 8, and 3202 in its single byte. The next check then
        // takes bytes 1 and 6 out of that range.
        QVERIFY2((offset >= base && offset < base + 9) || offset == canWake,
                 qPrintable(QString::number(offset)));
        QVERIFY(offset != base + 1 && offset != base + 6);
    }
}

void TestSettingsPages::captions_data()
{
    // The expected lists hold selected texts where a page repeats itself: for zones, phones and
    // keys just the first and the last, which shows that the numbering runs to the end.
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("track");
    QTest::addColumn<QStringList>("power");
    QTest::addColumn<QStringList>("geozones");
    QTest::addColumn<QStringList>("security");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("trackTip");
    QTest::addRow("ru")
        << false
        << QStringList{"Записывать трек по времени, сек:",
                       "Записывать трек по расстоянию, м:",
                       "Записывать трек по курсу, град:",
                       "Фильтровать трек при остановках",
                       "Фильтровать трек по HDOP:",
                       "Сбрасывать одометр на стоянках",
                       "Считать пробег только при включенном зажигании",
                       "Запоминать последние координаты"}
        << QStringList{"Засыпать после выключения зажигания через, мин:",
                       "Засыпать после остановки через, мин:",
                       "Засыпать после пробуждения через, мин:",
                       "Засыпать при выполнении всех выбранных условий",
                       "Просыпаться по включению зажигания",
                       "Просыпаться по движению",
                       "Просыпаться по времени, мин:",
                       "Просыпаться по активности на CAN-шине"}
        << QStringList{"Наименование геозоны", "Широта", "Долгота", "Радиус, м.", "Геозона 1:", "Геозона 50:"}
        << QStringList{"Пин-код доступа к устройству:",
                       "Защитить устройство пин-кодом при использовании USB, Bluetooth, SMS-команд:",
                       "Авторизованные телефоны",
                       "Номер телефона 1:",
                       "Номер телефона 10:",
                       "Авторизованные ключи",
                       "Ключ 1",
                       "Ключ 10"}
        << QStringList{"Удалить", "Добавить ключи"}
        << "Если галочка установлена, то точки трека будут\n"
           "записываться через заданный промежутокк времени";
    QTest::addRow("en") << true
                        << QStringList{"Record track by time, seconds:",
                                       "Record track by distance, meters:",
                                       "Record track by direction, degrees:",
                                       "Filter track on stop",
                                       "Don't record track if HDOP greather than:",
                                       "Reset GPS odometer on stop",
                                       "Increment odometer only when ignition is on",
                                       "Remember last position"}
                        << QStringList{"Sleep after ignition off, min:",
                                       "Sleep after stop, min:",
                                       "Sleep after wake up, min:",
                                       "Sleep only when all selected conditions are met",
                                       "Wake up by ignition",
                                       "Wake up by accelerometer",
                                       "Wake up after fall sleep in, min:",
                                       "Wake up by CAN-bus activity"}
                        << QStringList{"Geofence", "Lat", "Lon", "Radius, m.", "Geofence 1:", "Geofence 50:"}
                        << QStringList{"Device acess PIN:",
                                       "Protect device by PIN for USB, Bluetooth, SMS access:",
                                       "Autorized phone numbers",
                                       "Phone number 1:",
                                       "Phone number 10:",
                                       "Authorized dallas keys",
                                       "Dallas key 1",
                                       "Dallas key 10"}
                        << QStringList{"Delete", "Add dallas keys"}
                        << "If checked, track points are\nrecorded after the given period of time";
}

void TestSettingsPages::captions()
{
    QFETCH(bool, english);
    QFETCH(QStringList, track);
    QFETCH(QStringList, power);
    QFETCH(QStringList, geozones);
    QFETCH(QStringList, security);
    QFETCH(QStringList, buttons);
    QFETCH(QString, trackTip);
    // The translation must be in place before the pages are built, as the captions are made then.
    // For Russian the pointer stays null and the source texts are shown.
    std::unique_ptr<English> translation(english ? new English : nullptr);
    if (translation)
        QVERIFY(translation->loaded());
    const TDeviceProfile profile = profileOf(36);
    Assembly a;
    QTreeView views[4];
    for (int page = Track; page <= Geozones; ++page)
        kBuilders[page](&views[page], profile, a.context);

    QCOMPARE(labelsUnder(&views[Track]), track);
    QCOMPARE(views[Track].findChildren<check_edit_widget *>().first()->checkBox()->toolTip(), trackTip);
    QCOMPARE(labelsUnder(&views[Power]), power);
    const QAbstractItemModel *zones = views[Geozones].model();
    QStringList zoneTexts;
    for (int column = 0; column < 4; ++column)
        zoneTexts.append(zones->index(0, column).data().toString());
    // Row 0 is the heading, so rows 1 and 50 are the first and the last zone of type 36.
    zoneTexts << zones->index(1, 0).data().toString() << zones->index(50, 0).data().toString();
    QCOMPARE(zoneTexts, geozones);

    const QAbstractItemModel *model = views[Security].model();
    const QStringList labels = labelsUnder(&views[Security]);
    // The labels run on without a break: 0 and 1 are the PIN captions, 2 to 11 the ten phones and
    // 12 to 21 the ten keys. The two group titles are not labels but model texts, so they are
    // taken from rows 1 and 2.
    const QStringList securityTexts = {labels.at(0),  labels.at(1),  model->index(1, 0).data().toString(),
                                       labels.at(2),  labels.at(11), model->index(2, 0).data().toString(),
                                       labels.at(12), labels.at(21)};
    QCOMPARE(securityTexts, security);
    // The first button deletes key 1 and the last adds keys; the delete buttons between them carry
    // the same text and are not compared.
    const QList<QPushButton *> pressable = views[Security].findChildren<QPushButton *>();
    QCOMPARE((QStringList{pressable.first()->text(), pressable.last()->text()}), buttons);
}

void TestSettingsPages::userActions_data()
{
    QTest::addColumn<int>("page");
    // The field is given as id, subid, first byte and byte count, so {3253, 9, 0, 12} is the whole
    // number of phone 10.
    QTest::addColumn<TSettingField>("field");
    // Bytes the field holds before the action (empty: the pattern).
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<UserAction>("action");
    QTest::addColumn<QByteArray>("after");
    // An empty value leaves the image's own pattern in the field, which shows that the action
    // overwrites arbitrary old bytes.
    const QByteArray none;
    // 300 is 0x012c, stored low byte first as 2c 01.
    QTest::addRow("track time 300") << int(Track) << TSettingField{3101, 0, 0, 2} << hex("0000")
                                    << tickingAndTyping("300") << hex("2c01");
    QTest::addRow("track course 200")
        << int(Track) << TSettingField{3101, 0, 4, 1} << hex("00") << tickingAndTyping("200") << hex("c8");
    // The field keeps the pattern's non-zero value, so the click unticks the box, and unticking is
    // expected to store 0.
    QTest::addRow("track course unticked")
        << int(Track) << TSettingField{3101, 0, 4, 1} << none << ticking() << hex("00");
    QTest::addRow("track filter") << int(Track) << TSettingField{3102, 0, 0, 1} << hex("00") << ticking()
                                  << hex("01");
    QTest::addRow("track HDOP") << int(Track) << TSettingField{3104, 0, 0, 1} << hex("00")
                                << tickingAndTyping("25") << hex("19");
    QTest::addRow("power sleep after wake-up") << int(Power) << TSettingField{3201, 0, 2, 2} << hex("0000")
                                               << tickingAndTyping("1000") << hex("e803");
    // 65535 is the largest number two bytes can hold, so the spin box must accept the full range.
    QTest::addRow("power wake after sleep") << int(Power) << TSettingField{3201, 0, 7, 2} << hex("0000")
                                            << tickingAndTyping("65535") << hex("ffff");
    QTest::addRow("power wake by ignition")
        << int(Power) << TSettingField{3201, 0, 5, 1} << hex("00") << ticking() << hex("01");
    QTest::addRow("power wake on CAN")
        << int(Power) << TSettingField{3202, 0, 0, 1} << hex("00") << ticking() << hex("01");
    // Four digits fill the field with no closing zero. A writer that added one would spill into
    // byte 4 and fail the check that only the field changes.
    QTest::addRow("security PIN, byte 4 of 3251 stays")
        << int(Security) << TSettingField{3251, 0, 0, 4} << none << typing("1234") << QByteArray("1234");
    QTest::addRow("security PIN demanded")
        << int(Security) << TSettingField{3252, 0, 0, 1} << hex("00") << ticking() << hex("01");
    QTest::addRow("phone 10, byte 12 of 3253/9 stays")
        << int(Security) << TSettingField{3253, 9, 0, 12} << none << typing("+79161234567")
        << QByteArray("+79161234567");
    // Eleven digits leave one byte of the twelve, which must become zero so that nothing of the
    // old content shows through. The zero is appended as a byte array because a string literal
    // would end at it.
    QTest::addRow("phone 10 without a plus, as typed")
        << int(Security) << TSettingField{3253, 9, 0, 12} << none << typing("89161234567")
        << QByteArray("89161234567") + QByteArray(1, '\0');
    // Ten digits remain and two zeros follow, so the freed byte is cleared. The number must not
    // gain a plus just because it was edited.
    QTest::addRow("phone 1 stored without a plus, last digit deleted")
        << int(Security) << TSettingField{3253, 0, 0, 12} << QByteArray("89161234567") + QByteArray(1, '\0')
        << deletingLast() << QByteArray("8916123456") + QByteArray(2, '\0');
    QTest::addRow("phone 10 emptied")
        << int(Security) << TSettingField{3253, 9, 0, 12} << none << typing("") << QByteArray(12, '\0');
    // The key is typed with its last stored byte first, so the text ending in 18 is stored
    // starting with 18.
    QTest::addRow("key 10") << int(Security) << TSettingField{3254, 9, 0, 8} << none
                            << typing("A1B2C3D4E5F60718") << hex("1807f6e5d4c3b2a1");
    // Eight zero bytes mean an empty slot, so deleting a key is the same as clearing its field.
    QTest::addRow("key 10 deleted") << int(Security) << TSettingField{3254, 9, 0, 8} << none
                                    << pressingBeside() << QByteArray(8, '\0');
    // Subids count from 0, so zone 50 is subid 49. Its latitude takes bytes 0 to 3, the longitude
    // 4 to 7 and the radius 8 to 11.
    QTest::addRow("zone 50 latitude")
        << int(Geozones) << TSettingField{3301, 49, 0, 4} << none << typing("55.5") << hex("00005e42");
    QTest::addRow("zone 50 longitude, the radius stays")
        << int(Geozones) << TSettingField{3301, 49, 4, 4} << none << typing("-55.98765") << hex("5bf35fc2");
    QTest::addRow("zone 50 longitude emptied")
        << int(Geozones) << TSettingField{3301, 49, 4, 4} << none << typing("") << hex("00000000");
    // 1000 is 0x3e8, stored in four bytes as e8 03 00 00. The radius ends the record, so a write
    // that is too wide would reach the next one.
    QTest::addRow("zone 50 radius, 3367/0 after it stays")
        << int(Geozones) << TSettingField{3301, 49, 8, 4} << hex("00000000") << typing("1000")
        << hex("e8030000");
}

// One user action per editor kind and page: exactly the field's bytes change, to the bytes expected.
void TestSettingsPages::userActions()
{
    QFETCH(int, page);
    QFETCH(TSettingField, field);
    QFETCH(QByteArray, before);
    QFETCH(UserAction, action);
    QFETCH(QByteArray, after);
    const TDeviceProfile profile = profileOf(36);
    // The place is worked out from the profile, independently of the editor, so an editor bound to
    // the wrong field is caught as well.
    const int offset = offsetOf(field.id, field.subid, field.first, profile);
    GuardedImage image;
    // The preset has to come before the page is built, because the editors read their values from
    // the image at that point.
    if (!before.isEmpty())
        image.preset(offset, before);
    Assembly a;
    QTreeView view;
    kBuilders[page](&view, profile, a.context);
    // This separates a write made while building from one made by the action, which is checked at
    // the end.
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));

    // The table does not say which kind of editor a field has, so both are tried; the QVERIFY
    // below stops the row if neither is bound there.
    QWidget *editor = editorOf<check_edit_widget>(&view, field.id, field.subid, field.first);
    if (!editor)
        editor = editorOf<line_edit_widget>(&view, field.id, field.subid, field.first);
    QVERIFY(editor);
    action(editor);
    QVERIFY2(image.onlyChanged(offset, after), qPrintable(image.describe()));
}

// After the image was replaced (a download, a settings file), a reload shows the new bytes in every
// editor, as a page built on the new image shows them, and writes nothing.
void TestSettingsPages::reloadAfterImageSwap()
{
    const TDeviceProfile profile = profileOf(36);
    GuardedImage first(1);
    Assembly shown;
    QTreeView views[4];
    for (int page = Track; page <= Geozones; ++page)
        kBuilders[page](&views[page], profile, shown.context);
    QStringList before;
    for (QTreeView &view : views)
        before += shownOnPage(&view);

    // The second image takes the place of the first while the pages stay open, and its different
    // seed gives it other bytes.
    GuardedImage second(2);
    emit shown.context.events->settingsReloaded();
    QVERIFY2(second.unchanged(), qPrintable(second.describe()));
    // A second set of pages built directly on the new image serves as the reference, so no
    // expected values have to be written down here.
    Assembly fresh;
    QTreeView freshViews[4];
    for (int page = Track; page <= Geozones; ++page) {
        kBuilders[page](&freshViews[page], profile, fresh.context);
        QCOMPARE(shownOnPage(&views[page]), shownOnPage(&freshViews[page]));
    }
    QStringList after;
    for (QTreeView &view : views)
        after += shownOnPage(&view);
    QCOMPARE(after.size(), before.size());
    int differing = 0;
    for (int i = 0; i < after.size(); ++i)
        differing += after[i] != before[i];
    // If the two images looked much alike, a reload that did nothing could pass. More than three
    // quarters of the editors must therefore show something new: of 40, at least 31. Not all can
    // be required, because a tick box has few states and may look the same by chance.
    QVERIFY2(differing > after.size() * 3 / 4, qPrintable(QString::number(differing)));
    QVERIFY2(second.unchanged(), qPrintable(second.describe()));
}

void TestSettingsPages::geozoneValidators_data()
{
    // Byte 0 selects the latitude editor of a zone and byte 4 its longitude editor.
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    const int ok = QValidator::Acceptable;
    const int no = QValidator::Invalid;
    QTest::addRow("latitude five decimals") << 0 << "-55.98765" << ok;
    // A QLineEdit refuses a keystroke that makes its text Invalid, so the sixth decimal cannot
    // even be typed.
    QTest::addRow("latitude sixth decimal") << 0 << "-55.987654" << no;
    QTest::addRow("latitude second point") << 0 << "55.5.1" << no;
    QTest::addRow("latitude 90") << 0 << "90" << ok;
    QTest::addRow("latitude -90.00000") << 0 << "-90.00000" << ok;
    // The limit itself is allowed but nothing past it: 90 and -90.00000 pass, 90.1 does not.
    QTest::addRow("latitude 90.1") << 0 << "90.1" << no;
    QTest::addRow("latitude 91") << 0 << "91" << no;
    QTest::addRow("latitude 100") << 0 << "100" << no;
    QTest::addRow("latitude comma") << 0 << "55,5" << no;
    // Unicode has decimal digits beyond 0 to 9, and a validator that asks only whether a character
    // is a digit would let them in.
    QTest::addRow("latitude Arabic-Indic digits") << 0 << QString::fromUtf8("٥٥") << no;
    QTest::addRow("latitude full-width digits") << 0 << QString::fromUtf8("５５") << no;
    // Empty is acceptable so that a coordinate can be cleared; userActions() expects that to store
    // 0.0.
    QTest::addRow("latitude empty") << 0 << "" << ok;
    QTest::addRow("longitude -179.99999") << 4 << "-179.99999" << ok;
    QTest::addRow("longitude 180") << 4 << "180" << ok;
    QTest::addRow("longitude 180.5") << 4 << "180.5" << no;
    QTest::addRow("longitude 181") << 4 << "181" << no;
    QTest::addRow("longitude 99.5") << 4 << "99.5" << ok;
    QTest::addRow("longitude 1000") << 4 << "1000" << no;
}

void TestSettingsPages::geozoneValidators()
{
    QFETCH(int, byte);
    QFETCH(QString, text);
    QFETCH(int, state);
    Assembly a;
    QTreeView view;
    build_geozones_page(&view, madeUpProfile(), a.context);
    // Subid 1 is the second zone, so the validators are also shown to be set beyond the first row.
    line_edit_widget *editor = editorOf<line_edit_widget>(&view, 3301, 1, byte);
    QVERIFY(editor);
    const QValidator *validator = editor->lineEdit()->validator();
    QVERIFY(validator);
    // validate() takes the text and the cursor position by reference and may change them, so it
    // gets variables of its own.
    int position = text.size();
    QString input = text;
    QCOMPARE(int(validator->validate(input, position)), state);
}

// "Добавить ключи" asks the window for the learning mode; the page itself talks to no tracker.
void TestSettingsPages::keyLearningIsAsked()
{
    GuardedImage image;
    Assembly a;
    QTreeView view;
    build_security_page(&view, profileOf(36), a.context);
    // The spy must be connected before the click, since it records only signals sent after that.
    QSignalSpy asked(a.context.events, &PageEvents::keyLearningRequested);
    QPushButton *learn = view.findChildren<QPushButton *>().last();
    QVERIFY(learn->autoFillBackground());
    learn->click();
    QCOMPARE(asked.count(), 1);
    QVERIFY(image.unchanged());
}

// Numbers stored in another format are shown as they are, and showing or reloading them writes
// nothing.
void TestSettingsPages::phonesShowWhatIsStored()
{
    const TDeviceProfile profile = profileOf(36);
    GuardedImage image;
    // The three cases are a number shorter than the field, one that fills all twelve bytes with
    // brackets in it, and an empty slot.
    const QByteArray stored[] = {QByteArray("89161234567") + QByteArray(1, '\0'), QByteArray("8(916)123456"),
                                 QByteArray(12, '\0')};
    for (quint16 n = 0; n < 3; ++n)
        image.preset(offsetOf(3253, n, 0, profile), stored[n]);
    Assembly a;
    QTreeView view;
    build_security_page(&view, profile, a.context);
    // A reload makes the editors set their texts again, and that must not be taken for typing and
    // written back.
    emit a.context.events->settingsReloaded();
    QCOMPARE(editorOf<line_edit_widget>(&view, 3253, 0)->lineEdit()->text(), QStringLiteral("89161234567"));
    QCOMPARE(editorOf<line_edit_widget>(&view, 3253, 1)->lineEdit()->text(), QStringLiteral("8(916)123456"));
    QCOMPARE(editorOf<line_edit_widget>(&view, 3253, 2)->lineEdit()->text(), QString());
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

void TestSettingsPages::geozoneColumnsFitTheirValues_data()
{
    QTest::addColumn<bool>("english");
    QTest::addRow("ru") << false;
    QTest::addRow("en") << true;
}

// The latitude, longitude and radius cells show their longest values whole ("-179.99999", a stored
// radius of 4294967295), also in an edited editor's bold italic; every editor gets the width it asks
// for in its cell.
void TestSettingsPages::geozoneColumnsFitTheirValues()
{
    QFETCH(bool, english);
    std::unique_ptr<English> translation(english ? new English : nullptr);
    const TDeviceProfile profile = profileOf(36);
    GuardedImage image;
    // Subids 0 and 49 are the zones in rows 1 and 50. Twelve bytes cover a record: the float
    // -179.99998 twice, then the largest unsigned 32-bit number as the radius.
    for (quint16 zone : {0, 49})
        image.preset(offsetOf(3301, zone, 0, profile), hex("ffff33c3ffff33c3ffffffff"));
    Assembly a;
    // The page context has a language setting of its own beside the installed translation, and the
    // two are set to agree.
    a.context.language = english ? 1 : 0;
    QTreeView view;
    build_geozones_page(&view, profile, a.context);
    // The widths compared below are settled only once the view has been laid out, so it is shown
    // before anything is measured.
    QVERIFY(showOpen(&view));
    const QString digits = QStringLiteral("0123456789");
    // The list is indexed by column, and its first entry is empty because column 0 holds the
    // zone's caption and no editor. The digit strings are there because the digits of a font may
    // differ in width.
    const QStringList longest[] = {{}, QStringList{"-89.99999", "-179.99999"} + repeatedEach(digits, 10),
                                   QStringList{"-179.99999"} + repeatedEach(digits, 10),
                                   QStringList{"4294967295"} + repeatedEach(digits, 10)};
    for (int row : {1, 50}) {
        for (int column = 1; column <= 3; ++column) {
            QWidget *editor = view.indexWidget(view.model()->index(row, column));
            QVERIFY(editor);
            QVERIFY2(editor->width() >= editor->sizeHint().width(),
                     qPrintable(QStringLiteral("column %1: %2 < %3").arg(column).arg(editor->width()).arg(editor->sizeHint().width())));
            auto *edit = editor->findChild<QLineEdit *>();
            // The edited look comes second and uses a bold italic font, in which the same text may
            // need more room.
            for (bool marked : {false, true}) {
                markEdited(editor, marked);
                for (const QString &text : longest[column])
                    QVERIFY2(showsWhole(edit, text), qPrintable(QStringLiteral("column %1: %2").arg(column).arg(text)));
            }
        }
        // The values stored at the start must still be shown after the measuring, the radius in
        // full although it is beyond a signed int.
        QCOMPARE(view.indexWidget(view.model()->index(row, 2))->findChild<QLineEdit *>()->text(),
                 QStringLiteral("-179.99998"));
        QCOMPARE(view.indexWidget(view.model()->index(row, 3))->findChild<QLineEdit *>()->text(),
                 QStringLiteral("4294967295"));
    }
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

void TestSettingsPages::securityFieldsLineUp_data()
{
    QTest::addColumn<bool>("english");
    QTest::addRow("ru") << false;
    QTest::addRow("en") << true;
}

// The phone numbers and the keys of rows 1 to 10 stand one under the other whatever their captions'
// widths, and show their longest values whole.
void TestSettingsPages::securityFieldsLineUp()
{
    QFETCH(bool, english);
    std::unique_ptr<English> translation(english ? new English : nullptr);
    const TDeviceProfile profile = profileOf(36);
    // The loops below ask for ten phones and ten keys, so a profile with other counts is stopped
    // here.
    QCOMPARE(int(profile.phone_numbers), 10);
    QCOMPARE(int(profile.onewire_keys), 10);
    Assembly a;
    a.context.language = english ? 1 : 0;
    QTreeView view;
    build_security_page(&view, profile, a.context);
    QVERIFY(showOpen(&view));
    // A phone number has up to 12 characters; a key has 16 hex digits for its 8 bytes.
    const struct {
        quint16 id;
        QStringList longest;
    } groups[] = {{3253, repeatedEach(QStringLiteral("0123456789"), 12)},
                  {3254, repeatedEach(QStringLiteral("0123456789ABCDEF"), 16)}};
    for (const auto &group : groups) {
        QList<QWidget *> edits;
        for (quint16 n = 0; n < 10; ++n)
            edits.append(editorOf<line_edit_widget>(&view, group.id, n)->lineEdit());
        // The edits sit in different cells, so their left edges can be compared only in the
        // coordinates of the common viewport.
        const QList<int> edges = leftEdges(edits, view.viewport());
        QVERIFY2(allAlike(edges), qPrintable(QStringLiteral("%1: %2").arg(group.id).arg(joined(edges))));
        for (QWidget *edit : edits) {
            for (const QString &text : group.longest)
                QVERIFY2(showsWhole(qobject_cast<QLineEdit *>(edit), text), qPrintable(text));
        }
    }
}

// Every control of the four pages shows its text or has an accessible name (the geozone cells,
// which have no caption, are named after their zone and column).
void TestSettingsPages::everyControlIsNamed()
{
    // A line edit with no text and no name must be reported. This shows that the helper finds such
    // controls, so that the empty lists below mean something.
    QWidget bare;
    new QLineEdit(&bare);
    QCOMPARE(unnamedControls(&bare).size(), 1);
    Assembly a;
    QTreeView views[4];
    for (int page = Track; page <= Geozones; ++page) {
        kBuilders[page](&views[page], profileOf(36), a.context);
        const QStringList unnamed = unnamedControls(&views[page]);
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(page).arg(unnamed.join(" | "))));
    }
    // No translation is installed here, so the name is the Russian zone caption followed by the
    // column heading.
    QCOMPARE(editorOf<line_edit_widget>(&views[Geozones], 3301, 0)->lineEdit()->accessibleName(),
             QStringLiteral("Геозона 1: Широта"));
}

// The tests create widgets and need a full application object, unlike the conversion tests.
QTEST_MAIN(TestSettingsPages)
#include "TestSettingsPages.moc"
