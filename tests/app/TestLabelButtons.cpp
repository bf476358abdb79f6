// The production-label buttons of the diagnostics page: when they show, the printer choice and the
// checks before a label is printed, with the dialogs stood in for.
#include "TestConfigFile.h"
#include "TestWindow.h"

#include "model/StateBuffer.h"
#include "model/StateTable.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Clicks the two label buttons of a window made by TestWindow, whose prompts answer the print
// dialog from a queue and record the message boxes. The tracker is played by writing its values
// into the state buffer and invoking the window's slots by name. What a click did is then read
// from the recorded boxes, the page settings and the PDF left on disk. The state buffer is reached
// through a global function, so every labelButton row stores its own type, IMEI and ICCID before
// clicking.
constexpr quint16 kIccidId = 8;

// Cuts or zero-pads the text to the length of the value now stored, so nothing of a longer earlier
// text is left behind it. An empty text gives a field of zeros only.
void storeText(quint16 id, const QByteArray &text)
{
    const int size = state_buffer().value(state_param_row(id)).size();
    QByteArray bytes = text.left(size);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    QVERIFY(state_buffer().storeById(id, bytes));
}

// The tracker reports its type (48 and 49 are not in the window's type list).
void reportType(MainWindow *w, int type)
{
    // The type is stored first, because the slot invoked next carries no argument. The direct
    // connection runs it before the comparison.
    QVERIFY(state_buffer().storeById(1, QByteArray(1, char(type))));
    QVERIFY(QMetaObject::invokeMethod(w, "if_dev_type_received", Qt::DirectConnection));
    QCOMPARE(int(w->deviceTypeCode()), type);
}

} // namespace

class TestLabelButtons : public QObject
{
    Q_OBJECT

private slots:
    void hiddenUnlessProduction_data();
    void hiddenUnlessProduction();
    void labelButton_data();
    void labelButton();
    void cancelledDialogKeepsPrinter();

private:
    // Shared by all rows; the PDFs are kept apart by their file names.
    QTemporaryDir m_dir;
};

void TestLabelButtons::hiddenUnlessProduction_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("option");
    QTest::addColumn<bool>("shown");
    QTest::addRow("default") << QByteArray() << false << false;
    QTest::addRow("production/labels=false") << QByteArray("[production]\nlabels=false\n") << false << false;
    QTest::addRow("production/labels=true") << QByteArray("[production]\nlabels=true\n") << false << true;
    // Stands for the option by calling the setter, with no ini text, so each way of switching the
    // buttons on is tried alone.
    QTest::addRow("--production") << QByteArray() << true << true;
}

void TestLabelButtons::hiddenUnlessProduction()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, option);
    QFETCH(bool, shown);
    // Made before the window, so the ini text is in place when the window is built, and destroyed
    // after it.
    TestConfigFile config(ini);
    TestWindow w = TestWindow::make();
    if (option)
        w->setProductionLabels(true);
    w->show();
    // isHidden() looks at the button's own flag; isVisible() would also be false when a parent
    // page is not the current one.
    QCOMPARE(!child<QPushButton>(w.get(), "PrinterSettingsBtn")->isHidden(), shown);
    QCOMPARE(!child<QPushButton>(w.get(), "LabelButton")->isHidden(), shown);
    QCOMPARE(child<QPushButton>(w.get(), "LabelButton")->parent()->objectName(), QStringLiteral("groupBox"));
}

void TestLabelButtons::labelButton_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("printer"); // the print dialog's answer; null: never chosen
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("imei");
    QTest::addColumn<QByteArray>("iccid");
    QTest::addColumn<QString>("message"); // the critical box, empty for none
    QTest::addColumn<QString>("mediaBox"); // the PDF page, when one is printed

    const QByteArray imei("356938035643809");
    const QByteArray iccid("89701012345678901234");
    const QString pdf = QStringLiteral("pdf:");
    for (int language : {0, 1}) {
        const bool en = language == 1;
        const char *lang = en ? "en" : "ru";
        const QString printerMessage = en ? QStringLiteral("No printer is chosen for the large labels")
                                          : QStringLiteral("Не заданы настройки принтера для печати больших этикеток");
        // Two conditions fail at once here: the expected message shows that the printer is checked
        // before the connection.
        QTest::addRow("%s no printer, not connected", lang)
            << language << QString() << false << 36 << imei << iccid << printerMessage << "";
        QTest::addRow("%s no printer", lang) << language << QString() << true << 36 << imei << iccid << printerMessage << "";
        QTest::addRow("%s not connected", lang)
            << language << pdf << false << 36 << imei << iccid
            << (en ? "The device is not connected" : "Устройство не подключено") << "";
        QTest::addRow("%s empty IMEI", lang)
            << language << pdf << true << 36 << QByteArray() << iccid
            << (en ? "Wait until the IMEI is read" : "Дождитесь пока будет считан IMEI") << "";
        // The Luhn sum of the first 14 digits is 61, so the check digit must be 9; 8 makes the
        // total 69, which is not a multiple of ten.
        QTest::addRow("%s wrong check digit", lang)
            << language << pdf << true << 36 << QByteArray("356938035643808") << iccid
            << (en ? "Invalid IMEI: \"356938035643808\"" : "Неверный IMEI: «356938035643808»") << "";
        QTest::addRow("%s empty ICCID on 48", lang)
            << language << pdf << true << 48 << imei << QByteArray()
            << (en ? "Invalid ICCID: \"\"" : "Неверный ICCID: «»") << "";
        // The name is accepted as a target when chosen and is refused only when the label is
        // printed.
        QTest::addRow("%s unknown printer", lang)
            << language << "No such printer" << true << 36 << imei << iccid
            << (en ? "Could not print the label: Printer \"No such printer\" not found"
                   : "Не удалось напечатать этикетку: Принтер «No such printer» не найден")
            << "";
        // The page size depends on the type and is in PDF points, 1/72 inch: 82 by 54 is about 29
        // by 19 mm.
        QTest::addRow("%s PDF type 36", lang) << language << pdf << true << 36 << imei << iccid << "" << "0 0 82 54";
        QTest::addRow("%s PDF type 50", lang) << language << pdf << true << 50 << imei << iccid << "" << "0 0 136 82";
        QTest::addRow("%s PDF type 48", lang) << language << pdf << true << 48 << imei << iccid << "" << "0 0 119 40";
        QTest::addRow("%s PDF type 49", lang) << language << pdf << true << 49 << imei << iccid << "" << "0 0 119 79";
    }
}

void TestLabelButtons::labelButton()
{
    QFETCH(int, language);
    QFETCH(QString, printer);
    QFETCH(bool, connected);
    QFETCH(int, type);
    QFETCH(QByteArray, imei);
    QFETCH(QByteArray, iccid);
    QFETCH(QString, message);
    QFETCH(QString, mediaBox);

    TestWindow w = TestWindow::make();
    w->setProductionLabels(true);
    setLanguage(w.get(), language);
    reportType(w.get(), type);
    storeText(kImeiId, imei);
    storeText(kIccidId, iccid);
    // The row's tag names the file, so a PDF from another row cannot satisfy or break the
    // existence check below.
    const QString pdfFile = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    // A null printer leaves the dialog unopened; "pdf:" gets the row's file path appended, and any
    // other name is queued as it is.
    if (!printer.isNull()) {
        w.prompts->printers << (printer == QLatin1String("pdf:") ? printer + pdfFile : printer);
        child<QPushButton>(w.get(), "PrinterSettingsBtn")->click();
        QCOMPARE(w.prompts->printerDialogs, 1);
        QVERIFY(w->labelPageSettings().hasTarget());
    }
    if (connected)
        QVERIFY(QMetaObject::invokeMethod(w.get(), "if_Device_connected", Qt::DirectConnection));

    child<QPushButton>(w.get(), "LabelButton")->click();

    // A printed label rules out critical boxes only, while a refusal must show exactly one box of
    // any kind.
    if (message.isEmpty()) {
        QCOMPARE(w.prompts->count(QStringLiteral("critical")), 0);
    } else {
        QCOMPARE(w.prompts->boxes.size(), 1);
        QCOMPARE(w.prompts->boxes.at(0).kind, QStringLiteral("critical"));
        QCOMPARE(w.prompts->boxes.at(0).title, UserPrompts::errorTitle());
        QCOMPARE(w.prompts->boxes.at(0).text, message);
    }
    // Checked for refusals too: they must leave no file behind.
    QCOMPARE(QFile::exists(pdfFile), !mediaBox.isEmpty());
    if (mediaBox.isEmpty())
        return;
    QFile file(pdfFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.count("/MediaBox"), 1);
    // Takes the text between the brackets and rounds each number, since page sizes in points are
    // rarely whole: "0 0 81.9 53.8" would become "0 0 82 54".
    const int at = bytes.indexOf("/MediaBox [") + int(qstrlen("/MediaBox ["));
    QStringList whole;
    for (const QByteArray &n : bytes.mid(at, bytes.indexOf(']', at) - at).simplified().split(' '))
        whole << QString::number(qRound(n.toDouble()));
    QCOMPARE(whole.join(QLatin1Char(' ')), mediaBox);
}

void TestLabelButtons::cancelledDialogKeepsPrinter()
{
    TestWindow w = TestWindow::make();
    w->setProductionLabels(true);
    // The null second answer plays a cancelled dialog; the name from the first must survive it.
    w.prompts->printers << QStringLiteral("Label printer") << QString();
    child<QPushButton>(w.get(), "PrinterSettingsBtn")->click();
    child<QPushButton>(w.get(), "PrinterSettingsBtn")->click();
    QCOMPARE(w.prompts->printerDialogs, 2);
    QCOMPARE(w->labelPageSettings().printerName, QStringLiteral("Label printer"));
    QVERIFY(w->labelPageSettings().pdfFileName.isEmpty());
}

// The moc output is included after this because the Q_OBJECT class is defined in a source file,
// not in a header.
QTEST_MAIN(TestLabelButtons)
#include "TestLabelButtons.moc"
