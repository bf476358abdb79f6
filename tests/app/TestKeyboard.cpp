// The window without a mouse: mnemonics (Alt+letter) on every labelled control, unique among the
// controls seen together and pressing their control; the shortcuts of the main window; Enter and
// Escape in the connection window and the dialogs; the relay list's filter.
#include "FakePrompts.h"
#include "TestConfigFile.h"
#include "TestWindow.h"

#include "app/Accelerators.h"
#include "app/MainWindow.h"
#include "app/SettingsChangesDialog.h"
#include "app/SettingsCompareDialog.h"
#include "app/SettingsComparison.h"
#include "app/SettingsHistoryDialog.h"
#include "app/connection_window.h"
#include "app/login_password_dialog.h"
#include "app/select_device_dialog.h"
#include "model/DeviceProfileStore.h"
#include "model/SettingsHistory.h"
#include "scenarios/action_dialog.h"

#include <QAbstractButton>
#include <QCommandLinkButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{

// The key and modifiers of a key sequence's first (only) chord; a letter key carries its text (a
// Cyrillic one too, which QTest::keyClick cannot name).
void press(QWidget *target, const QKeySequence &sequence)
{
    // A chord is one integer with the modifier bits above the key, so masking splits it. Alt with
    // the Cyrillic "С" gives key 0x421 and the text "с". F5 is 0x01000034, beyond 0x10000, and
    // gets no text.
    const int chord = sequence[0];
    const auto key = Qt::Key(chord & ~Qt::KeyboardModifierMask);
    const QString text =
        key < 0x10000 && QChar(key).isLetterOrNumber() ? QString(QChar(key)).toLower() : QString();
    // Click sends a press and a release, so a shortcut fires once and no key stays down for the
    // next step.
    QTest::sendKeyEvent(QTest::Click, target, key, text,
                        Qt::KeyboardModifiers(chord & Qt::KeyboardModifierMask));
}

// Alt and the mnemonic letter of `text` (which must have one).
void pressMnemonic(QWidget *target, const QString &text)
{
    // QKeySequence finds the letter after the single ampersand and returns Alt with it, or an
    // empty sequence if the text has no mark. A failed check returns only from this helper; the
    // test that called it goes on, already marked as failed.
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    QVERIFY2(!mnemonic.isEmpty(), qPrintable(text));
    press(target, mnemonic);
}

// Shortcuts and QApplication::focusWidget() depend on the active window, so a window has to be
// shown, activated and waited for before keys are sent to it.
void showActive(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// The labelled controls of `window` that are on screen now, by their text (a tab as its bar's text).
QStringList visibleMnemonicTexts(QWidget *window)
{
    QStringList texts;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // findChildren goes down into child dialogs as well; comparing window() leaves those out.
        // Pages of tabs that are not shown are not visible, so their letters may repeat letters of
        // the page that is.
        if (!w->isVisible() || w->window() != window)
            continue;
        if (auto *bar = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                texts.append(bar->tabText(i));
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // Buttons without text, such as those with only an icon, have nothing to mark and are
            // left out.
            if (!button->text().isEmpty())
                texts.append(button->text());
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            // Only a checkable group box counts as a control here; the title of a plain one is not
            // collected.
            if (box->isCheckable())
                texts.append(box->title());
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            // The letter of a label moves the focus to its buddy; a label without one is only
            // text.
            if (label->buddy())
                texts.append(label->text());
        }
    }
    return texts;
}

// Two controls on screen together never share a letter.
void verifyUnique(QWidget *window, const QString &where)
{
    // From chord to the text that has it, so that a clash can name both controls in the message.
    QHash<int, QString> seen;
    for (const QString &text : visibleMnemonicTexts(window)) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        // A text without a letter is no clash. Whether a control must have one is for the calling
        // tests to check.
        if (key.isEmpty())
            continue;
        QVERIFY2(!seen.contains(key[0]),
                 qPrintable(QStringLiteral("%1: \"%2\" and \"%3\"").arg(where, seen.value(key[0]), text)));
        seen.insert(key[0], text);
    }
}

// The name a control has in a Tab order: its object name, its tab widget's for a tab bar, "page"
// for any control of the page shown (its view, the controls a page builder made).
QString focusName(QWidget *w, QWidget *page)
{
    // The bar of a QTabWidget is an inner widget, so it is named after its parent, as in
    // "sysStateTabs.bar". This comes before the page check, so a tab bar inside a page also gets a
    // name of its own.
    if (qobject_cast<QTabBar *>(w) && w->parentWidget())
        return w->parentWidget()->objectName() + QStringLiteral(".bar");
    // A null page, as in the diagnostics section, means that every control keeps its object name.
    // Controls of a page all become "page", so the expected order need not list them.
    if (page && page->isAncestorOf(w))
        return QStringLiteral("page");
    return w->objectName();
}

// The controls Tab (or Backtab) visits from `first` until it comes back to it.
QList<QWidget *> tabCycle(QWidget *first, bool forward = true)
{
    QList<QWidget *> visited;
    // If the control does not take the focus, the list starts with whichever widget has it, and
    // the comparison with the expected order fails.
    first->setFocus(Qt::TabFocusReason);
    // The bound ends the loop if the focus is stuck on a control or runs in a circle that leaves
    // out the first one; the test then fails instead of hanging.
    for (int i = 0; i < 2000; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || (i > 0 && focus == first))
            break;
        visited.append(focus);
        // Each key goes to the control that has the focus now, as a real key press would.
        QTest::keyClick(focus, forward ? Qt::Key_Tab : Qt::Key_Backtab);
    }
    return visited;
}

} // namespace

// Every test makes its own window or dialog and sets the language itself where its rows depend on
// it. Key presses need an active window, so showActive() comes before the first of them.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void mnemonicChoice_data()
    {
        QTest::addColumn<QString>("plain");
        // The letters already in use, in lower case, as one string.
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("marked");
        QTest::addRow("first letter") << "Соединиться"
                                      << ""
                                      << "&Соединиться";
        // "С" is taken, so the choice goes to the start of the next word, L, before any letter
        // inside the first word.
        QTest::addRow("start of the next word") << "Считать LOG"
                                                << "с"
                                                << "Считать &LOG";
        // One word whose first letter is taken leaves no word start, so the next free letter, "е",
        // is marked.
        QTest::addRow("any letter when no word start is free") << "Сеть"
                                                               << "с"
                                                               << "С&еть";
        // C and A are taken, but the 2 starts a word and is chosen before the N inside the first
        // word.
        QTest::addRow("digits count") << "CAN 2"
                                      << "ca"
                                      << "CAN &2";
        // With no letter left the text stays unmarked; a control without a letter is better than
        // two with the same one.
        QTest::addRow("every letter taken") << "Ok"
                                            << "ok"
                                            << "Ok";
        // With R taken, D is chosen. The text's own ampersand is doubled to stay visible and the
        // mark comes before D: R, then &&, then &D.
        QTest::addRow("own ampersand doubled") << "R&D"
                                               << "r"
                                               << "R&&&D";
        QTest::addRow("case ignored") << "Порт:"
                                      << "п"
                                      << "П&орт:";
    }

    void mnemonicChoice()
    {
        QFETCH(QString, plain);
        QFETCH(QString, taken);
        QFETCH(QString, marked);
        QCOMPARE(Accelerators::withMnemonic(plain, Accelerators::choose(plain, taken)), marked);
        // The way back: plainText removes the mark and halves a doubled ampersand, so the texts
        // can be marked anew without growing.
        QCOMPARE(Accelerators::plainText(marked), plain);
    }

    // Every section and every tab has a letter, and no two controls on screen together share one,
    // on every page of the window in both languages.
    void mnemonicsUniqueOnEveryPage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addRow("Russian") << 0;
        QTest::addRow("English") << 1;
    }

    void mnemonicsUniqueOnEveryPage()
    {
        QFETCH(int, language);
        TestWindow w = TestWindow::make();
        setLanguage(w.get(), language);
        // Connected, and active, before anything is read: which buttons are on screen decides
        // which letters can clash.
        w->if_Device_connected(); // the transfer buttons are shown
        showActive(w.get());
        for (const char *name :
             {"SystemState", "SystemSettings", "SystemDiag", "UpdateFirmware", "DownloadSettings",
              "UploadSettings", "ConnectToDevice", "SettingsFromFile", "SettingsToFile", "GetLOG"}) {
            const QString text = child<QAbstractButton>(w.get(), name)->text();
            QVERIFY2(!QKeySequence::mnemonic(text).isEmpty(), name);
            // None of these captions has an ampersand of its own, so a doubled one would mean that
            // a text already marked was marked again and its old mark taken for a character.
            QVERIFY2(!text.contains(QLatin1String("&&")), name);
        }
        const char *sections[] = {"SystemState", "SystemSettings", "SystemDiag"};
        // In step with the sections above. The diagnostics section has no tabs; its null entry
        // makes the loop below run once, for the section as a whole.
        const char *tabWidgets[] = {"sysStateTabs", "sysSettingsTabs", nullptr};
        for (int s = 0; s < 3; ++s) {
            child<QAbstractButton>(w.get(), sections[s])->click();
            QTabWidget *tabs = tabWidgets[s] ? child<QTabWidget>(w.get(), tabWidgets[s]) : nullptr;
            for (int t = 0; t < (tabs ? tabs->count() : 1); ++t) {
                if (tabs) {
                    tabs->setCurrentIndex(t);
                    // A tab without a letter is reported with all the texts on screen, which shows
                    // what used the letters up.
                    QVERIFY2(!QKeySequence::mnemonic(tabs->tabText(t)).isEmpty(),
                             qPrintable(tabs->tabText(t) + QLatin1Char(' ') +
                                        visibleMnemonicTexts(w.get()).join(QLatin1Char('|'))));
                }
                QCoreApplication::processEvents(); // a page built on its first show gets its letters
                verifyUnique(w.get(), QStringLiteral("%1 tab %2").arg(QLatin1String(sections[s])).arg(t));
            }
        }
    }

    // Alt and a control's letter presses it: section buttons, a tab, buttons of a page.
    void mnemonicPressesItsControl_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("section");
        // Three forms: an object name; "tab:" and the object name of a page, whose tab is to be
        // chosen; or a tab's title, a slash and the object name of a button on that page.
        QTest::addColumn<QString>("control");
        for (int language : {0, 1}) {
            const char *suffix = language ? " (English)" : "";
            // Each row starts in a section other than its target, so the press has to change the
            // section shown.
            QTest::addRow("settings section%s", suffix) << language << "SystemState"
                                                        << "SystemSettings";
            QTest::addRow("diagnostics section%s", suffix) << language << "SystemState"
                                                           << "SystemDiag";
            QTest::addRow("state section%s", suffix) << language << "SystemDiag"
                                                     << "SystemState";
            QTest::addRow("security tab%s", suffix) << language << "SystemSettings"
                                                    << "tab:Security";
            QTest::addRow("clear the log%s", suffix) << language << "SystemDiag"
                                                     << "ClearLOGOutput";
            QTest::addRow("save settings to a file%s", suffix) << language << "SystemSettings"
                                                               << "SettingsToFile";
            // A button of a page built when its tab is first shown.
            QTest::addRow("CAN processor update%s", suffix) << language << "SystemSettings"
                                                            << "CAN/UpdateCanFirmware";
        }
    }

    void mnemonicPressesItsControl()
    {
        QFETCH(int, language);
        QFETCH(QString, section);
        QFETCH(QString, control);
        TestWindow w = TestWindow::make();
        setLanguage(w.get(), language);
        showActive(w.get());
        child<QAbstractButton>(w.get(), qPrintable(section))->click();
        QCoreApplication::processEvents();
        auto *stack = child<QStackedWidget>(w.get(), "stackedWidget");
        auto *log = child<QPlainTextEdit>(w.get(), "LOGOutput");
        // Something to clear, so that an empty log afterwards is the work of the button.
        log->setPlainText(QStringLiteral("line"));

        if (control.startsWith(QLatin1String("tab:"))) {
            auto *tabs = child<QTabWidget>(w.get(), "sysSettingsTabs");
            const int index = tabs->indexOf(child<QWidget>(w.get(), qPrintable(control.mid(4))));
            // The tab must exist and must not be the one already shown, or the press would prove
            // nothing.
            QVERIFY(index >= 0 && index != tabs->currentIndex());
            pressMnemonic(w.get(), tabs->tabText(index));
            QCOMPARE(tabs->currentIndex(), index);
            return;
        }
        // "CAN/UpdateCanFirmware" is split in two: the tab titled "CAN" is shown first, then
        // control keeps only the part after the slash. Titles carry their mark by now, so they are
        // compared as plain text.
        if (control.contains(QLatin1Char('/'))) {
            // The tab first, as a user shows it (its title as it reads).
            auto *tabs = child<QTabWidget>(w.get(), "sysSettingsTabs");
            for (int i = 0; i < tabs->count(); ++i) {
                if (Accelerators::plainText(tabs->tabText(i)) == control.section(QLatin1Char('/'), 0, 0))
                    tabs->setCurrentIndex(i);
            }
            QCoreApplication::processEvents();
            control = control.section(QLatin1Char('/'), 1);
        }
        auto *button = child<QAbstractButton>(w.get(), qPrintable(control));
        // Also catches a tab title that matched nothing above: the button is then not on screen.
        QVERIFY2(button && button->isVisible(), qPrintable(control));
        // The spy has to exist before the key is pressed, since the click may come at any time
        // after it.
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        pressMnemonic(w.get(), button->text());
        // A mnemonic shows the button pressed for a moment, then clicks it.
        QTRY_COMPARE(clicked.count(), 1);
        // The pages of the stack are 0 for the state, 1 for the settings and 2 for diagnostics.
        // The CAN button has no branch here: for it the single click is the whole check.
        if (control == QLatin1String("SystemSettings"))
            QCOMPARE(stack->currentIndex(), 1);
        else if (control == QLatin1String("SystemDiag"))
            QCOMPARE(stack->currentIndex(), 2);
        else if (control == QLatin1String("SystemState"))
            QCOMPARE(stack->currentIndex(), 0);
        else if (control == QLatin1String("ClearLOGOutput"))
            QCOMPARE(log->toPlainText(), QString());
        else if (control == QLatin1String("SettingsToFile"))
            QCOMPARE(w.prompts->fileCaptions.size() + w.prompts->boxes.size(),
                     1); // it ran: a dialog or a box
    }

    // Tab visits the controls in the order of the layout: the left column top to bottom, then the
    // section shown, its tab bar, the page's own controls, the buttons under the pages.

    void tabOrderFollowsTheLayout_data()
    {
        QTest::addColumn<QString>("section");
        // The object name of the page to show, or empty for a section without tabs.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("order");
        // Of the section buttons (an exclusive group) only the checked one; the device type is
        // chosen offline only.
        const QStringList left = {"UpdateFirmware", "DownloadSettings", "UploadSettings", "ConnectToDevice",
                                  "LanguageCombo"};
        QTest::addRow("state, system tab")
            << "SystemState"
            << "System" << QStringList{"SystemState"} + left + QStringList{"sysStateTabs.bar", "page"};
        QTest::addRow("settings, track tab")
            << "SystemSettings"
            << "Track" << QStringList{"SystemSettings"} + left + QStringList{"ShowChangedOnly",
                                                                             "PreviousSettings",
                                                                             "SettingsSearchField",
                                                                             "sysSettingsTabs.bar",
                                                                             "page",
                                                                             "CompareSettings",
                                                                             "SettingsFromFile",
                                                                             "SettingsToFile"};
        QTest::addRow("settings, transmission tab")
            << "SystemSettings"
            << "tab" << QStringList{"SystemSettings"} + left + QStringList{"ShowChangedOnly",
                                                                           "PreviousSettings",
                                                                           "SettingsSearchField",
                                                                           "sysSettingsTabs.bar",
                                                                           "page",
                                                                           "CompareSettings",
                                                                           "SettingsFromFile",
                                                                           "SettingsToFile"};
        QTest::addRow("diagnostics") << "SystemDiag"
                                     << ""
                                     << QStringList{"SystemDiag"} + left +
                                            QStringList{"LOGOutput", "GetLOG", "SaveLOG", "ClearLOGOutput"};
    }

    void tabOrderFollowsTheLayout()
    {
        QFETCH(QString, section);
        QFETCH(QString, page);
        QFETCH(QStringList, order);
        TestWindow w = TestWindow::make();
        w->if_Device_connected();
        showActive(w.get());
        child<QAbstractButton>(w.get(), qPrintable(section))->click();
        QWidget *shownPage = page.isEmpty() ? nullptr : child<QWidget>(w.get(), qPrintable(page));
        if (shownPage) {
            // Two steps up, because QTabWidget keeps its pages in an inner stacked widget: the
            // page's parent is that stack and the stack's parent is the tab widget.
            auto *tabs = qobject_cast<QTabWidget *>(shownPage->parentWidget()->parentWidget());
            QVERIFY(tabs);
            tabs->setCurrentWidget(shownPage);
        }
        QCoreApplication::processEvents();
        // The checked section button, where both walks begin and end.
        QWidget *first = child<QWidget>(w.get(), qPrintable(section));
        const QList<QWidget *> cycle = tabCycle(first);
        QStringList visited;
        // Measured after the walk has ended, not during it. If moving the focus scrolled the page,
        // all places are still taken at one and the same scroll position.
        QList<QPoint> pagePlaces;
        for (QWidget *focus : cycle) {
            visited.append(focusName(focus, shownPage));
            if (visited.last() == QLatin1String("page"))
                pagePlaces.append(focus->mapTo(w.get(), QPoint(0, 0)));
        }
        // The page's controls row by row, top to bottom (left to right within a row).
        for (int i = 1; i < pagePlaces.size(); ++i) {
            // The next control must be lower, or in the same row and further right. Controls of
            // one row may differ in height, so the next one may sit up to 3 pixels higher: from
            // (10, 100) to (200, 98) is a step right in the same row, to (200, 90) is an error.
            const QPoint a = pagePlaces.at(i - 1), b = pagePlaces.at(i);
            QVERIFY2(a.y() < b.y() || (a.y() == b.y() && a.x() < b.x()) ||
                         (b.y() - a.y() > -4 && b.x() > a.x()),
                     qPrintable(QStringLiteral("control %1 at %2,%3 after %4,%5")
                                    .arg(i)
                                    .arg(b.x())
                                    .arg(b.y())
                                    .arg(a.x())
                                    .arg(a.y())));
        }
        // Backtab goes the same way back.
        QList<QWidget *> back = tabCycle(first, false);
        // Backtab from A gives A, D, C, B. Both lists begin with the first control, so only the
        // rest is turned round, giving A, B, C, D to compare with the forward walk.
        std::reverse(back.begin() + 1, back.end());
        QCOMPARE(back, cycle);
        // The page's controls: one run, in the order they were made (checked above the list).
        visited.erase(std::unique(visited.begin(), visited.end(),
                                  [](const QString &a, const QString &b) {
                                      // Only neighbours that are both "page" are merged, so "page
                                      // page page" becomes one entry. If the focus left the page
                                      // and came back, two entries would remain and the comparison
                                      // would fail, as it does for any other control visited
                                      // twice.
                                      return a == b && a == QLatin1String("page");
                                  }),
                      visited.end());
        // Joined into one string each, so a failure prints both orders in full.
        QCOMPARE(visited.join(QLatin1Char(' ')), order.join(QLatin1Char(' ')));
    }

    // The usual shortcuts: each does what its button does, F5 only while the button is offered.
    void shortcuts_data()
    {
        QTest::addColumn<int>("key"); // QKeySequence::StandardKey
        // The key that is actually pressed, in the form fromString() reads. The standard key
        // beside it is checked against it and selects what the test expects.
        QTest::addColumn<QString>("portable");
        QTest::addColumn<bool>("connected");
        QTest::addRow("open a settings file") << int(QKeySequence::Open) << "Ctrl+O" << false;
        QTest::addRow("save a settings file") << int(QKeySequence::Save) << "Ctrl+S" << false;
        // The same key twice: offline the press must do nothing, connected it must ask for the
        // settings once.
        QTest::addRow("read from the tracker, offline") << int(QKeySequence::Refresh) << "F5" << false;
        QTest::addRow("read from the tracker") << int(QKeySequence::Refresh) << "F5" << true;
        QTest::addRow("find a setting") << int(QKeySequence::Find) << "Ctrl+F" << false;
        QTest::addRow("quit") << int(QKeySequence::Quit) << "Ctrl+Q" << false;
    }

    void shortcuts()
    {
        QFETCH(int, key);
        QFETCH(QString, portable);
        QFETCH(bool, connected);
        const QKeySequence sequence(static_cast<QKeySequence::StandardKey>(key));
        // The platform's key where it has one (Windows has none for quit).
        QVERIFY(sequence.isEmpty() || sequence == QKeySequence::fromString(portable));
        // Saving checks the key before it opens a dialog; without this entry the Ctrl+S row would
        // get an error box instead.
        TestConfigFile config("[device]\nmac_key=00112233445566778899AABBCCDDEEFF\n"); // a file can be saved

        TestWindow w = TestWindow::make();
        if (connected)
            w->if_Device_connected();
        showActive(w.get());
        QSignalSpy downloads(w.get(), &MainWindow::download_settings);
        auto *stack = child<QStackedWidget>(w.get(), "stackedWidget");
        // The fixed sequence is sent, not the platform's, so each row also presses its key where
        // the platform has no standard one.
        press(w.get(), QKeySequence::fromString(portable));
        QCoreApplication::processEvents();

        switch (static_cast<QKeySequence::StandardKey>(key)) {
        case QKeySequence::Open:
            QCOMPARE(w.prompts->fileCaptions, QStringList{QStringLiteral("Выберите файл настроек")});
            break;
        case QKeySequence::Save:
            QCOMPARE(w.prompts->fileCaptions, QStringList{QStringLiteral("Укажите место сохранения")});
            break;
        case QKeySequence::Refresh:
            QCOMPARE(downloads.count(), connected ? 1 : 0);
            break;
        case QKeySequence::Find:
            // The search field is in the settings section, so the shortcut has to show that
            // section before it can give the field the focus.
            QCOMPARE(stack->currentIndex(), 1);
            QCOMPARE(QApplication::focusWidget(), child<QWidget>(w.get(), "SettingsSearchField"));
            break;
        case QKeySequence::Quit:
            QVERIFY(!w->isVisible());
            QVERIFY(w->workerThread() == nullptr); // closed the usual way: closeEvent stopped the worker
            break;
        default:
            QFAIL("no such case");
        }
        // No shortcut may end in a message, neither the refused one offline nor a dialog left
        // without a file.
        QVERIFY(w.prompts->boxes.isEmpty());
    }

    // The buttons' tool tips name their shortcut, in both languages.
    void shortcutsInToolTips()
    {
        TestWindow w = TestWindow::make();
        // In the platform's own notation, since that is what the user reads in a tool tip.
        const QString open = QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText);
        const QString refresh = QKeySequence(QKeySequence::Refresh).toString(QKeySequence::NativeText);
        // English first and then Russian, so the tool tips are written more than once. The count
        // below must stay at one: a shortcut added to a text that already has it would show up
        // there.
        for (int language : {1, 0}) {
            setLanguage(w.get(), language);
            const QString tip = child<QAbstractButton>(w.get(), "SettingsFromFile")->toolTip();
            // Either the shortcut in brackets at the end of a longer text, as in "... (Ctrl+O)",
            // or the shortcut alone.
            QVERIFY2(tip.endsWith(QStringLiteral("(%1)").arg(open)) || tip == open, qPrintable(tip));
            QCOMPARE(tip.count(open), 1);
            QVERIFY(child<QAbstractButton>(w.get(), "DownloadSettings")->toolTip().contains(refresh));
        }
    }

    // The connection window: Escape and Cancel close it without connecting; Enter connects.
    void connectionWindowKeys_data()
    {
        // What the test does to the window; any name without a branch of its own there means Enter
        // on the Cancel button.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("connects");
        QTest::addRow("escape") << "escape" << false;
        QTest::addRow("cancel button") << "cancel" << false;
        QTest::addRow("alt and the cancel button's letter") << "cancel mnemonic" << false;
        QTest::addRow("enter in the port list") << "enter" << true;
        QTest::addRow("enter on the cancel button") << "enter on cancel" << false;
    }

    void connectionWindowKeys()
    {
        QFETCH(QString, action);
        QFETCH(bool, connects);
        TestWindow w = TestWindow::make();
        showActive(w.get());
        connection_window *cw = w->connectionWindow();
        QSignalSpy started(cw, &connection_window::start_connection);
        child<QAbstractButton>(w.get(), "ConnectToDevice")->click();
        // The button opens the window and returns, so the test has to wait until it is on screen
        // before making it active.
        QVERIFY(QTest::qWaitForWindowExposed(cw));
        QCOMPARE(cw->windowModality(), Qt::WindowModal);
        QApplication::setActiveWindow(cw);
        QVERIFY(QTest::qWaitForWindowActive(cw));
        auto *cancel = child<QPushButton>(cw, "pushButton_cancel");
        auto *ports = child<QWidget>(cw, "combobox_comport");
        if (action == QLatin1String("escape")) {
            // Sent to the port list, not to the window, so the key has to find its way from the
            // control up to the window as it does for a user.
            QTest::keyClick(ports, Qt::Key_Escape);
        } else if (action == QLatin1String("cancel")) {
            cancel->click();
        } else if (action == QLatin1String("cancel mnemonic")) {
            QCOMPARE(Accelerators::plainText(cancel->text()), QStringLiteral("Отмена"));
            pressMnemonic(cw, cancel->text());
            // A mnemonic clicks its button a moment after the key, so this case waits; in the
            // others the window must be hidden at once.
            QTRY_VERIFY(cw->isHidden());
        } else if (action == QLatin1String("enter")) {
            ports->setFocus();
            QTest::keyClick(ports, Qt::Key_Return);
        } else {
            // The focused button must win over connecting: Enter here cancels, although Enter in
            // the port list connects.
            cancel->setFocus();
            QTest::keyClick(cancel, Qt::Key_Return);
        }
        QVERIFY(cw->isHidden());
        QCOMPARE(started.count(), connects ? 1 : 0);
        // Cancelled, it opens again for another try.
        child<QAbstractButton>(w.get(), "ConnectToDevice")->click();
        QVERIFY(cw->isVisible());
    }

    // The relay list: Enter in the filter takes the selected, else the first entry shown; Down goes
    // into the list; Escape cancels.
    void relayListKeys_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("keys"); // after the filter: D = Down, E = Enter, X = Escape
        // A QDialog result, or -1 when the dialog must stay open; then the chosen column is not
        // looked at.
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("chosen");
        QTest::addRow("the only match") << "beta"
                                        << "E" << int(QDialog::Accepted) << 1;
        QTest::addRow("the first of two") << "alpha"
                                          << "E" << int(QDialog::Accepted) << 0;
        // "alpha" matches entries 0 and 2. The first Down goes into the list at entry 0, the
        // second reaches entry 2. The expected 2 is the place in the full list, not the second
        // place among the entries shown.
        QTest::addRow("down to the second") << "alpha"
                                            << "DDE" << int(QDialog::Accepted) << 2;
        // Down from the empty filter must land on the first entry and not pass it, so Enter takes
        // entry 0.
        QTest::addRow("down then enter") << ""
                                         << "DE" << int(QDialog::Accepted) << 0;
        // With nothing shown there is nothing to accept, so Enter must leave the dialog open.
        QTest::addRow("nothing matches") << "zzz"
                                         << "E" << -1 << -1;
        QTest::addRow("escape") << "alpha"
                                << "X" << int(QDialog::Rejected) << -1;
        QTest::addRow("escape from the list") << ""
                                              << "DX" << int(QDialog::Rejected) << -1;
    }

    void relayListKeys()
    {
        QFETCH(QString, filter);
        QFETCH(QString, keys);
        QFETCH(int, result);
        QFETCH(int, chosen);
        select_device_dialog dialog(
            {QStringLiteral("alpha: 1"), QStringLiteral("beta: 2"), QStringLiteral("alphabet: 3")});
        QSignalSpy finished(&dialog, &QDialog::finished);
        showActive(&dialog);
        // The filter has the focus from the start, so a user can type at once.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog.filterEdit()));
        QTest::keyClicks(dialog.filterEdit(), filter);
        for (const QChar k : keys) {
            // Looked up for every key, because Down moves the focus from the filter into the list
            // and the following keys belong there.
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, k == QLatin1Char('D')   ? Qt::Key_Down
                                   : k == QLatin1Char('E') ? Qt::Key_Return
                                                           : Qt::Key_Escape);
            if (k == QLatin1Char('D'))
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog.listWidget()));
        }
        if (result < 0) {
            QVERIFY(dialog.isVisible());
            QCOMPARE(finished.count(), 0);
            return;
        }
        QVERIFY(!dialog.isVisible());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(dialog.result(), result);
        // After Escape the chosen entry has no meaning and is not compared.
        if (result == QDialog::Accepted)
            QCOMPARE(dialog.chosenIndex(), chosen);
    }

    // A dialog that a layer below the window opens (the scenario action editor) has its letters too,
    // once the window is there; Escape closes it.
    void dialogsOfOtherLayers()
    {
        // The window comes first and is the parent of the dialog, which does not get its letters
        // by itself.
        TestWindow w = TestWindow::make();
        action_dialog dialog(0, current_device_profile(), w.get());
        QSignalSpy finished(&dialog, &QDialog::finished);
        showActive(&dialog);
        verifyUnique(&dialog, QStringLiteral("action_dialog"));
        int lettered = 0;
        // Adds 1 for each button with a letter. One is enough, since buttons without text or
        // without a free letter may go without.
        for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>())
            lettered += !QKeySequence::mnemonic(b->text()).isEmpty();
        QVERIFY(lettered >= 1);
        for (QLabel *l : dialog.findChildren<QLabel *>()) {
            // Labels are held to more than the buttons: each visible one that names a field must
            // have a letter.
            if (l->buddy() && l->isVisible())
                QVERIFY2(!QKeySequence::mnemonic(l->text()).isEmpty(), qPrintable(l->text()));
        }
        // The key goes to the control with the focus, or to the dialog itself if none has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Escape);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Escape closes every dialog of the window without its action; Enter presses the default button.
    void dialogKeys_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        // The place in this array is the number that dialogKeys() switches on, so the two orders
        // have to agree.
        const char *names[] = {"login", "settings changes", "settings comparison", "kept settings"};
        for (int d = 0; d < 4; ++d)
            QTest::addRow("escape, %s", names[d]) << d << int(Qt::Key_Escape) << int(QDialog::Rejected);
        QTest::addRow("enter, login") << 0 << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::addRow("enter, settings changes") << 1 << int(Qt::Key_Return) << int(QDialog::Accepted);
        // The kept settings have no Enter row: their list is empty in this test, so there is
        // nothing to accept.
        QTest::addRow("enter, settings comparison") << 2 << int(Qt::Key_Return) << int(QDialog::Accepted);
    }

    void dialogKeys()
    {
        QFETCH(int, dialog);
        QFETCH(int, key);
        QFETCH(int, result);
        // An empty folder, so the history dialog opens with no entries. It is declared before the
        // dialog and so outlives it.
        QTemporaryDir history;
        // Page titles do not matter here; each page's key serves as its title.
        const auto title = [](const QString &page) { return page; };
        std::unique_ptr<QDialog> d;
        switch (dialog) {
        case 0:
            d = std::make_unique<login_password_dialog>(QStringLiteral("demo"));
            break;
        case 1:
            d = std::make_unique<SettingsChangesDialog>(QList<TSettingChange>{}, QStringLiteral("1"), title);
            break;
        case 2:
            d = std::make_unique<SettingsCompareDialog>(
                SettingsComparison(QByteArray(), current_device_profile(), false), QStringLiteral("a.zsf"),
                title);
            break;
        default:
            d = std::make_unique<SettingsHistoryDialog>(QStringLiteral("1"), SettingsHistory(history.path()),
                                                        false);
        }
        QSignalSpy finished(d.get(), &QDialog::finished);
        // Shown without exec(), which would block the test; the spy made just before records how
        // it is closed.
        showActive(d.get());
        // Every button of the dialog has a letter of its own.
        verifyUnique(d.get(), d->objectName());
        for (QAbstractButton *b : d->findChildren<QAbstractButton *>()) {
            if (!b->text().isEmpty())
                QVERIFY2(!QKeySequence::mnemonic(b->text()).isEmpty(), qPrintable(b->text()));
        }
        QWidget *focus = QApplication::focusWidget();
        // Sent to the control that has the focus when the dialog opens, so the Enter rows also
        // check that this control passes the key on to the default button.
        QTest::keyClick(focus ? focus : d.get(), Qt::Key(key));
        QVERIFY(!d->isVisible());
        // Once and not twice: a key handled both by the control and by the dialog would be seen
        // here.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(d->result(), result);
    }
};

// Makes the QApplication and runs the private slots, each once for every row of its _data
// function.
QTEST_MAIN(TestKeyboard)
#include "TestKeyboard.moc"
