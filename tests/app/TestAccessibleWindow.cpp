// What a screen reader and a tool tip tell about the window: every setting editor of every page of
// the device types with the most pages has a name of its own and its tool tip as its description,
// and every main button says what it does, in both languages.
#include "TestConfigFile.h"
#include "TestWindow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace
{

const QByteArray kIni = "[device]\ndefault_pin=1234\n";

// The controls a person edits a setting with. A spin box's or a combo box's own line edit is a part
// of its box, which is the control a screen reader names.
bool isEditor(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QAbstractSpinBox *>(w->parentWidget()) &&
               !qobject_cast<const QComboBox *>(w->parentWidget());
    return qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w);
}

bool hasCyrillic(const QString &text)
{
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    return text.contains(cyrillic);
}

void chooseType(MainWindow *w, int code)
{
    auto *types = child<QComboBox>(w, "DevtypeCombo");
    types->setCurrentIndex(types->findData(code));
    QCOMPARE(int(w->deviceTypeCode()), code);
}

// What is wrong with the editors of one settings page; `count` is how many there are.
QStringList faultsOf(QWidget *page, bool english, int *count)
{
    QStringList faults;
    QHash<QString, int> names;
    *count = 0;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!isEditor(w))
            continue;
        ++*count;
        const QString what =
            QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->accessibleName());
        if (w->accessibleName().isEmpty())
            faults.append(what + QStringLiteral(": no name (tool tip \"%1\")").arg(w->toolTip()));
        else if (++names[w->accessibleName()] == 2)
            faults.append(what + QStringLiteral(": the name of another editor"));
        if (w->accessibleDescription() != w->toolTip())
            faults.append(what + QStringLiteral(": description \"%1\", tool tip \"%2\"")
                                     .arg(w->accessibleDescription(), w->toolTip()));
        if (english && hasCyrillic(w->accessibleName() + w->toolTip()))
            faults.append(what + QStringLiteral(": not translated (tool tip \"%1\")").arg(w->toolTip()));
    }
    return faults;
}

} // namespace

class TestAccessibleWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_config = std::make_unique<TestConfigFile>(kIni); }
    void cleanupTestCase() { m_config.reset(); }

    void everyEditorNamed_data();
    void everyEditorNamed();
    void mainButtonsSayWhatTheyDo_data();
    void mainButtonsSayWhatTheyDo();

private:
    std::unique_ptr<TestConfigFile> m_config;
};

void TestAccessibleWindow::everyEditorNamed_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("language");
    for (int code : {36, 50}) {
        QTest::addRow("type %d, Russian", code) << code << 0;
        QTest::addRow("type %d, English", code) << code << 1;
    }
}

// Each settings tab shown as a person would (its section first, then the tab), then each of its
// editors looked at.
void TestAccessibleWindow::everyEditorNamed()
{
    QFETCH(int, code);
    QFETCH(int, language);
    TestWindow w = TestWindow::make();
    setLanguage(w.get(), language);
    chooseType(w.get(), code);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    child<QAbstractButton>(w.get(), "SystemSettings")->click();
    auto *tabs = child<QTabWidget>(w.get(), "sysSettingsTabs");
    QVERIFY(tabs->count() > 0);
    QStringList faults;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        int count = 0;
        for (const QString &fault : faultsOf(tabs->widget(i), language == 1, &count))
            faults.append(tabs->tabText(i) + QStringLiteral(": ") + fault);
        if (count == 0)
            faults.append(tabs->tabText(i) + QStringLiteral(": no editors found"));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestAccessibleWindow::mainButtonsSayWhatTheyDo_data()
{
    QTest::addColumn<int>("language");
    QTest::addRow("Russian") << 0;
    QTest::addRow("English") << 1;
}

// The buttons of the left column, of the settings page and of the log page, and the two selectors.
void TestAccessibleWindow::mainButtonsSayWhatTheyDo()
{
    QFETCH(int, language);
    const char *const buttons[] = {
        "SystemState",      "SystemSettings",     "SystemDiag",      "UpdateFirmware",   "DownloadSettings",
        "UploadSettings",   "ConnectToDevice",    "CompareSettings", "SettingsFromFile", "SettingsToFile",
        "PreviousSettings", "ShowChangedOnly",    "GetLOG",          "SaveLOG",          "ClearLOGOutput",
        "StartTestButton",  "PrinterSettingsBtn", "LabelButton",     "DevtypeCombo",     "LanguageCombo",
    };
    TestWindow w = TestWindow::make();
    QHash<QString, QString> russian;
    for (const char *name : buttons)
        russian.insert(QLatin1String(name), child<QWidget>(w.get(), name)->toolTip());
    setLanguage(w.get(), language);
    for (const char *name : buttons) {
        auto *button = child<QWidget>(w.get(), name);
        QVERIFY2(button, name);
        const QString tip = button->toolTip();
        QVERIFY2(!tip.isEmpty(), name);
        if (language == 1) {
            QVERIFY2(!hasCyrillic(tip), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), tip)));
            QVERIFY2(tip != russian.value(QLatin1String(name)), name);
        } else {
            QVERIFY2(hasCyrillic(tip), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), tip)));
        }
    }
}

QTEST_MAIN(TestAccessibleWindow)
#include "TestAccessibleWindow.moc"
