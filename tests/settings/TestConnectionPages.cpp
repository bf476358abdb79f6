// The connection, transmission and inputs/sensors pages built from a profile and a page context:
// for every device type in both languages nothing is written by building, reloading or switching
// the language; one user action per row changes exactly its bytes; every editor binds bytes of its
// own that the settings enumeration offers; the rows and sections per type.
#include "GuardedImage.h"
#include "SettingsTestKit.h"

#include "model/StateTable.h"
#include "settings/SensorSections.h"
#include "settings/ServerSettingsWidget.h"
#include "settings/SettingsPages.h"
#include "model/TransmissionRules.h"
#include "settings/TranslationSettingsWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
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

// The three pages of one assembly; the transmission page with its rows built.
struct Pages {
    // The two views are members, while the transmission page is a widget its builder returns. Each
    // test declares its Assembly first, so the owners and events in the context outlive the views.
    QTreeView connection;
    QTreeView sensors;
    TranslationSettingsWidget *transmission = nullptr;

    Pages(const TDeviceProfile &profile, const PageContext &context)
    {
        build_connection_page(&connection, profile, context);
        transmission = qobject_cast<TranslationSettingsWidget *>(build_transmission_page(profile, context));
        // The rows are a separate step after the builder; the lookups and counts below need them.
        transmission->buildRows();
        build_sensors_page(&sensors, profile, context);
    }
    QList<const QObject *> roots() const { return {&connection, transmission, &sensors}; }

    // Searches the three roots in turn for a bound editor that starts exactly at byte first of the
    // setting; a byte further inside a field is not matched. As no byte has two editors
    // (editorsOwnOfferedBytes), the order of the roots does not matter. Null when no page has one.
    template <typename Editor> Editor *editor(quint16 id, quint16 subid, int first = 0) const
    {
        for (const QObject *root : roots()) {
            if (Editor *e = editorOf<Editor>(root, id, subid, first))
                return e;
        }
        return nullptr;
    }
};

// Bytes of an offered setting preset into the pattern; others are left alone.
void presetIfOffered(GuardedImage &image, quint16 id, quint16 subid, int first, const QByteArray &bytes,
                     const TDeviceProfile &profile)
{
    // A setting the profile lacks, or one too short for the bytes, is skipped, so one list of
    // presets serves every device type. Example: one byte at 34 needs a size of at least 35.
    const TSettingPlace place = resolve_setting(id, subid, profile);
    if (place.inSettingsImage() && first + bytes.size() <= place.size)
        image.preset(place.offset + first, bytes);
}

// The loads that the editors must show as they are, never rewrite: a protocol and a mode beyond
// the lists, a stop time below the range, PIN use 0 and 3, a terminal id beyond int, flag bytes
// of 0xA5.
void presetOddValues(GuardedImage &image, const TDeviceProfile &p)
{
    presetIfOffered(image, 3001, 0, 34, hex("09"), p);
    presetIfOffered(image, 3371, 0, 0, hex("04"), p);
    presetIfOffered(image, 3359, 0, 0, hex("0500"), p);
    presetIfOffered(image, 3360, 0, 0, hex("0500"), p);
    // The PIN box itself stores 1 or 2, so neither 0 nor 3 is a value it would write; the first
    // server has to show unticked, the second ticked.
    presetIfOffered(image, 3006, 0, 0, hex("00"), p);
    presetIfOffered(image, 3006, 1, 0, hex("03"), p);
    // 0xb2d05e00 is 3000000000, above the largest signed 32-bit number, 2147483647.
    presetIfOffered(image, 3005, 0, 0, hex("005ed0b2"), p);
    // 0xa5 has bit 0 set and others besides, so an editor that rewrote it as a plain 1 would show
    // up as a change.
    for (quint16 id : {3362, 3364})
        presetIfOffered(image, id, 0, 0, hex("a5"), p);
    presetIfOffered(image, 3363, 0, 1, hex("a5"), p);
    presetIfOffered(image, 3367, 0, 0, hex("a5"), p);
    presetIfOffered(image, 3004, 6, 0, hex("a5"), p);
    presetIfOffered(image, 3004, 10, 3, hex("a5"), p);
}

using UserAction = std::function<void(const Pages &)>;

template <typename Editor> Editor *found(const Pages &pages, const TSettingField &f)
{
    Editor *e = pages.editor<Editor>(f.id, f.subid, f.first);
    if (!e)
        qWarning() << "no editor of" << f.id << f.subid << f.first;
    return e;
}

// The field and the text are captured by value, since the action runs in userActions, after the
// data slot has returned. selectAll makes the first key replace the old text; from then on each
// key is an edit of its own, so shorter texts pass through the editor before the final one.
UserAction typing(TSettingField f, const QString &text)
{
    return [f, text](const Pages &pages) {
        QLineEdit *edit = found<line_edit_widget>(pages, f)->lineEdit();
        edit->selectAll();
        typeText(edit, text);
    };
}

UserAction ticking(TSettingField f)
{
    return [f](const Pages &pages) { found<check_edit_widget>(pages, f)->checkBox()->click(); };
}

// Ticking comes first and turns a stored 0 into 1; the number then replaces that in the spin box.
// For 60 the field starts at 0, becomes 1 and ends at 60.
UserAction tickingAndTyping(TSettingField f, const QString &number)
{
    return [f, number](const Pages &pages) {
        check_edit_widget *c = found<check_edit_widget>(pages, f);
        c->checkBox()->click();
        c->spinBox()->selectAll();
        typeText(c->spinBox(), number);
    };
}

UserAction typingInSpin(TSettingField f, const QString &number)
{
    return [f, number](const Pages &pages) {
        QSpinBox *spin = found<check_edit_widget>(pages, f)->spinBox();
        spin->selectAll();
        typeText(spin, number);
    };
}

UserAction choosing(TSettingField f, const QString &entry)
{
    return [f, entry](const Pages &pages) {
        QComboBox *combo = found<combo_widget>(pages, f)->comboBox();
        combo->setCurrentIndex(combo->findText(entry));
    };
}

// server counts from 0, so 1 is the block captioned as server 2. An even number of clicks leaves
// the box as it was, though not necessarily the byte: see the row with on and off.
UserAction clickingPinBox(int server, int times)
{
    return [server, times](const Pages &pages) {
        auto blocks = pages.connection.findChildren<ServerSettingsWidget *>();
        for (int i = 0; i < times; ++i)
            blocks.at(server)->pinBox()->click();
    };
}

UserAction deletingSlot(TSettingField f)
{
    return [f](const Pages &pages) {
        found<line_edit_widget>(pages, f)->parentWidget()->findChild<QPushButton *>()->click();
    };
}

// The first row that has a period and a threshold, for the transmission actions.
quint16 firstThresholdId(const TDeviceProfile &p)
{
    // Row 0 is left out. The three conditions pick a parameter that has a row on the page, exists
    // on this type and has a spin box in the third column, so the rows built on it can use all its
    // editors.
    for (int r = 1; r < state_param_count; ++r) {
        const TStateParam &s = state_params[r];
        if (TransmissionRules::hasRow(s.id) && state_param_available(s.id, p) &&
            TransmissionRules::changeOf(s.id, s.type) == TransmissionRules::EChange::CheckSpin)
            return s.id;
    }
    return 0;
}

// Per device type: the sections of the sensors page as letters with their counts; see sectionCode.
QString sectionCode(const QString &caption)
{
    // Some captions end in a number, so they are compared by their beginning. No prefix here
    // begins another, so the order is free; the two motion sensors differ only in their last word.
    // The texts must match the page's captions letter for letter.
    static const QList<QPair<QString, QString>> prefixes = {
        {"Мультифункциональный вход", "M"}, {"Импульстный вход", "P"},       {"Частотный вход", "F"},
        {"Частотный выход", "O"},           {"Датчик уровня топлива", "L"},  {"Внешние датчики температуры", "T"},
        {"Датчик зажигания", "I"},          {"Датчик движения акселерометра", "A"},
        {"Датчик движения GPS", "G"},       {"Тревожная кнопка", "B"},       {"Датчик авторизации", "U"},
        {"Датчик моточасов", "H"},          {"Фотокамера", "C"},             {"Цифровой вход", "D"},
        {"Внешняя плата расширения", "E"},  {"Автомобильные весы Тензо-М", "S"},
    };
    for (const auto &p : prefixes) {
        if (caption.startsWith(p.first))
            return p.second;
    }
    // A caption without a prefix turns up as ? in the compared string instead of vanishing.
    return QStringLiteral("?");
}

// "M2 O1 L4 T I1 ...": each run of numbered sections with its count; the ignition with the number
// of its editors, the extension unit with the number of its inputs, others bare.
QString sectionsOf(const QTreeView &view)
{
    const auto *model = qobject_cast<const QStandardItemModel *>(view.model());
    QStringList codes;
    QString last;
    int run = 0;
    // Closes the run of equal codes. Letters in numbered get the run's length, so two inputs in a
    // row become M2; for the others the length is dropped. The first call finds last empty and
    // adds nothing.
    auto flush = [&] {
        if (last.isEmpty())
            return;
        static const QString numbered = QStringLiteral("MPFOLD");
        codes.append(numbered.contains(last) ? last + QString::number(run) : last);
    };
    for (int r = 0; r < model->rowCount(); ++r) {
        const QStandardItem *item = model->item(r);
        QString code = sectionCode(item->text());
        // The number of editors becomes part of the code, so I1 and I2 are different codes, and
        // neither is found in numbered.
        if (code == "I")
            code += QString::number(item->rowCount());
        // One row of the section is not an input: 16 rows give E15.
        if (code == "E")
            code += QString::number(item->rowCount() - 1);
        if (code == last) {
            ++run;
            continue;
        }
        flush();
        last = code;
        run = 1;
    }
    // No item follows the last run to close it.
    flush();
    return codes.join(' ');
}

// Per caption of the transmission page, the rows under it; then the third columns as
// "spin/check/none" counts.
QString transmissionRowsOf(const TranslationSettingsWidget *page, QString *thirdColumns)
{
    // The rows come in blocks, each a grid of its own, after the block of column titles.
    QList<QGridLayout *> grids;
    for (QObject *child : page->children()) {
        auto *block = qobject_cast<QWidget *>(child);
        if (block && block->layout())
            grids.append(qobject_cast<QGridLayout *>(block->layout()));
    }
    QStringList counts;
    // -1 means that no caption has been met yet, so the first caption closes no count.
    int rows = -1;
    int kinds[3] = {0, 0, 0};
    // Grid 0 holds the column titles. The row count runs on from one grid to the next; only a
    // caption resets it.
    for (int g = 1; g < grids.size(); ++g) {
        QGridLayout *grid = grids[g];
        for (int r = 0; r < grid->rowCount(); ++r) {
            QLayoutItem *first = grid->itemAtPosition(r, 0);
            if (!first)
                continue;
            // Nothing in column 1 marks a caption. It closes the count of the caption before it
            // and starts its own at 0, so a caption without rows gives a 0 in the result.
            if (!grid->itemAtPosition(r, 1)) {
                if (rows >= 0)
                    counts.append(QString::number(rows));
                rows = 0;
                continue;
            }
            ++rows;
            QLayoutItem *third = grid->itemAtPosition(r, 3);
            auto *c = third ? qobject_cast<check_edit_widget *>(third->widget()) : nullptr;
            // Index 2 without an editor, 0 with a spin box, 1 with a check box alone. Each
            // parameter row adds to one of them, so the three sum up to the rows: for type 36, 327
            // + 23 + 6 = 356 = 16 + 60 + 114 + 13 + 138 + 12 + 3.
            ++kinds[!c ? 2 : c->spinBox() ? 0 : 1];
        }
    }
    // The last caption has none after it to close its count.
    counts.append(QString::number(rows));
    *thirdColumns = QStringLiteral("%1/%2/%3").arg(kinds[0]).arg(kinds[1]).arg(kinds[2]);
    return counts.join(' ');
}

} // namespace

Q_DECLARE_METATYPE(TDeviceProfile)
Q_DECLARE_METATYPE(TSettingField)
Q_DECLARE_METATYPE(UserAction)

class TestConnectionPages : public QObject
{
    Q_OBJECT

private slots:
    void guardedImage_data();
    void guardedImage();
    void userActions_data();
    void userActions();
    void editorsOwnOfferedBytes_data();
    void editorsOwnOfferedBytes();
    void countsPerType_data();
    void countsPerType();
    void english();
    void outOfRangeIdIsNotStored();
    void idTypedBeyond32BitsKeepsThePreviousId();
    void serverBoxesLineUp();
    void everyControlIsNamed();
    void temperatureSlots();
    void temperatureSlotsShowTheirCodes_data();
    void temperatureSlotsShowTheirCodes();
    void tablesPinned();
    void pinAndAddressFields();
    void transmissionEditorsNamed();
};

// Each table entry gives two rows, named by its code and the language the pages are built in
// first; a type added to the table is covered without a change here.
void TestConnectionPages::guardedImage_data()
{
    QTest::addColumn<TDeviceProfile>("profile");
    QTest::addColumn<bool>("english");
    for (const TDeviceProfileEntry &entry : device_profile_table) {
        QTest::addRow("%d ru", int(entry.code)) << entry.profile << false;
        QTest::addRow("%d en", int(entry.code)) << entry.profile << true;
    }
}

// Building, two reloads and a rebuild in the other language write nothing; the stored state shows.
void TestConnectionPages::guardedImage()
{
    QFETCH(TDeviceProfile, profile);
    QFETCH(bool, english);
    GuardedImage image;
    presetOddValues(image, profile);
    std::unique_ptr<English> translation(english ? new English : nullptr);
    Assembly a;
    a.context.language = english ? 1 : 0;
    Pages pages(profile, a.context);
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
    // The second reload finds editors that already show the stored state, where a rewrite of an
    // odd value would show up too.
    emit a.context.events->settingsReloaded();
    emit a.context.events->settingsReloaded();
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));

    const auto blocks = pages.connection.findChildren<ServerSettingsWidget *>();
    QCOMPARE(blocks.size(), 4);
    // 0 and 3 from presetOddValues: unticked and ticked, and the PIN can be edited only where the
    // box is ticked.
    QVERIFY(!blocks[0]->pinBox()->isChecked());
    QVERIFY(!blocks[0]->pinEditor()->isEnabled());
    QVERIFY(blocks[1]->pinBox()->isChecked());
    QVERIFY(blocks[1]->pinEditor()->isEnabled());
    // Read as a signed number the id would show as -1294967296.
    QCOMPARE(pages.editor<line_edit_widget>(3005, 0)->lineEdit()->text(), QStringLiteral("3000000000"));
    QCOMPARE(pages.editor<combo_widget>(3001, 0, 34)->comboBox()->currentIndex(), -1);
    // Secrets echo as passwords.
    QCOMPARE(pages.editor<line_edit_widget>(3007, 1)->lineEdit()->echoMode(), QLineEdit::Password);
    QCOMPARE(pages.editor<line_edit_widget>(3002, 0, 46)->lineEdit()->echoMode(), QLineEdit::Password);

    // Swaps the language: the Russian rows install English now, the English rows remove it. The
    // first pages are still alive, so a write of theirs during the switch would be caught as well.
    translation.reset(english ? nullptr : new English);
    Assembly other;
    other.context.language = english ? 0 : 1;
    Pages switched(profile, other.context);
    emit other.context.events->settingsReloaded();
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

void TestConnectionPages::userActions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<TSettingField>("field");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<UserAction>("action");
    QTest::addColumn<QByteArray>("after");
    // An empty before leaves the pattern in place; userActions presets only what is given.
    const QByteArray pattern;
    // The braces give id, subid, first byte and count.
    const TSettingField id{3005, 2, 0, 4};
    QTest::addRow("terminal id 3e9") << 36 << id << pattern << typing(id, "3000000000") << hex("005ed0b2");
    // Five bytes for a PIN of four digits: after leaves the fifth out, and userActions expects the
    // pattern there.
    const TSettingField pin{3007, 3, 0, 5};
    QTest::addRow("PIN 1234, byte 4 kept")
        << 36 << pin << pattern << typing(pin, "1234") << QByteArray("1234");
    // Ticked is stored as 2 and unticked as 1, so on and off again does not bring the preset 0
    // back.
    const TSettingField usePin{3006, 1, 0, 1};
    QTest::addRow("PIN box on") << 36 << usePin << hex("00") << clickingPinBox(1, 1) << hex("02");
    QTest::addRow("PIN box on, off") << 36 << usePin << hex("00") << clickingPinBox(1, 2) << hex("01");
    // The entry's row number is the byte stored; NDTP is row 4, as the english test checks.
    const TSettingField protocol{3001, 0, 34, 1};
    QTest::addRow("protocol NDTP") << 36 << protocol << pattern << choosing(protocol, "NDTP") << hex("04");
    // The password is one byte shorter than the field the row names, 15 against 16, so byte 46 +
    // 15 = 61 is checked to stay. The six Cyrillic letters are one byte each in Windows-1251, and
    // zeros fill the other nine.
    const TSettingField password{3002, 0, 46, 15};
    QTest::addRow("SIM password, byte 61 kept")
        << 36 << TSettingField{3002, 0, 46, 16} << pattern << typing(password, QStringLiteral("Пароль"))
        << hex("cfe0f0eeebfc000000000000000000");
    // 10 + 1 + 10 + 1 + 3 + 1 + 5 = 31 characters fill the editor's bytes to the last, with no
    // room for a closing zero; byte 31 of the 32 stays.
    const TSettingField address{3001, 3, 0, 31};
    QTest::addRow("31-character address, byte 31 kept")
        << 36 << TSettingField{3001, 3, 0, 32} << pattern << typing(address, "abcdefghij.abcdefghij.abc:55555")
        << QByteArray("abcdefghij.abcdefghij.abc:55555");
    const TSettingField ign{3363, 0, 0, 1};
    QTest::addRow("authorization ticked on 0") << 36 << ign << hex("00") << ticking(ign) << hex("01");
    // A box ticked with 0 behind it stores 1, low byte first.
    const TSettingField photo{3365, 0, 0, 2};
    QTest::addRow("photo ticked on 0") << 36 << photo << hex("0000") << ticking(photo) << hex("0100");
    const TSettingField ext15{5015, 0, 0, 1};
    QTest::addRow("extension input 15 pulse")
        << 36 << ext15 << pattern << choosing(ext15, QStringLiteral("Импульсный")) << hex("02");
    const TSettingField scales{5037, 0, 0, 1};
    QTest::addRow("Tenzo-M address 159") << 36 << scales << pattern << typingInSpin(scales, "159") << hex("9f");
    // Subid 9 is the tenth slot; deleting clears the 8 bytes of its code.
    const TSettingField slot{3356, 9, 0, 8};
    QTest::addRow("temperature slot 10 deleted") << 36 << slot << pattern << deletingSlot(slot) << QByteArray(8, '\0');

    // Taken from the profile of 36, the type of all rows here, so that the page has this
    // parameter's editors.
    const quint16 param = firstThresholdId(profileOf(36));
    // Setting 3004 has the parameter's id as subid: byte 0 is for sending with the track, bytes 1
    // and 2 for the period, byte 3 for the change.
    const TSettingField track{3004, param, 0, 1};
    QTest::addRow("send with track") << 36 << track << hex("00") << ticking(track) << hex("01");
    const TSettingField period{3004, param, 1, 2};
    QTest::addRow("period ticked on 0") << 36 << period << hex("0000") << ticking(period) << hex("0100");
    QTest::addRow("period 60") << 36 << period << hex("0000") << tickingAndTyping(period, "60") << hex("3c00");
    const TSettingField change{3004, param, 3, 1};
    QTest::addRow("send on change") << 36 << change << hex("00") << ticking(change) << hex("01");
    // Parameter 2 is a text, whose third column is a check box without a spin box (see
    // tablesPinned).
    const TSettingField text{3004, 2, 3, 1};
    QTest::addRow("text parameter's box") << 36 << text << hex("00") << ticking(text) << hex("01");
}

void TestConnectionPages::userActions()
{
    QFETCH(int, type);
    QFETCH(TSettingField, field);
    QFETCH(QByteArray, before);
    QFETCH(UserAction, action);
    QFETCH(QByteArray, after);
    const TDeviceProfile profile = profileOf(type);
    const int offset = offsetOf(field.id, field.subid, field.first, profile);
    GuardedImage image;
    if (!before.isEmpty())
        image.preset(offset, before);
    // The byte after the field keeps the pattern: the expected bytes end with it where a row says so.
    QByteArray expected = after;
    // A row may leave out the last byte of its field, no more, since one byte is added. For the
    // PIN, "1234" is 4 of 5 bytes, and the byte expected at offset + 4 is the one the snapshot
    // holds.
    if (expected.size() < field.count)
        expected.append(char(image.before(offset + expected.size())));
    Assembly a;
    Pages pages(profile, a.context);
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
    action(pages);
    QVERIFY2(image.onlyChanged(offset, expected), qPrintable(image.describe()));
}

void TestConnectionPages::editorsOwnOfferedBytes_data()
{
    QTest::addColumn<TDeviceProfile>("profile");
    for (const TDeviceProfileEntry &entry : device_profile_table)
        QTest::addRow("%d", int(entry.code)) << entry.profile;
}

// No two editors share a byte, and every one binds a setting the enumeration offers (upload and
// settings file carry only those); the current time's byte 3 has no editor.
void TestConnectionPages::editorsOwnOfferedBytes()
{
    QFETCH(TDeviceProfile, profile);
    QSet<QPair<int, int>> offered;
    for (int i = 0; i < setting_enum_limit; ++i) {
        const TSettingEntry e = enumerate_setting(i, profile);
        if (e.kind == ESettingEnum::End)
            break;
        if (e.kind == ESettingEnum::Setting)
            offered.insert({e.id, e.subid});
    }
    GuardedImage image;
    Assembly a;
    Pages pages(profile, a.context);
    QSet<int> bound;
    int editors = 0;
    // Counts the editor and enters each of its bytes, by image offset, in bound. False for an
    // editor without a setting, for a setting that is not offered and for a byte another editor
    // has entered; a field of two bytes at offset 100 would take 100 and 101.
    auto claim = [&](const SettingField &field) {
        ++editors;
        if (!field.isBound() || !offered.contains({field.field().id, field.field().subid}))
            return false;
        for (int i = 0; i < field.size(); ++i) {
            if (bound.contains(field.offset() + i))
                return false;
            bound.insert(field.offset() + i);
        }
        return true;
    };
    for (const QObject *root : pages.roots()) {
        for (auto *e : root->findChildren<check_edit_widget *>())
            QVERIFY2(claim(e->field()), qPrintable(e->field().describe()));
        for (auto *e : root->findChildren<line_edit_widget *>())
            QVERIFY2(claim(e->field()), qPrintable(e->field().describe()));
        for (auto *e : root->findChildren<combo_widget *>())
            QVERIFY2(claim(e->field()), qPrintable(e->field().describe()));
    }
    // Without editors the loops above would pass without checking anything.
    QVERIFY(editors > 0);
    QVERIFY(!pages.editor<check_edit_widget>(3004, 10, 3));
    QVERIFY(pages.editor<check_edit_widget>(3004, 10, 0));
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

// What the builders make of each profile, in the notation of sectionsOf and transmissionRowsOf. In
// each row the numbers of transmissionRows and those of thirdColumns have the same sum, which
// helps to spot a slip when a row is edited: type 40 has 16 + 60 + 19 + 13 = 108 = 97 + 5 + 6.
void TestConnectionPages::countsPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("simGroups");
    QTest::addColumn<QString>("sections");
    // Rows under each of the seven captions, and the third columns: spin / check only / empty.
    QTest::addColumn<QString>("transmissionRows");
    QTest::addColumn<QString>("thirdColumns");
    QTest::addRow("36") << 36 << 1 << "M2 O1 L4 T I1 A G B U H C E15 S" << "16 60 114 13 138 12 3" << "327/23/6";
    QTest::addRow("37") << 37 << 1 << "M2 O1 L4 T A G B U H C E15 S" << "16 60 114 13 0 12 3" << "193/19/6";
    QTest::addRow("38") << 38 << 2 << "M1 O1 L4 I1 A G B U H C E15 S" << "16 60 98 13 138 12 3" << "312/22/6";
    QTest::addRow("39") << 39 << 2 << "M2 O1 L4 T I2 A G B U H C E15 S" << "16 60 115 13 138 12 3" << "328/23/6";
    // Captions without rows stay on the page and count as 0.
    QTest::addRow("40") << 40 << 1 << "M2 O1 A G B" << "16 60 19 13 0 0 0" << "97/5/6";
    QTest::addRow("41") << 41 << 2 << "M4 O1 L4 T I1 A G B U H C E15 S" << "16 60 120 13 138 12 3" << "333/23/6";
    QTest::addRow("42") << 42 << 2 << "M2 O1 L4 T A G B U H C E15 S" << "16 60 115 13 0 12 3" << "194/19/6";
    QTest::addRow("45") << 45 << 2 << "L4 I1 A G B H D4 E15" << "16 60 95 13 138 0 0" << "307/9/6";
    QTest::addRow("48") << 48 << 1 << "M2 O1 L4 T A G B U H C E15" << "16 60 114 13 0 0 0" << "190/7/6";
    QTest::addRow("49") << 49 << 1 << "M1 L4 A G B U H E15" << "16 60 97 13 0 0 0" << "174/6/6";
    QTest::addRow("50") << 50 << 2 << "M4 O1 L4 T I1 A G B U H C E15 S" << "16 60 119 13 138 12 3" << "332/23/6";
    QTest::addRow("51") << 51 << 1 << "M2 O1 L4 T A G B U H C E15 S" << "16 60 113 13 0 12 3" << "192/19/6";
    QTest::addRow("52") << 52 << 1 << "M2 O1 L4 T A G B U H C E15 S" << "16 60 114 13 0 12 3" << "193/19/6";
    QTest::addRow("53") << 53 << 1 << "M2 O1 L4 T A G B U H C E15 S" << "16 60 114 13 0 12 3" << "193/19/6";
}

void TestConnectionPages::countsPerType()
{
    QFETCH(int, type);
    QFETCH(int, simGroups);
    QFETCH(QString, sections);
    QFETCH(QString, transmissionRows);
    QFETCH(QString, thirdColumns);
    const TDeviceProfile profile = profileOf(type);
    Assembly a;
    Pages pages(profile, a.context);

    auto *connection = qobject_cast<QStandardItemModel *>(pages.connection.model());
    QCOMPARE(connection->rowCount(), 2);
    QCOMPARE(connection->columnCount(), 4);
    QCOMPARE(connection->item(0)->rowCount(), 4);
    QCOMPARE(connection->item(1)->rowCount(), simGroups);
    QCOMPARE(pages.connection.findChildren<ServerSettingsWidget *>().size(), 4);
    QCOMPARE(pages.connection.header()->sectionSize(0), 700);

    QCOMPARE(pages.sensors.model()->columnCount(), 2);
    QCOMPARE(sectionsOf(pages.sensors), sections);
    QCOMPARE(pages.sensors.header()->sectionSize(0), 800);
    QVERIFY(pages.sensors.isColumnHidden(1));

    QString third;
    const QString rows = transmissionRowsOf(pages.transmission, &third);
    QCOMPARE(rows, transmissionRows);
    QCOMPARE(third, thirdColumns);
    QCOMPARE(pages.transmission->objectName(), QStringLiteral("TranslationPage"));
}

void TestConnectionPages::english()
{
    English english;
    QVERIFY(english.loaded());
    Assembly a;
    a.context.language = 1;
    // Type 45 has two SIM groups and digital inputs, both needed by the captions checked below.
    Pages pages(profileOf(45), a.context);
    const auto blocks = pages.connection.findChildren<ServerSettingsWidget *>();
    QVERIFY(blocks[1]->findChild<QLabel *>()->text() == QStringLiteral("<b>Server 2 settings</b>"));
    QComboBox *protocol = pages.editor<combo_widget>(3001, 0, 34)->comboBox();
    QCOMPARE(protocol->itemText(0), QStringLiteral("Off"));
    QCOMPARE(protocol->itemText(4), QStringLiteral("NDTP"));
    const QAbstractItemModel *sensors = pages.sensors.model();
    QStringList top;
    for (int r = 0; r < sensors->rowCount(); ++r)
        top.append(sensors->index(r, 0).data().toString());
    QVERIFY2(top.contains(QStringLiteral("Digital input 1")), qPrintable(top.join('|')));
    auto textsOf = [](const QObject *root) {
        QStringList texts;
        for (const QLabel *l : root->findChildren<QLabel *>())
            texts.append(l->text());
        return texts;
    };
    QVERIFY(textsOf(&pages.connection).contains(QStringLiteral("<b> SIM 2 settings</b>")));
    const QStringList captions = textsOf(pages.transmission);
    QVERIFY(captions.contains(QStringLiteral("CAN-bus sensors")));
    QVERIFY(captions.contains(QStringLiteral("<b>Sensor</b>")));
}

// A terminal id beyond 32 bits, or with a letter, is not stored.
void TestConnectionPages::outOfRangeIdIsNotStored()
{
    const TDeviceProfile profile = profileOf(36);
    GuardedImage image;
    Assembly a;
    Pages pages(profile, a.context);
    line_edit_widget *id = pages.editor<line_edit_widget>(3005, 0);
    id->lineEdit()->selectAll();
    // insert puts the whole text in at once, as a paste does. The number is 2^32, one more than
    // four bytes hold.
    id->lineEdit()->insert(QStringLiteral("4294967296"));
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
    QVERIFY(id->showsIncomplete());
    id->lineEdit()->selectAll();
    id->lineEdit()->insert(QStringLiteral("4294967295"));
    QVERIFY(image.onlyChanged(offsetOf(3005, 0, 0, profile), hex("ffffffff")));
}

// Typed key by key, 4294967296 makes 429496729 at the ninth key, which the field holds; the tenth
// makes a number it cannot hold, and the field keeps the id it had before the typing began.
void TestConnectionPages::idTypedBeyond32BitsKeepsThePreviousId()
{
    const TDeviceProfile profile = profileOf(36);
    const int offset = offsetOf(3005, 1, 0, profile);
    GuardedImage image;
    // 12345678 is 0x00bc614e, low byte first; a known id to come back to.
    image.preset(offset, hex("4e61bc00"));
    Assembly a;
    Pages pages(profile, a.context);
    line_edit_widget *id = pages.editor<line_edit_widget>(3005, 1);
    QCOMPARE(id->lineEdit()->text(), QStringLiteral("12345678"));
    id->lineEdit()->selectAll();
    typeText(id->lineEdit(), QStringLiteral("4294967296"));
    // Nothing differs at the end although nine digits had fitted: the number that is too large has
    // to undo the shorter ids stored on the way.
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
    QCOMPARE(id->problem(), ETextProblem::TooLarge);
    QVERIFY(id->showsIncomplete());
    QVERIFY(!id->problemText().isEmpty());
    // Drops the last 6; 429496729 is 0x19999999 and is stored again.
    QTest::keyClick(id->lineEdit(), Qt::Key_Backspace);
    QVERIFY2(image.onlyChanged(offset, hex("99999919")), qPrintable(image.describe()));
    QCOMPARE(id->problem(), ETextProblem::None);
    QVERIFY(id->problemText().isEmpty());
}

// The box of the server's PIN stands under the box of its connection period.
void TestConnectionPages::serverBoxesLineUp()
{
    // A lone block, without the page around it, at 700 pixels, the width countsPerType expects of
    // the page's first column.
    ServerSettingsWidget block(1, profileOf(36));
    block.resize(700, block.sizeHint().height());
    block.show();
    QVERIFY(QTest::qWaitForWindowExposed(&block));
    QCheckBox *period = editorOf<check_edit_widget>(&block, 3001, 1, 32)->checkBox();
    // The two boxes may have different parents, so both corners are taken in the block's
    // coordinates.
    QCOMPARE(block.pinBox()->mapTo(&block, QPoint()).x(), period->mapTo(&block, QPoint()).x());
}

// Every control of the connection, transmission and sensors pages shows its text or has an
// accessible name.
void TestConnectionPages::everyControlIsNamed()
{
    Assembly a;
    Pages pages(profileOf(36), a.context);
    for (const QObject *root : pages.roots()) {
        const QStringList unnamed = unnamedControls(qobject_cast<const QWidget *>(root));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(" | ")));
    }
}

void TestConnectionPages::temperatureSlotsShowTheirCodes_data()
{
    QTest::addColumn<bool>("english");
    QTest::addRow("ru") << false;
    QTest::addRow("en") << true;
}

// Every sensor's ROM code shows all its 16 digits, also in an edited editor's bold italic, and the
// codes of sensors 1 to 10 stand one under the other.
void TestConnectionPages::temperatureSlotsShowTheirCodes()
{
    QFETCH(bool, english);
    std::unique_ptr<English> translation(english ? new English : nullptr);
    const TDeviceProfile profile = profileOf(36);
    Assembly a;
    a.context.language = english ? 1 : 0;
    QTreeView view;
    build_sensors_page(&view, profile, a.context);
    // Groups have to be open and the view shown before positions and widths mean anything.
    QVERIFY(showOpen(&view));
    QList<QWidget *> edits;
    for (quint16 n = 0; n < profile.onewire_temp_sensors; ++n)
        edits.append(editorOf<line_edit_widget>(&view, 3356, n)->lineEdit());
    const QList<int> edges = leftEdges(edits, view.viewport());
    QVERIFY2(allAlike(edges), qPrintable(joined(edges)));
    for (QWidget *edit : edits) {
        for (bool marked : {false, true}) {
            // The font is set on the editor around the line edit, and the line edit takes it over
            // from its parent.
            markEdited(edit->parentWidget(), marked);
            // 16 texts, from 0000000000000000 to FFFFFFFFFFFFFFFF: one of them uses the widest
            // digit throughout, so a mixed code needs no more room.
            for (const QString &code : repeatedEach(QStringLiteral("0123456789ABCDEF"), 16))
                QVERIFY2(showsWhole(qobject_cast<QLineEdit *>(edit), code), qPrintable(code));
        }
    }
}

// The slots cannot be typed into; the learning button asks the window.
void TestConnectionPages::temperatureSlots()
{
    const TDeviceProfile profile = profileOf(36);
    GuardedImage image;
    Assembly a;
    Pages pages(profile, a.context);
    line_edit_widget *slot = pages.editor<line_edit_widget>(3356, 0);
    QVERIFY(slot->lineEdit()->isReadOnly());
    QVERIFY(slot->minimumWidth() >= 320);
    typeText(slot->lineEdit(), QStringLiteral("AB"));
    QVERIFY(image.unchanged());
    // Set up before the click, or the signal would be missed.
    QSignalSpy asked(a.context.events, &PageEvents::sensorLearningRequested);
    QPushButton *learn = nullptr;
    // The button is found by its Russian text, so no translation may be installed here.
    for (QPushButton *b : pages.sensors.findChildren<QPushButton *>()) {
        if (b->text() == QStringLiteral("Добавить датчики"))
            learn = b;
    }
    QVERIFY(learn);
    learn->click();
    // The page only asks; storing a sensor is not its part, as the unchanged image shows.
    QCOMPARE(asked.count(), 1);
    QVERIFY(image.unchanged());
}

// The page tables: the sections in order with their conditions' counts, the captions of the
// transmission page before their ids, and the third-column rules.
void TestConnectionPages::tablesPinned()
{
    QCOMPARE(SensorSections::sectionCount, 17);
    QCOMPARE(QString::fromUtf8(SensorSections::sections[0].caption), QStringLiteral("Мультифункциональный вход %1"));
    QCOMPARE(SensorSections::sections[5].kind, SensorSections::ESection::TemperatureSlots);
    QCOMPARE(SensorSections::sections[15].kind, SensorSections::ESection::Nested);
    QCOMPARE(QString::fromUtf8(SensorSections::sections[16].caption), QStringLiteral("Автомобильные весы Тензо-М"));
    int editors = 0;
    for (int s = 0; s < SensorSections::sectionCount; ++s)
        editors += SensorSections::sections[s].editorCount;
    QCOMPARE(editors, 25);
    // Every section is offered by the made-up profile of everything but multifunctional inputs.
    TDeviceProfile all = profileOf(41);
    all.multifunction_inputs = 0;
    int offered = 0;
    // offered gives true or false, added up as 1 or 0: 16 of the 17 sections are left.
    for (int s = 0; s < SensorSections::sectionCount; ++s)
        offered += SensorSections::sections[s].offered(all);
    QCOMPARE(offered, 16);

    QCOMPARE(TransmissionRules::captionCount, 7);
    // In page order, which is not the order of the numbers: 1650 and 1670 come last. Each id must
    // be in the state table, so that there is a place for the caption to stand before.
    const quint16 before[] = {2, 101, 1001, 2001, 2101, 1650, 1670};
    for (int i = 0; i < TransmissionRules::captionCount; ++i) {
        QCOMPARE(TransmissionRules::captions[i].beforeId, before[i]);
        QVERIFY(state_param_row(before[i]) >= 0);
    }
    QCOMPARE(TransmissionRules::changeRuleCount, 4);
    using E = TransmissionRules::EChange;
    QCOMPARE(TransmissionRules::changeOf(9, ValueU32), E::None);
    // 16 and 17 have the same type here, so it is the id that takes the third column away.
    QCOMPARE(TransmissionRules::changeOf(16, ValueU8), E::None);
    QCOMPARE(TransmissionRules::changeOf(17, ValueU8), E::CheckSpin);
    QCOMPARE(TransmissionRules::changeOf(1650, ValueU8), E::CheckOnly);
    QCOMPARE(TransmissionRules::changeOf(2997, ValueU8), E::CheckOnly);
    QCOMPARE(TransmissionRules::changeOf(2, ValueText), E::CheckOnly);
    // 101 places a caption but has no row itself.
    QVERIFY(!TransmissionRules::hasRow(101) && !TransmissionRules::hasRow(105) && TransmissionRules::hasRow(106));
}

// The transmission editors have no captions; their check and spin boxes carry the parameter's name
// and the column's, the spin box as the value of its check box.
void TestConnectionPages::transmissionEditorsNamed()
{
    Assembly a;
    Pages pages(profileOf(36), a.context);
    const quint16 id = firstThresholdId(profileOf(36));
    check_edit_widget *period = pages.editor<check_edit_widget>(3004, id, 1);
    QVERIFY(period);
    QString name;
    // The expected name is read from the state table, so this follows a renamed parameter; only
    // the column's words are fixed here.
    lookup_state_param(id, StateLanguageRussian, &name);
    QCOMPARE(period->checkBox()->accessibleName(), name + QStringLiteral(": Передача с периодом"));
    QCOMPARE(period->spinBox()->accessibleName(), name + QStringLiteral(": Передача с периодом: значение"));
}

// The server PIN takes up to four digits, nothing else; the address's tool tip shows an example.
void TestConnectionPages::pinAndAddressFields()
{
    GuardedImage image;
    Assembly a;
    Pages pages(profileOf(36), a.context);
    QLineEdit *pin = pages.editor<line_edit_widget>(3007, 0)->lineEdit();
    // Invalid, not Intermediate, is required: QLineEdit then refuses the key, so such a text does
    // not get into the field.
    for (const char *refused : {"12a", "12345", "-1"}) {
        QString text = QLatin1String(refused);
        int position = text.size();
        QCOMPARE(int(pin->validator()->validate(text, position)), int(QValidator::Invalid));
    }
    // Leading zeros have to pass: a PIN is stored as digits, not as a number.
    QString digits = QStringLiteral("0042");
    int position = digits.size();
    QCOMPARE(int(pin->validator()->validate(digits, position)), int(QValidator::Acceptable));
    QVERIFY(pages.editor<line_edit_widget>(3007, 0)->revealButton());
    QVERIFY(pages.editor<line_edit_widget>(3002, 0, 46)->revealButton());
    QCOMPARE(pages.editor<line_edit_widget>(3001, 0)->lineEdit()->toolTip(),
             QStringLiteral("В формате 255.255.255.255:65535 или example.com:5555"));
    QVERIFY(image.unchanged());
}

QTEST_MAIN(TestConnectionPages)
#include "TestConnectionPages.moc"
