// The three setting-bound editors on a guarded image: what a field shows, what a user's edit
// stores (only the field's bytes), that showing never writes, and the descriptor checks.
#include "GuardedImage.h"
#include "SettingsTestKit.h"

#include "settings/InputMark.h"
#include "tests/common/LogCapture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QStyleOptionComboBox>
#include <QToolTip>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using namespace SettingsTestKit;

namespace
{

// The whole and decimal parts are both optional, so a half-typed "-" or "5." still matches and
// typing can go on. "90" takes at most zeros as decimals; otherwise one or two digits below 90
// come first. A third digit such as the 0 of "200", a sixth decimal or a comma has no place in the
// pattern.
const char kLatitudePattern[] = "-?(90(\\.0{0,5})?|[0-8]?[0-9]?(\\.[0-9]{0,5})?)";

// The line editors of the fixture by name.
TLineEditDesc lineDesc(const QString &kind)
{
    // The four numbers of data are the setting's id, its subid, the first byte and the count of
    // bytes, the order in which fieldOffset and the count-based paddings below read them. A kind
    // that matches no branch gives back the descriptor with its defaults, so a misspelt name in a
    // row shows up as a failing test and not here.
    TLineEditDesc d;
    if (kind == QLatin1String("key")) {
        d.data = {3254, 1, 0, 8};
        // Eight bytes make 16 hex digits, and the mask must have a place for each of them. H asks
        // for a hex digit and the leading ">" turns the letters to upper case.
        d.input_mask = QStringLiteral(">HHHHHHHHHHHHHHHH");
        d.mode = ELineEditMode::HexBytes;
    } else if (kind == QLatin1String("tag")) {
        d.data = {5035, 1, 0, 4};
        d.input_mask = QStringLiteral(">HHHHHHHH");
        // Four bytes read as one little-endian number: 0d 0c 0b 0a is shown as 0A0B0C0D.
        d.mode = ELineEditMode::HexU32;
    } else if (kind == QLatin1String("address")) {
        d.data = {3001, 1, 0, 31};
    } else if (kind == QLatin1String("latitude")) {
        d.data = {3301, 3, 0, 4};
        d.validator = QLatin1String(kLatitudePattern);
        // The float is stored in four bytes. The pattern limits what is typed but not what is
        // shown: a stored 200 appears as 200.
        d.mode = ELineEditMode::Float;
    } else if (kind == QLatin1String("pin")) {
        d.data = {3251, 0, 0, 4};
        d.validator = QStringLiteral("[0-9]{4}");
        d.secret = true;
        // With whole set, a PIN counts once it has all four digits; "12" is reported as incomplete
        // and not stored. The phone has a validator but no whole, so its "+7916" is stored at five
        // characters.
        d.whole = true;
    } else if (kind == QLatin1String("phone")) {
        d.data = {3253, 2, 0, 12};
        d.validator = QStringLiteral("\\+?[0-9]*");
    } else if (kind == QLatin1String("terminal id")) {
        d.data = {3005, 1, 0, 4};
        d.mode = ELineEditMode::Decimal;
    } else if (kind == QLatin1String("password")) {
        // The field starts at byte 46 of its setting, so an edit that touched bytes before or
        // after these 15 would be caught by onlyChanged.
        d.data = {3002, 0, 46, 15};
        d.secret = true;
    }
    return d;
}

// Finds where the field begins in the image under the same made-up profile that the editors get.
// With another profile the offsets could differ, and the expected bytes would be looked for in the
// wrong place. The count plays no part here; callers give the bytes themselves.
int fieldOffset(const TSettingField &f)
{
    return offsetOf(f.id, f.subid, f.first, madeUpProfile());
}

// Types into a line edit as a user would, replacing its text (the first key replaces the selected
// text; an empty text is a Backspace over it).
void retype(QLineEdit *edit, const QString &text)
{
    // With everything selected, the first typed character replaces the old text as one edit, as it
    // does for a user who selects and types.
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    typeText(edit, text);
}

// The spin box takes the same path, but has no case for an empty text: callers pass a number of at
// least one digit.
void retype(QSpinBox *spin, const QString &text)
{
    spin->selectAll();
    typeText(spin, text);
}

// Sends one wheel notch (an angle of 120, which is 15 degrees in eighths) away from the user,
// aimed at the middle of the widget. The event goes straight to the widget whether or not it has
// the focus, which is what wheelNeedsFocus relies on.
void wheelUp(QWidget *widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, QPointF(widget->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// A shown, active window with editors one under the other, for tests of focus and typing.
struct ShownHost {
    // The window is a member, not a pointer, so its destructor deletes the editors added to it. A
    // test that deletes an editor earlier is fine too, since Qt takes it off its parent's list of
    // children.
    QWidget window;
    // Declared after window because its initialiser uses it; members are built in the order they
    // are declared.
    QVBoxLayout *layout = new QVBoxLayout(&window);

    template <typename Widget> Widget *add(Widget *widget)
    {
        // Adding to the layout also makes the widget a child of the window, so callers keep the
        // returned pointer without owning it.
        layout->addWidget(widget);
        return widget;
    }
    line_edit_widget *addLine(const QString &kind)
    {
        return add(new line_edit_widget(lineDesc(kind), madeUpProfile(), &window));
    }
    bool show()
    {
        window.show();
        // A widget in an inactive window does not report hasFocus, so the window has to be active
        // before the first call of focus. Callers check the result with QVERIFY, so that a missing
        // activation fails there and not as a puzzling error later.
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
};

// Gives a widget the focus; false when it does not get it.
bool focus(QWidget *widget)
{
    // Giving the focus to one widget takes it from another, so the tests use this call also to
    // leave an editor and set off its focus-out handling. The wait runs the event loop until the
    // focus has arrived or the default time of qWaitFor is over.
    widget->setFocus();
    return QTest::qWaitFor([widget] { return widget->hasFocus(); });
}

using MakeEditor = std::function<QWidget *(const TDeviceProfile &)>;

} // namespace

// Qt Test keeps column values in QVariant, so a type of our own must be declared before addColumn
// and QFETCH can use it. The macro specialises a Qt template and has to stand at global scope,
// outside the namespace above.
Q_DECLARE_METATYPE(MakeEditor)
Q_DECLARE_METATYPE(ETextProblem)
Q_DECLARE_METATYPE(TSettingField)

class TestEditors : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also after one that failed
    // half-way. So the Russian locale set by floatUnderRussianLocale cannot leak into the tests
    // that run after it.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Qt Test pairs a function with its rows by name: the slot with _data fills the table, and the
    // slot without it runs once for each row. Renaming one of the two means renaming the other.
    void lineEditShows_data();
    void lineEditShows();
    void lineEditStores_data();
    void lineEditStores();
    void incompleteInputComesBackOnLeaving();
    void unstorableEntryKeepsTheValueBeforeIt_data();
    void unstorableEntryKeepsTheValueBeforeIt();
    void editsPhoneAsStored();
    void outsideCodePageIsSaid();
    void longestValueFits_data();
    void longestValueFits();
    void clearZeroesTheField();
    void readOnlyFieldIsNotTyped();
    void floatUnderRussianLocale();
    void checkAndSpin();
    void checkOnly();
    void spinShowsStoredNumberOutsideRange_data();
    void spinShowsStoredNumberOutsideRange();
    void markSaysWhy_data();
    void markSaysWhy();
    void comboOutsideItsEntries();
    void comboShowsUnknownNumber();
    void comboIsWideEnoughForTheUnknownNumber();
    void reloadWhileEditingWritesNothing();
    void wheelNeedsFocus();
    void secretField();
    void notBound_data();
    void notBound();
    void destroyedAtAnyTime();
};

// Each row gives the bytes put into the image and the text the editor must make of them. No row is
// typed, so values that a user could not enter belong here too.
void TestEditors::lineEditShows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The key is shown with its last byte first: 01 02 ... 08 becomes 08 07 ... 01.
    QTest::addRow("key") << "key" << hex("0102030405060708") << "0807060504030201";
    QTest::addRow("key, empty slot") << "key" << hex("0000000000000000") << "";
    QTest::addRow("tag, upper case by its mask") << "tag" << hex("0d0c0b0a") << "0A0B0C0D";
    // The length is given because a QByteArray made from a plain literal would stop at the zero.
    // The C after it must not show: the text ends at the first zero even when other bytes follow.
    // Four bytes and 27 zeros fill the field's 31.
    QTest::addRow("address cut at the first zero")
        << "address" << QByteArray("AB\0C", 4) + QByteArray(27, '\0') << "AB";
    // 00 00 5e 42 is the little-endian float 0x425E0000: 1.734375 times 32, which is 55.5.
    QTest::addRow("latitude 55.5") << "latitude" << hex("00005e42") << "55.5";
    QTest::addRow("latitude -55.98765") << "latitude" << hex("5bf35fc2") << "-55.98765";
    QTest::addRow("latitude out of range shown as stored") << "latitude" << hex("00004843") << "200";
    QTest::addRow("pin") << "pin" << QByteArray("0042") << "0042";
    QTest::addRow("phone") << "phone" << QByteArray("+79161234567") << "+79161234567";
    // Eleven digits and one closing zero fill the 12 bytes. The number in the row below has 12
    // characters and no closing zero, so the editor has to stop at the end of the field as well.
    QTest::addRow("phone without a plus, as stored") << "phone" << QByteArray("89161234567\0", 12) << "89161234567";
    QTest::addRow("phone in another format, as stored")
        << "phone" << QByteArray("8(916)123456") << "8(916)123456";
    QTest::addRow("phone, empty slot") << "phone" << QByteArray(12, '\0') << "";
}

// The text is compared once straight after construction, which shows that the constructor reads
// the image, and once more after an explicit Get_data. The image is therefore preset before the
// editor is made. The last check covers both readings: neither may write back, not even a value
// the validator would refuse.
void TestEditors::lineEditShows()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const TLineEditDesc desc = lineDesc(kind);
    GuardedImage image;
    image.preset(fieldOffset(desc.data), bytes);
    line_edit_widget editor(desc, madeUpProfile());
    QVERIFY(editor.isBound());
    QCOMPARE(editor.lineEdit()->text(), text);
    editor.Get_data();
    QCOMPARE(editor.lineEdit()->text(), text);
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

// The rows give keystrokes, not a final text: characters that the mask, the validator or the
// field's length refuses are dropped one at a time while the rest go in. The expected bytes are
// what the surviving characters make.
void TestEditors::lineEditStores_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    // The field's bytes after typing; empty: the field keeps what it held.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("incomplete");
    // Typed left to right, stored right to left: the first pair A1 ends up as the last byte.
    QTest::addRow("key") << "key"
                         << "A1B2C3D4E5F60718" << hex("1807f6e5d4c3b2a1") << false;
    QTest::addRow("key, lower case typed") << "key"
                                           << "a1b2c3d4e5f60718" << hex("1807f6e5d4c3b2a1") << false;
    // One digit short of 16, the key is reported as incomplete and the field keeps its bytes. An
    // emptied key, in contrast, is a full value and zeroes the slot.
    QTest::addRow("key, 15 digits") << "key"
                                    << "A1B2C3D4E5F6071" << QByteArray() << true;
    QTest::addRow("key, emptied") << "key"
                                  << "" << hex("0000000000000000") << false;
    QTest::addRow("tag") << "tag"
                         << "ABCDEF01" << hex("01efcdab") << false;
    QTest::addRow("tag, emptied") << "tag"
                                  << "" << hex("00000000") << false;
    // Six Cyrillic letters take six bytes in Windows-1251, and 25 zeros fill up the 31. In UTF-8
    // they would take 12, so the row also fixes the encoding.
    QTest::addRow("address windows-1251")
        << "address" << QString::fromUtf8("Привет") << hex("cff0e8e2e5f2") + QByteArray(25, '\0') << false;
    // The tick has no place in Windows-1251 and is stored as 3f, a question mark. That counts as
    // stored, hence no incomplete flag.
    QTest::addRow("address outside windows-1251")
        << "address" << QString::fromUtf8("a✓") << hex("613f") + QByteArray(29, '\0') << false;
    QTest::addRow("address, 32 characters: the field's 31")
        << "address" << QString(32, QLatin1Char('x')) << QByteArray(31, 'x') << false;
    QTest::addRow("latitude") << "latitude"
                              << "-55.98765" << hex("5bf35fc2") << false;
    // The last 6 is refused, so 55.12345 is stored. The bytes can tell the difference: 55.123456
    // as a float would begin with 6b and not with 6a.
    QTest::addRow("latitude, sixth decimal refused") << "latitude"
                                                     << "55.123456" << hex("6a7e5c42") << false;
    QTest::addRow("latitude, emptied") << "latitude"
                                       << "" << hex("00000000") << false;
    QTest::addRow("pin") << "pin"
                         << "1234" << QByteArray("1234") << false;
    QTest::addRow("pin, fifth digit refused") << "pin"
                                              << "12345" << QByteArray("1234") << false;
    // Neither "1" nor "12" is a whole PIN, so no keystroke of this row may reach the image.
    QTest::addRow("pin, two digits") << "pin"
                                     << "12" << QByteArray() << true;
    QTest::addRow("pin, letters refused") << "pin"
                                          << "ab" << QByteArray() << true;
    QTest::addRow("phone") << "phone"
                           << "+79161234567" << QByteArray("+79161234567") << false;
    QTest::addRow("phone without a plus: as typed")
        << "phone"
        << "89161234567" << QByteArray("89161234567") + QByteArray(1, '\0') << false;
    QTest::addRow("phone, short") << "phone"
                                  << "+7916" << QByteArray("+7916") + QByteArray(7, '\0') << false;
    // A plus and 13 digits are typed, but the field has 12 bytes: the plus and the first 11 digits
    // stay and the final "89" is dropped.
    QTest::addRow("phone, 13 digits: the field's 11")
        << "phone"
        << "+7916123456789" << QByteArray("+79161234567") << false;
    // The letter and the second plus are dropped and typing goes on after them, so "+7a91+6"
    // leaves "+7916", five bytes and seven zeros.
    QTest::addRow("phone, letters and a plus inside refused")
        << "phone"
        << "+7a91+6" << QByteArray("+7916") + QByteArray(7, '\0') << false;
    QTest::addRow("phone, emptied: an empty slot") << "phone"
                                                   << "" << QByteArray(12, '\0') << false;
}

// The editor is never shown here, so it gets no focus-out that would put the stored text back, and
// showsIncomplete is read right after the last key. An empty bytes column asks for an untouched
// image; otherwise the field must hold exactly these bytes and the rest of the image must be as
// before.
void TestEditors::lineEditStores()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, incomplete);
    const TLineEditDesc desc = lineDesc(kind);
    GuardedImage image;
    line_edit_widget editor(desc, madeUpProfile());
    QVERIFY(editor.isBound());
    retype(editor.lineEdit(), typed);
    QCOMPARE(editor.showsIncomplete(), incomplete);
    if (bytes.isEmpty())
        QVERIFY2(image.unchanged(), qPrintable(image.describe()));
    else
        QVERIFY2(image.onlyChanged(fieldOffset(desc.data), bytes), qPrintable(image.describe()));
}

// A key with a digit deleted in the middle, or a short PIN, is not stored; leaving the field shows
// what is stored.
void TestEditors::incompleteInputComesBackOnLeaving()
{
    // Both fields are preset to known values first, so that what comes back on leaving can be told
    // from what was typed.
    GuardedImage image;
    image.preset(fieldOffset(lineDesc("key").data), hex("0102030405060708"));
    image.preset(fieldOffset(lineDesc("pin").data), QByteArray("4321"));
    ShownHost host;
    line_edit_widget *key = host.addLine("key");
    line_edit_widget *pin = host.addLine("pin");
    QVERIFY(host.show());

    QVERIFY(focus(key->lineEdit()));
    // The cursor stands after "0807", so Backspace takes out the 7. Under an input mask the digits
    // behind it do not move up; a blank stays in the middle, and the key is incomplete although
    // its end is filled.
    key->lineEdit()->setCursorPosition(4);
    QTest::keyClick(key->lineEdit(), Qt::Key_Backspace);
    QVERIFY(key->showsIncomplete());
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));

    // Moving to the PIN is what makes the key leave its input: its focus-out handling shows the
    // stored digits again and drops the incomplete state. The second half repeats this the other
    // way round for the PIN.
    QVERIFY(focus(pin->lineEdit()));
    QCOMPARE(key->lineEdit()->text(), QStringLiteral("0807060504030201"));
    QVERIFY(!key->showsIncomplete());
    retype(pin->lineEdit(), QStringLiteral("12"));
    QVERIFY(pin->showsIncomplete());
    QVERIFY(focus(key->lineEdit()));
    QCOMPARE(pin->lineEdit()->text(), QStringLiteral("4321"));
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

// The stored column holds the bytes before the edit and shownAfter the text they give, so a row's
// two columns must agree.
void TestEditors::unstorableEntryKeepsTheValueBeforeIt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<ETextProblem>("problem");
    QTest::addColumn<QString>("shownAfter");
    // Every keystroke but the last makes a number the field holds (429496729 at the ninth).
    QTest::addRow("terminal id beyond 32 bits")
        << "terminal id" << hex("01000000") << "4294967296" << ETextProblem::TooLarge << "1";
    // Four of 16 digits are a wrong count of digits, which has a problem value of its own; a short
    // PIN below is reported as Incomplete.
    QTest::addRow("key, four digits") << "key" << hex("0102030405060708") << "A1B2" << ETextProblem::DigitCount
                                      << "0807060504030201";
    QTest::addRow("pin, two digits") << "pin" << QByteArray("4321") << "12" << ETextProblem::Incomplete << "4321";
}

// Input that cannot be stored leaves the field as it was before the edit began, even where earlier
// keystrokes made something storable; the field says why at once under itself and in its tool
// tip, and leaving it shows the stored value again.
void TestEditors::unstorableEntryKeepsTheValueBeforeIt()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    QFETCH(ETextProblem, problem);
    QFETCH(QString, shownAfter);
    GuardedImage image;
    image.preset(fieldOffset(lineDesc(kind).data), stored);
    ShownHost host;
    line_edit_widget *editor = host.addLine(kind);
    // A plain line edit that is bound to no setting. It exists to take the focus away from the
    // editor under test.
    auto *other = host.add(new QLineEdit(&host.window));
    QVERIFY(host.show());
    QVERIFY(focus(editor->lineEdit()));
    retype(editor->lineEdit(), typed);
    // While the focus stays in the editor, the refused text stays in view for the user to correct,
    // although the image is already back at its old value. For the terminal id the first nine
    // digits, 429496729, fit into 32 bits; with the tenth the field must hold 1 again.
    QCOMPARE(editor->lineEdit()->text(), typed);
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
    QVERIFY(editor->showsIncomplete());
    QCOMPARE(editor->problem(), problem);
    QVERIFY(!editor->problemText().isEmpty());
    // QToolTip is one for the whole application, so its visibility and its text are asked of the
    // class and not of the editor. The line edit's own toolTip is compared as well, because that
    // is what comes up later on hovering.
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), editor->problemText());
    QCOMPARE(editor->lineEdit()->toolTip(), editor->problemText());

    // Leaving must undo the whole report: the text, the problem, the word under the field, the
    // open tool tip and the line edit's own tool tip. The image stays as it was, since coming back
    // to the stored text is a display and not an edit.
    QVERIFY(focus(other));
    QCOMPARE(editor->lineEdit()->text(), shownAfter);
    QCOMPARE(editor->problem(), ETextProblem::None);
    QVERIFY(editor->problemText().isEmpty());
    QVERIFY(!QToolTip::isVisible());
    QVERIFY(editor->lineEdit()->toolTip().isEmpty());
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

// A number stored without "+" is shown and edited as it is: deleting its last digit stores the
// rest, no "+" added.
void TestEditors::editsPhoneAsStored()
{
    const TLineEditDesc desc = lineDesc("phone");
    GuardedImage image;
    image.preset(fieldOffset(desc.data), QByteArray("89161234567") + QByteArray(1, '\0'));
    line_edit_widget editor(desc, madeUpProfile());
    QCOMPARE(editor.lineEdit()->text(), QStringLiteral("89161234567"));
    // Moves the cursor to the end without selecting, so that Backspace removes one character and
    // not the whole number.
    editor.lineEdit()->end(false);
    QTest::keyClick(editor.lineEdit(), Qt::Key_Backspace);
    // The byte of the deleted digit is zeroed too: ten digits and two zeros. Otherwise the old
    // last digit would still be in the field.
    QVERIFY2(image.onlyChanged(fieldOffset(desc.data), QByteArray("8916123456") + QByteArray(2, '\0')),
             qPrintable(image.describe()));
    QVERIFY(!editor.showsIncomplete());
}

// A text field stores what Windows-1251 cannot hold as '?', and says so at the field (naming the
// characters, except in a secret); leaving the field shows the '?'; a text it can hold takes the
// word away.
void TestEditors::outsideCodePageIsSaid()
{
    // The password is the secret counterpart of the address: the same text rules, but its message
    // must not repeat what was typed.
    for (const char *kind : {"address", "password"}) {
        const TLineEditDesc desc = lineDesc(QLatin1String(kind));
        GuardedImage image;
        line_edit_widget editor(desc, madeUpProfile());
        retype(editor.lineEdit(), QString::fromUtf8("a✓b✓"));
        // The padding comes from the descriptor because the fields differ in length: 27 zeros for
        // the address, 11 for the password.
        const QByteArray stored = QByteArray("a?b?") + QByteArray(desc.data.count - 4, '\0');
        QVERIFY2(image.onlyChanged(fieldOffset(desc.data), stored), qPrintable(image.describe()));
        QCOMPARE(editor.problem(), ETextProblem::OutsideCodePage);
        // The problem is set and yet the input is not incomplete: something was stored, just not
        // quite what was typed. Code that asks whether an entry was stored has to look at
        // showsIncomplete and not at problem.
        QVERIFY(!editor.showsIncomplete());
        QVERIFY(!editor.problemText().isEmpty());
        QCOMPARE(editor.lineEdit()->toolTip(), editor.problemText());
        QCOMPARE(editor.problemText().contains(QString::fromUtf8("✓")), !desc.secret);
        // Leaving the field shows what it holds.
        QFocusEvent leaving(QEvent::FocusOut);
        // The editor stands in no shown window, so the focus-out event is sent by hand. It
        // replaces the typed text by the stored "a?b?", and as question marks do fit the code
        // page, the problem goes away.
        QApplication::sendEvent(editor.lineEdit(), &leaving);
        QCOMPARE(editor.lineEdit()->text(), QStringLiteral("a?b?"));
        QCOMPARE(editor.problem(), ETextProblem::None);
        // Sets the problem anew, so that the next step can show it ending by typing alone, without
        // leaving the field.
        retype(editor.lineEdit(), QString::fromUtf8("a✓"));
        QCOMPARE(editor.problem(), ETextProblem::OutsideCodePage);
        retype(editor.lineEdit(), QString::fromUtf8("Привет"));
        QCOMPARE(editor.problem(), ETextProblem::None);
        QVERIFY(editor.problemText().isEmpty());
    }
}

// Digits can differ in width from font to font, so the rows try each digit over the full length
// and do not rely on one being the widest.
void TestEditors::longestValueFits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("texts");
    const QString hexDigits = QStringLiteral("0123456789ABCDEF");
    const QString digits = QStringLiteral("0123456789");
    QTest::addRow("key: 16 hex digits") << "key" << repeatedEach(hexDigits, 16);
    QTest::addRow("tag: 8 hex digits") << "tag" << repeatedEach(hexDigits, 8);
    QTest::addRow("terminal id: 10 digits") << "terminal id" << repeatedEach(digits, 10) + QStringList{"4294967295"};
    // These are beyond what the pattern lets a user type, but a stored value outside the range is
    // shown as it is and has to fit too.
    QTest::addRow("latitude") << "latitude" << QStringList{"-179.99999", "-88.88888", "-100.00000"};
    QTest::addRow("phone: 12 characters") << "phone" << repeatedEach(digits, 12) + QStringList{"+79161234567"};
    QTest::addRow("pin") << "pin" << repeatedEach(digits, 4);
    // The range ends at 65535, but the field has four bytes, and a stored 4294967295 is shown with
    // its ten digits.
    QTest::addRow("radius spin box: 10 digits") << "radius" << repeatedEach(digits, 10) + QStringList{"70000"};
}

// Every editor is wide enough for the longest value its field holds, also in the bold italic of an
// edited editor.
void TestEditors::longestValueFits()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, texts);
    ShownHost host;
    QWidget *editor = nullptr;
    // The radius is not among the line editors of lineDesc, so its check editor is put together
    // here with the same field that spinShowsStoredNumberOutsideRange uses.
    if (kind == QLatin1String("radius")) {
        TCheckEditDesc radius;
        radius.data = {3301, 2, 8, 4};
        radius.type = 3;
        radius.max = 65535;
        radius.has_spin = true;
        editor = host.add(new check_edit_widget(radius, madeUpProfile(), &host.window));
    } else {
        editor = host.addLine(kind);
    }
    QVERIFY(host.show());
    // A spin box's text is in a line edit of its own.
    auto *edit = editor->findChild<QLineEdit *>();
    QVERIFY(edit);
    for (bool marked : {false, true}) {
        markEdited(editor, marked);
        // Makes sure that the mark has reached the inner line edit. If the font had stayed the
        // same, the widths below would be measured twice in the plain font and say nothing about
        // the bold one.
        QCOMPARE(edit->font().bold(), marked);
        for (const QString &text : texts)
            QVERIFY2(showsWhole(edit, text), qPrintable(QStringLiteral("%1, %2 px wide, %3 px text%4")
                                                            .arg(text)
                                                            .arg(edit->width())
                                                            .arg(QFontMetrics(edit->font()).horizontalAdvance(text))
                                                            .arg(marked ? ", marked" : "")));
    }
}

// "Удалить": the slot is zeroed and the field shows it empty; the bytes next to it stay.
void TestEditors::clearZeroesTheField()
{
    // A cleared latitude shows "0", as zero is a number like any other there; the other kinds show
    // an empty text for an empty slot.
    const struct {
        const char *kind;
        const char *shown;
    } fields[] = {{"key", ""}, {"tag", ""}, {"latitude", "0"}, {"phone", ""}};
    for (const auto &f : fields) {
        const TLineEditDesc desc = lineDesc(QLatin1String(f.kind));
        GuardedImage image;
        line_edit_widget editor(desc, madeUpProfile());
        editor.Clear();
        // The count of zeros comes from the descriptor, so that a slot cleared by one byte too few
        // or too many fails.
        QVERIFY2(image.onlyChanged(fieldOffset(desc.data), QByteArray(desc.data.count, '\0')),
                 qPrintable(image.describe()));
        QCOMPARE(editor.lineEdit()->text(), QLatin1String(f.shown));
    }
}

void TestEditors::readOnlyFieldIsNotTyped()
{
    const TLineEditDesc desc = lineDesc("key");
    GuardedImage image;
    line_edit_widget editor(desc, madeUpProfile());
    editor.set_editable(false);
    // Read-only concerns typing and not the editor as a whole: the keystrokes change nothing,
    // while Clear below still zeroes the eight bytes and empties the text.
    QVERIFY(editor.lineEdit()->isReadOnly());
    retype(editor.lineEdit(), QStringLiteral("A1B2C3D4E5F60718"));
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
    editor.Clear();
    QVERIFY(image.onlyChanged(fieldOffset(desc.data), QByteArray(8, '\0')));
    QCOMPARE(editor.lineEdit()->text(), QString());
}

void TestEditors::floatUnderRussianLocale()
{
    // This locale writes decimals with a comma. The default is changed before the editor is made,
    // so that its construction, its validation and its storing all run under it; the text must
    // keep the point all the same.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const TLineEditDesc desc = lineDesc("latitude");
    GuardedImage image;
    image.preset(fieldOffset(desc.data), hex("00005e42"));
    line_edit_widget editor(desc, madeUpProfile());
    QCOMPARE(editor.lineEdit()->text(), QStringLiteral("55.5"));
    // The comma is refused, and so is each digit after it, because "-55" already has its two whole
    // digits and no point was typed. What is left is "-55", not "-5598765".
    retype(editor.lineEdit(), QStringLiteral("-55,98765"));
    QCOMPARE(editor.lineEdit()->text(), QStringLiteral("-55"));
    retype(editor.lineEdit(), QStringLiteral("-55.98765"));
    QVERIFY2(image.onlyChanged(fieldOffset(desc.data), hex("5bf35fc2")), qPrintable(image.describe()));
    editor.Get_data();
    QCOMPARE(editor.lineEdit()->text(), QStringLiteral("-55.98765"));
}

// Check box and spin box: 0 is off (unticked, blank disabled spin box); ticking stores the minimum,
// unticking 0; the spin box stores what is typed, in the field's width.
void TestEditors::checkAndSpin()
{
    TCheckEditDesc time;
    time.data = {3101, 0, 0, 2};
    time.type = 2;
    // The minimum of 1 leaves 0 free to mean off, so the tick box and the number can share the
    // same two bytes.
    time.min = 1;
    time.max = 65535;
    time.has_check = time.has_spin = true;
    const int offset = offsetOf(3101, 0, 0, madeUpProfile());
    GuardedImage image;
    image.preset(offset, hex("0000"));
    check_edit_widget editor(time, madeUpProfile());
    QVERIFY(!editor.checkBox()->isChecked());
    QVERIFY(!editor.spinBox()->isEnabled());
    QCOMPARE(editor.spinBox()->text(), QString());
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));

    // Ticking stores the minimum at once, as 01 00, without waiting for a number to be typed.
    editor.checkBox()->click();
    QVERIFY(editor.spinBox()->isEnabled());
    QCOMPARE(editor.spinBox()->text(), QStringLiteral("1"));
    QVERIFY2(image.onlyChanged(offset, hex("0100")), qPrintable(image.describe()));
    retype(editor.spinBox(), QStringLiteral("300"));
    // 300 is 0x012C, low byte first: 2c 01. The field's two bytes are written together.
    QVERIFY2(image.onlyChanged(offset, hex("2c01")), qPrintable(image.describe()));
    editor.checkBox()->click();
    QVERIFY2(image.onlyChanged(offset, hex("0000")), qPrintable(image.describe()));
    QVERIFY(!editor.spinBox()->isEnabled());
    QCOMPARE(editor.spinBox()->text(), QString());

    // The course: one byte, 1..255.
    TCheckEditDesc course = time;
    // One byte of the same setting, four bytes further on. A store in the width of the time field
    // would spill over into the byte behind it.
    course.data = {3101, 0, 4, 1};
    course.type = 1;
    course.max = 255;
    const int courseOffset = offsetOf(3101, 0, 4, madeUpProfile());
    image.preset(courseOffset, hex("00"));
    check_edit_widget courseEditor(course, madeUpProfile());
    courseEditor.checkBox()->click();
    retype(courseEditor.spinBox(), QStringLiteral("200"));
    QVERIFY2(image.onlyChanged(courseOffset, hex("c8")), qPrintable(image.describe()));
    // "25" is within the range, but the 6 would make 256, more than 255, so this key is refused.
    // The spin box holds 25, stored as 19 in hex.
    retype(courseEditor.spinBox(), QStringLiteral("256"));
    QCOMPARE(courseEditor.spinBox()->value(), 25);
    QVERIFY2(image.onlyChanged(courseOffset, hex("19")), qPrintable(image.describe()));
}

// A flag of 5 shows ticked and stays 5 until the user unticks (0) or ticks (1) the box.
void TestEditors::checkOnly()
{
    // Without has_spin the editor makes no spin box and spinBox() returns null, which callers have
    // to expect.
    TCheckEditDesc flag;
    flag.data = {3102, 0, 0, 1};
    flag.has_check = true;
    const int offset = offsetOf(3102, 0, 0, madeUpProfile());
    GuardedImage image;
    image.preset(offset, hex("05"));
    check_edit_widget editor(flag, madeUpProfile());
    QVERIFY(editor.checkBox()->isChecked());
    QVERIFY(!editor.spinBox());
    // Reading again must not turn the 5 into a 1: both are shown as a tick, and the box alone
    // cannot tell them apart.
    editor.Get_data();
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
    editor.checkBox()->click();
    QVERIFY(image.onlyChanged(offset, hex("00")));
    editor.checkBox()->click();
    QVERIFY(image.onlyChanged(offset, hex("01")));
}

// The stepped column holds the bytes after the step; an empty one means that the step must leave
// the image alone.
void TestEditors::spinShowsStoredNumberOutsideRange_data()
{
    QTest::addColumn<TSettingField>("field");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("step");
    QTest::addColumn<QByteArray>("stepped");
    const TSettingField radius{3301, 2, 8, 4};
    // 70 11 01 00 is 0x00011170, or 70000. One step down goes to the nearest allowed value, 65535,
    // and not to 69999.
    QTest::addRow("radius above its maximum, step down")
        << radius << 3 << 0 << 65535 << hex("70110100") << "70000" << -1 << hex("ffff0000");
    // QSpinBox holds an int, which ends at 2147483647, so this text cannot come from its value.
    // The editor has to keep and show the stored number apart from it.
    QTest::addRow("radius beyond int")
        << radius << 3 << 0 << 65535 << hex("ffffffff") << "4294967295" << -1 << hex("ffff0000");
    QTest::addRow("radius above its maximum, step up: nothing")
        << radius << 3 << 0 << 65535 << hex("70110100") << "70000" << 1 << QByteArray();
    // The same rule at the lower end: from 5, one step up gives the minimum 10 and not 6.
    QTest::addRow("stop time below its minimum, step up")
        << TSettingField{3201, 0, 2, 2} << 2 << 10 << 65535 << hex("0500") << "5" << 1 << hex("0a00");
    QTest::addRow("in range") << radius << 3 << 0 << 65535 << hex("e8030000") << "1000" << 1
                              << hex("e9030000");
}

// A spin-box-only editor shows a stored number outside its range as it is, writes nothing for it,
// and comes back into its range with the user's first step.
void TestEditors::spinShowsStoredNumberOutsideRange()
{
    QFETCH(TSettingField, field);
    QFETCH(int, type);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    QFETCH(int, step);
    QFETCH(QByteArray, stepped);
    TCheckEditDesc desc;
    desc.data = field;
    desc.type = quint8(type);
    desc.min = min;
    desc.max = max;
    desc.has_spin = true;
    // The image is preset before the editor is built, since the construction shows the number. No
    // tick box is asked for, so there is no off state and the number itself has to tell what is
    // stored.
    const int offset = fieldOffset(field);
    GuardedImage image;
    image.preset(offset, stored);
    check_edit_widget editor(desc, madeUpProfile());
    QCOMPARE(editor.spinBox()->text(), shown);
    editor.Get_data();
    QCOMPARE(editor.spinBox()->text(), shown);
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
    // stepBy is the function Qt calls for the arrows, the keys and the wheel, so this stands for a
    // step by the user.
    editor.spinBox()->stepBy(step);
    if (stepped.isEmpty())
        QVERIFY2(image.unchanged(), qPrintable(image.describe()));
    else
        QVERIFY2(image.onlyChanged(offset, stepped), qPrintable(image.describe()));
}

// The typed column also chooses the kind of editor: an empty one makes a spin box, any other a
// line edit. Spin box rows give the full reason in words; line edit rows leave it empty, and the
// test takes it from the editor.
void TestEditors::markSaysWhy_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<ETextProblem>("problem");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("mended");
    // Spin boxes: the stored number is shown marked from the start.
    QTest::addRow("radius above its range")
        << "radius" << hex("70110100") << QString() << ETextProblem::None
        << "Значение 70000 вне допустимого диапазона 0…65535; в настройках остаётся 70000, пока вы его не "
           "измените."
        << "500";
    QTest::addRow("stop time below its range")
        << "stop time" << hex("0500") << QString() << ETextProblem::None
        << "Значение 5 вне допустимого диапазона 10…65535; в настройках остаётся 5, пока вы его не измените."
        << "20";
    // This editor has a tick box as well. A stored 200 is not 0, so the box is ticked and the
    // number is shown and marked, although the row's range ends at 100.
    QTest::addRow("ticked course above its range")
        << "course" << hex("c8") << QString() << ETextProblem::None
        << "Значение 200 вне допустимого диапазона 1…100; в настройках остаётся 200, пока вы его не измените."
        << "50";
    // Line edits: what the user types cannot be stored.
    QTest::addRow("terminal id beyond 32 bits")
        << "terminal id" << hex("01000000") << "4294967296" << ETextProblem::TooLarge << QString() << "7";
    QTest::addRow("key, four digits") << "key" << hex("0102030405060708") << "A1B2" << ETextProblem::DigitCount
                                      << QString() << "A1B2C3D4E5F60718";
    QTest::addRow("pin, two digits") << "pin" << QByteArray("4321") << "12" << ETextProblem::Incomplete
                                     << QString() << "1234";
}

// A value shown in red says why after the editor's help, in its tool tip and its accessible
// description alike; once the value is mended only the help is left.
void TestEditors::markSaysWhy()
{
    QFETCH(QString, editor);
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    QFETCH(ETextProblem, problem);
    QFETCH(QString, reason);
    QFETCH(QString, mended);
    const QString help = QStringLiteral("Подсказка поля");
    GuardedImage image;
    ShownHost host;
    QWidget *control = nullptr;
    // The mark and the help can sit on different widgets. In a check editor the spin box has the
    // tool tip while the line edit inside it is marked; in a line editor both are the same widget.
    QLineEdit *marked = nullptr;
    QSpinBox *spin = nullptr;
    line_edit_widget *line = nullptr;
    if (typed.isEmpty()) {
        TCheckEditDesc desc;
        desc.has_spin = true;
        if (editor == QLatin1String("radius")) {
            desc.data = {3301, 2, 8, 4};
            desc.type = 3;
            desc.max = 65535;
        } else if (editor == QLatin1String("stop time")) {
            desc.data = {3201, 0, 2, 2};
            desc.type = 2;
            desc.min = 10;
            desc.max = 65535;
        } else {
            desc.data = {3101, 0, 4, 1};
            desc.min = 1;
            desc.max = 100;
            desc.has_check = true;
        }
        desc.tooltip = help;
        image.preset(fieldOffset(desc.data), stored);
        spin = host.add(new check_edit_widget(desc, madeUpProfile(), &host.window))->spinBox();
        control = spin;
        marked = spin->findChild<QLineEdit *>();
    } else {
        TLineEditDesc desc = lineDesc(editor);
        desc.tooltip = help;
        image.preset(fieldOffset(desc.data), stored);
        line = host.add(new line_edit_widget(desc, madeUpProfile(), &host.window));
        control = marked = line->lineEdit();
    }
    QVERIFY(host.show());
    // A line editor starts with a valid value and so with its help alone; the mark appears once
    // the text is typed. A spin box is marked from the start and needs no such step.
    if (line) {
        QCOMPARE(control->toolTip(), help);
        QVERIFY(focus(line->lineEdit()));
        retype(line->lineEdit(), typed);
        QCOMPARE(line->problem(), problem);
        reason = line->problemText();
        QVERIFY(!reason.isEmpty());
    }
    QVERIFY(InputMark::isSet(marked));
    // The help comes first and the reason on a line of its own after it. Comparing the whole text
    // also catches a reason added twice or one that has pushed out the help.
    QCOMPARE(control->toolTip(), help + QLatin1Char('\n') + reason);
    QCOMPARE(control->accessibleDescription(), control->toolTip());

    // The new value is typed over the old one without leaving the field, so the mark and the
    // reason must go while the focus is still there.
    if (spin)
        retype(spin, mended);
    else
        retype(line->lineEdit(), mended);
    QVERIFY(!InputMark::isSet(marked));
    QCOMPARE(control->toolTip(), help);
    QCOMPARE(control->accessibleDescription(), help);
}

void TestEditors::comboOutsideItsEntries()
{
    // An entry's index is the stored number: 0, 1 and 2 for the three items. The preset 9 has no
    // entry, so nothing is selected and the number goes into the placeholder.
    TComboDesc desc;
    desc.data = {3370, 0, 2, 1};
    desc.type = 1;
    desc.items = QStringList{"Выключен", "RS-232", "RS-485"};
    const int offset = offsetOf(3370, 0, 2, madeUpProfile());
    GuardedImage image;
    image.preset(offset, hex("09"));
    combo_widget editor(desc, madeUpProfile());
    QCOMPARE(editor.comboBox()->currentIndex(), -1);
    QCOMPARE(editor.comboBox()->placeholderText(), QStringLiteral("9 (неизвестно)"));
    editor.Get_data();
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
    // An index set by the program is stored just like a choice by the user. Get_data must
    // therefore keep its own change of the index from being taken for an edit, or showing a value
    // would write it.
    editor.comboBox()->setCurrentIndex(2);
    QVERIFY2(image.onlyChanged(offset, hex("02")), qPrintable(image.describe()));
    // Writes into the image past the editor, as a change from elsewhere would; the editor learns
    // of it with the next Get_data.
    GuardedImage::set(offset, hex("01"));
    editor.Get_data();
    QCOMPARE(editor.comboBox()->currentIndex(), 1);
}

// A stored number that is no entry's index is shown as the number marked as unknown, painted (Qt 5
// paints no placeholder by itself), in both languages; showing it writes nothing.
void TestEditors::comboShowsUnknownNumber()
{
    TComboDesc desc;
    desc.data = {3370, 0, 2, 1};
    desc.items = QStringList{"Выключен", "RS-232", "RS-485"};
    const int offset = offsetOf(3370, 0, 2, madeUpProfile());
    GuardedImage image;
    image.preset(offset, hex("09"));
    combo_widget editor(desc, madeUpProfile());
    // The editor is not shown, so it gets a size by hand, wide enough for the text to be painted
    // in the picture.
    editor.resize(300, editor.sizeHint().height());
    QComboBox *combo = editor.comboBox();
    // The test compares two pictures of the same box that differ in the placeholder alone. If the
    // box painted no placeholder, both would be equal.
    const QImage unknown = combo->grab().toImage();
    const QString placeholder = combo->placeholderText();
    // A blank stands for nothing painted (an empty placeholder would make Qt select the first entry).
    combo->setPlaceholderText(QStringLiteral(" "));
    QVERIFY2(combo->grab().toImage() != unknown, "the unknown number is not painted");
    combo->setPlaceholderText(placeholder);
    // Swapping the placeholder back and forth must not have selected an entry, since that would
    // also store it.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(placeholder, QStringLiteral("9 (неизвестно)"));
    {
        // The translation is in force within this block, so the second editor is created inside it
        // and has its text made in English. The first one was read before that.
        English english;
        combo_widget translated(desc, madeUpProfile());
        QCOMPARE(translated.comboBox()->placeholderText(), QStringLiteral("9 (unknown)"));
    }
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

// A combo box of short entries widens for the unknown number it shows ("255 (неизвестно)"), also
// in an edited editor's bold italic.
void TestEditors::comboIsWideEnoughForTheUnknownNumber()
{
    // Two entries of one letter would give a very narrow box, and ff, the largest number in one
    // byte, gives the longest placeholder. The width must then come from the placeholder and not
    // from the entries.
    TComboDesc desc;
    desc.data = {3370, 0, 2, 1};
    desc.items = QStringList{"a", "b"};
    GuardedImage image;
    image.preset(offsetOf(3370, 0, 2, madeUpProfile()), hex("ff"));
    ShownHost host;
    auto *editor = host.add(new combo_widget(desc, madeUpProfile(), &host.window));
    QVERIFY(host.show());
    QComboBox *combo = editor->comboBox();
    QCOMPARE(combo->placeholderText(), QStringLiteral("255 (неизвестно)"));
    for (bool marked : {false, true}) {
        markEdited(editor, marked);
        // The style is asked for the part of the box that holds the text, without the arrow and
        // the frame. The full width of the widget would be too generous a measure.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        QVERIFY2(QFontMetrics(combo->font()).horizontalAdvance(combo->placeholderText()) <= field.width(),
                 qPrintable(QStringLiteral("%1 px for the text").arg(field.width())));
    }
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

// A reload while the user edits a focused line edit replaces the text and writes nothing.
void TestEditors::reloadWhileEditingWritesNothing()
{
    // The typed text is stored as it is typed, so the image already holds it when the reload
    // comes.
    const TLineEditDesc desc = lineDesc("address");
    const int offset = fieldOffset(desc.data);
    GuardedImage image;
    ShownHost host;
    line_edit_widget *editor = host.addLine("address");
    QVERIFY(host.show());
    QVERIFY(focus(editor->lineEdit()));
    retype(editor->lineEdit(), QStringLiteral("old.example:5555"));
    // Elsewhere (a download, a file) the image gets a new address.
    const QByteArray loaded = QByteArray("10.0.0.1:5555") + QByteArray(18, '\0');
    // The preset makes the new address the state that unchanged() compares with. If the editor
    // wrote its old text back during or after the reload, the last check would find it.
    image.preset(offset, loaded);
    Assembly assembly;
    // Naming the editor as the receiver ends the connection when the editor goes. The slot runs
    // within the emit, so its effect can be checked on the next line.
    QObject::connect(assembly.context.events, &PageEvents::settingsReloaded, editor,
                     &line_edit_widget::Get_data);
    emit assembly.context.events->settingsReloaded();
    QCOMPARE(editor->lineEdit()->text(), QStringLiteral("10.0.0.1:5555"));
    QVERIFY(editor->lineEdit()->hasFocus());
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

// Scrolling over an unfocused spin box or combo box changes nothing; with the focus the wheel steps.
void TestEditors::wheelNeedsFocus()
{
    TCheckEditDesc spinDesc;
    spinDesc.data = {3301, 0, 8, 4};
    spinDesc.type = 3;
    spinDesc.max = 65535;
    spinDesc.has_spin = true;
    TComboDesc comboDesc;
    comboDesc.data = {3370, 0, 2, 1};
    comboDesc.items = QStringList{"a", "b", "c"};
    GuardedImage image;
    // 64 00 00 00 is 100, well inside the range, so a wheel step in either direction would be
    // seen.
    image.preset(fieldOffset(spinDesc.data), hex("64000000"));
    image.preset(fieldOffset(comboDesc.data), hex("01"));
    ShownHost host;
    auto *spin = host.add(new check_edit_widget(spinDesc, madeUpProfile(), &host.window));
    auto *combo = host.add(new combo_widget(comboDesc, madeUpProfile(), &host.window));
    auto *other = host.add(new QLineEdit(&host.window));
    QVERIFY(host.show());
    // The focus is put on a third widget on purpose: a window that becomes active may give it to
    // its first editor, and then the wheel would rightly step.
    QVERIFY(focus(other));
    wheelUp(spin->spinBox());
    wheelUp(combo->comboBox());
    QCOMPARE(spin->spinBox()->value(), 100);
    QCOMPARE(combo->comboBox()->currentIndex(), 1);
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));

    // The counterpart to the check above: the same event now steps to 101, stored as 65 in hex,
    // which shows that the wheel was ignored for want of focus and not broken altogether.
    QVERIFY(focus(spin->spinBox()));
    wheelUp(spin->spinBox());
    QCOMPARE(spin->spinBox()->value(), 101);
    QVERIFY(image.onlyChanged(fieldOffset(spinDesc.data), hex("65000000")));
}

// The access PIN echoes as a password until revealed, and never reaches the debug output.
void TestEditors::secretField()
{
    // Starts before the image is preset and the editor is built, so that messages from
    // construction are captured as well as those from typing and reading.
    LogCapture log;
    GuardedImage image;
    image.preset(fieldOffset(lineDesc("pin").data), QByteArray("5678"));
    line_edit_widget editor(lineDesc("pin"), madeUpProfile());
    QCOMPARE(editor.lineEdit()->echoMode(), QLineEdit::Password);
    QVERIFY(editor.revealButton());
    QCOMPARE(editor.revealButton()->text(), QStringLiteral("Показать"));
    editor.revealButton()->click();
    QCOMPARE(editor.lineEdit()->echoMode(), QLineEdit::Normal);
    editor.revealButton()->click();
    QCOMPARE(editor.lineEdit()->echoMode(), QLineEdit::Password);
    // A second PIN is typed so that the log is searched for both: the one read from the image and
    // the one written to it.
    retype(editor.lineEdit(), QStringLiteral("9876"));
    editor.Get_data();
    for (const QString &line : log.lines()) {
        QVERIFY2(!line.contains(QLatin1String("5678")) && !line.contains(QLatin1String("9876")),
                 qPrintable(line));
    }
    // An editor without secret has no reveal button, and revealButton() returns null.
    QVERIFY(!line_edit_widget(lineDesc("address"), madeUpProfile()).revealButton());

    English english;
    // If the translation did not load, the test stops here and does not go on to fail over the
    // button's text.
    QVERIFY(english.loaded());
    line_edit_widget translated(lineDesc("pin"), madeUpProfile());
    QCOMPARE(translated.revealButton()->text(), QStringLiteral("Show"));
}

// Each row holds a function that makes the editor, not the editor itself: notBound calls it after
// it has changed the profile and begun to capture the log.
void TestEditors::notBound_data()
{
    QTest::addColumn<MakeEditor>("make");
    // The parameters are captured by value because the function runs long after this one has
    // returned. The mask below is captured as a pointer, which holds since the rows pass string
    // literals.
    auto check = [](TSettingField field, int type, int min, int max, bool spin) {
        return MakeEditor([=](const TDeviceProfile &p) -> QWidget * {
            TCheckEditDesc d;
            d.data = field;
            d.type = quint8(type);
            d.min = min;
            d.max = max;
            d.has_check = true;
            d.has_spin = spin;
            return new check_edit_widget(d, p);
        });
    };
    auto line = [](TSettingField field, ELineEditMode mode, const char *mask) {
        return MakeEditor([=](const TDeviceProfile &p) -> QWidget * {
            TLineEditDesc d;
            d.data = field;
            d.mode = mode;
            d.input_mask = QLatin1String(mask);
            return new line_edit_widget(d, p);
        });
    };
    auto combo = [](TSettingField field, int type) {
        return MakeEditor([=](const TDeviceProfile &p) -> QWidget * {
            TComboDesc d;
            d.data = field;
            d.type = quint8(type);
            d.items = QStringList{"a", "b"};
            return new combo_widget(d, p);
        });
    };
    using M = ELineEditMode;
    QTest::addRow("bytes past the setting") << check({3102, 0, 0, 2}, 2, 0, 0, false);
    // Byte 4 of this setting binds on its own in checkAndSpin. Two bytes from there go one past
    // the end, so checking the first byte alone is not enough.
    QTest::addRow("bytes past the setting's end") << check({3101, 0, 4, 2}, 2, 1, 10, true);
    QTest::addRow("type wider than the bytes") << check({3101, 0, 4, 1}, 2, 1, 10, true);
    QTest::addRow("unknown type") << check({3102, 0, 0, 1}, 5, 0, 0, false);
    // One byte holds at most 255, so a maximum of 300 would let the user enter numbers that cannot
    // be stored.
    QTest::addRow("range past the type") << check({3101, 0, 4, 1}, 1, 1, 300, true);
    QTest::addRow("negative minimum") << check({3101, 0, 4, 1}, 1, -1, 10, true);
    // The phone editor of lineDesc binds with subid 2; subid 3 is past the number of elements that
    // the profile has.
    QTest::addRow("element past the profile's count") << line({3253, 3, 0, 12}, M::Text, "");
    QTest::addRow("counter in the state buffer") << check({113, 0, 0, 4}, 3, 0, 10, true);
    QTest::addRow("float over 10 bytes") << line({3001, 0, 0, 10}, M::Float, "");
    QTest::addRow("hex u32 over 8 bytes") << line({3254, 0, 0, 8}, M::HexU32, "");
    QTest::addRow("text mask longer than the field")
        << line({3253, 0, 0, 12}, M::Text, "+99999999999999999999");
    // Four digits cover two of the eight bytes. A key typed in full under such a mask would still
    // leave six bytes without a value.
    QTest::addRow("hex bytes mask shorter than the field") << line({3254, 0, 0, 8}, M::HexBytes, ">HHHH");
    QTest::addRow("combo over a wider type") << combo({3102, 0, 0, 1}, 2);
    // This row depends on has_can being 0 in notBound; the other combo tests use the same setting
    // with the made-up profile as it is, and bind.
    QTest::addRow("combo on an absent setting") << combo({3370, 0, 0, 1}, 1);
}

// An editor whose descriptor does not fit the field is disabled, shows nothing and never writes.
void TestEditors::notBound()
{
    QFETCH(MakeEditor, make);
    TDeviceProfile profile = madeUpProfile();
    profile.has_can = 0;
    GuardedImage image;
    // The capture must be in place before the editor is made, because the message comes during
    // construction. Exactly one line is expected, so an editor that reported each failed check by
    // itself would fail here.
    LogCapture log("zarvo.settings");
    std::unique_ptr<QWidget> editor(make(profile));
    QVERIFY(!editor->isEnabled());
    QCOMPARE(log.lines().size(), 1);
    QVERIFY(log.lines().first().contains(QLatin1String("not bound")));
    // Each branch makes the calls that would store something in a bound editor, to show that they
    // do nothing here. The child widgets exist even in an unbound editor: lineEdit() and
    // comboBox() are used without a check.
    if (auto *c = qobject_cast<check_edit_widget *>(editor.get())) {
        QVERIFY(!c->isBound());
        c->Set_checked(1);
        c->Update_setting(5);
        c->Get_data();
    } else if (auto *l = qobject_cast<line_edit_widget *>(editor.get())) {
        QVERIFY(!l->isBound());
        l->lineEdit()->setText(QStringLiteral("1"));
        l->Update_setting();
        l->Clear();
    } else if (auto *b = qobject_cast<combo_widget *>(editor.get())) {
        QVERIFY(!b->isBound());
        b->comboBox()->setCurrentIndex(1);
        b->Update_setting();
    }
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

// Editors hold nothing of anyone else: one can go while it has the focus with incomplete input, or
// while a reload is being delivered to it and to others.
void TestEditors::destroyedAtAnyTime()
{
    // Declared first and so destroyed last: the image outlives the host and the editors in it.
    GuardedImage image;
    Assembly assembly;
    ShownHost host;
    line_edit_widget *key = host.addLine("key");
    line_edit_widget *pin = host.addLine("pin");
    QVERIFY(host.show());
    QVERIFY(focus(key->lineEdit()));
    retype(key->lineEdit(), QStringLiteral("A1B2"));
    QVERIFY(key->showsIncomplete());
    // The editor goes while it has the focus and holds four of 16 digits. Its teardown may take
    // the focus away, and that must neither store the rest nor touch anything already destroyed.
    delete key;

    QPointer<line_edit_widget> gone = host.addLine("phone");
    PageEvents *events = assembly.context.events;
    // Qt calls the slots in the order they were connected, so this one deletes the editor before
    // its own Get_data is due. The deletion drops that connection, and the emit goes on to the
    // PIN. The QPointer turns null by itself, which the check after the emit reads.
    QObject::connect(events, &PageEvents::settingsReloaded, gone.data(), [&] { delete gone.data(); });
    QObject::connect(events, &PageEvents::settingsReloaded, gone.data(), &line_edit_widget::Get_data);
    QObject::connect(events, &PageEvents::settingsReloaded, pin, &line_edit_widget::Get_data);
    emit events->settingsReloaded();
    QVERIFY(!gone);
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

// Makes a main function with a QApplication, which the widgets need. The generated .moc is
// included because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestEditors)
#include "TestEditors.moc"
