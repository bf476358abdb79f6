// LabelPrinter: the kind table, the composed labels (size, QR code read back by zbarimg, module
// centres, texts inside their rectangles, independence of the screen's resolution), the checks of
// the inputs, PNG files and PDF pages of the label's own size.
#include "labels/LabelImageFile.h"
#include "labels/LabelInputs.h"
#include "labels/LabelJob.h"
#include "labels/LabelKindTable.h"
#include "labels/LabelPrinter.h"
#include "labels/qr/QrEncoder.h"
#include "resources/ZarvoResources.h"
#include "tests/labels/QrReferenceTools.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// Composes labels for fixed sample numbers and judges them from outside: pixels are compared,
// written PNG and PDF files go through external readers, and messages are matched against full
// texts. Each test builds its own LabelPrinter or LabelJob, so no printer state passes between
// tests. What they share is the resources registered in initTestCase() and one temporary
// directory, where different file names keep a check that no file was written from finding another
// test's output.
const QString kImei = QStringLiteral("356938035643809");
const QString kIccid20 = QStringLiteral("89701012345678901234");
const QDate kJuly30(2025, 7, 30);

// The label of a device type, painted on an image that records `paintDpi` dots per inch.
QImage composeAt(uint8_t type, int paintDpi)
{
    LabelPrinter printer{TLabelPageSettings()};
    printer.setPaintDotsPerInch(paintDpi);
    return printer.compose(LabelKindTable::forType(type), kImei, kIccid20, LabelPrinter::Resolution, kJuly30);
}

// Runs a program to its end and returns true only for a normal exit with code 0. waitForFinished()
// is false when the program cannot start or takes longer than 60 seconds, and the exit code comes
// last because it has a meaning only after a normal exit. On failure `output` is left as it was.
bool runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

} // namespace

class TestLabelPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void kinds_data();
    void kinds();
    void qrReadBack_data();
    void qrReadBack();
    void sameOnAnyScreen_data();
    void sameOnAnyScreen();
    void pdfPage_data();
    void pdfPage();
    void inputs_data();
    void inputs();
    void texts_data();
    void texts();
    void longerIccidFails();
    void qrFailureFails();
    void unknownPrinterFails();
    void arialResolves();

private:
    QTemporaryDir m_dir;
};

// Runs before the other slots, and a failure here keeps them all from running. The resources are
// registered first because a ":/" path, such as the one texts() loads its translator from,
// resolves only to registered resources.
void TestLabelPrinter::initTestCase()
{
    initZarvoResources();
    QVERIFY(m_dir.isValid());
    QCOMPARE(QrReferenceTools::missingTools(), QString());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty(), "poppler-utils missing");
}

// Pixels and millimetres are listed separately so that the rounding is checked too: 29 mm / 25.4 x
// 600 is 685.04 and gives 685, 19 mm is 448.8 and gives 449.
void TestLabelPrinter::kinds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSizeF>("pageMm");
    const int model = int(ELabelKind::Model);
    const QSize small(685, 449), large(1134, 685);
    QTest::addRow("36") << 36 << model << "RX-40" << small << QSizeF(29, 19);
    QTest::addRow("37") << 37 << model << "RX-60" << small << QSizeF(29, 19);
    QTest::addRow("45") << 45 << model << "RX-40" << small << QSizeF(29, 19);
    QTest::addRow("48") << 48 << int(ELabelKind::CouplingUnit) << "" << QSize(992, 331) << QSizeF(42, 14);
    QTest::addRow("49") << 49 << int(ELabelKind::RtlModule) << "" << QSize(992, 661) << QSizeF(42, 28);
    QTest::addRow("50") << 50 << model << "RX-50" << large << QSizeF(48, 29);
    QTest::addRow("51") << 51 << model << "RX-10" << small << QSizeF(29, 19);
    QTest::addRow("52") << 52 << model << "RX-20" << small << QSizeF(29, 19);
    QTest::addRow("53") << 53 << model << "RX-30" << small << QSizeF(29, 19);
    QTest::addRow("0") << 0 << model << "RX-40" << small << QSizeF(29, 19);
}

void TestLabelPrinter::kinds()
{
    QFETCH(int, type);
    QFETCH(int, kind);
    QFETCH(QString, picture);
    QFETCH(QSize, pixels);
    QFETCH(QSizeF, pageMm);
    const TLabelKind &k = LabelKindTable::forType(uint8_t(type));
    QCOMPARE(int(k.kind), kind);
    QCOMPARE(k.picture ? QString::fromLatin1(k.picture) : QString(),
             picture.isEmpty() ? QString() : QStringLiteral(":/labels/%1.png").arg(picture));
    QCOMPARE(QSizeF(k.widthMm, k.heightMm), pageMm);
    LabelPrinter printer{TLabelPageSettings()};
    const QImage image = printer.compose(k, kImei, kIccid20, LabelPrinter::Resolution, kJuly30);
    QVERIFY2(!image.isNull(), qPrintable(printer.errorString()));
    QCOMPARE(image.size(), pixels);
    QCOMPARE(image.dotsPerMeterX(), 23622); // 600 dpi
    QCOMPARE(image.dotsPerMeterY(), 23622);
    // The printer started from default settings, so compose() has to write the page size of the
    // kind into them. The sizes differ between rows, so no single default could pass.
    QCOMPARE(QSizeF(printer.settings().width, printer.settings().height), pageMm);
}

// Covers both sizes of the model label, the coupling unit and the RTL module.
// sameOnAnyScreen_data() uses the same rows.
void TestLabelPrinter::qrReadBack_data()
{
    QTest::addColumn<int>("type");
    for (int type : {36, 50, 48, 49})
        QTest::addRow("%d", type) << type;
}

// Checks the code in two ways. zbarimg proves that the saved file can be read, but error
// correction would let it pass over a few wrong modules; the comparison at the module centres
// finds even a single one.
void TestLabelPrinter::qrReadBack()
{
    QFETCH(int, type);
    LabelPrinter printer{TLabelPageSettings()};
    const QImage image =
        printer.compose(LabelKindTable::forType(uint8_t(type)), kImei, kIccid20, LabelPrinter::Resolution, kJuly30);
    QVERIFY2(!image.isNull(), qPrintable(printer.errorString()));
    const QString png = m_dir.filePath(QStringLiteral("label-%1.png").arg(type));
    QString error;
    QVERIFY2(LabelImageFile::writePng(image, png, &error), qPrintable(error));
    const QImage written(png);
    QCOMPARE(written.size(), image.size());
    QCOMPARE(written.dotsPerMeterX(), 23622);
    QCOMPARE(written.pixelColor(0, 0).alpha(), 255);
    QByteArray decoded;
    QVERIFY2(QrReferenceTools::zbarimg(png, &decoded, &error), qPrintable(error));
    QCOMPARE(decoded, kImei.toLatin1());

    // Every module centre in the QR rectangle shows the encoder's module.
    QrEncoder encoder;
    // A second encoder gets the same text through the label call, so it must arrive at the same
    // version and mask, and its matrix can be compared module by module.
    QVERIFY(encoder.encodeLabelText(kImei.toLatin1().constData(), kImei.size()));
    const QRect rect = printer.qrRect();
    const int n = encoder.size();
    // The rectangle includes a light border of one module on each side: for the IMEI n is 21 and
    // the width is split into 23 steps. The step is a double, as the width need not be a multiple
    // of 23.
    const double step = rect.width() / double(n + 2);
    // Indices -1 and n are the border. With the added 1.5, x = -1 lands half a step into the
    // rectangle and x = 0 one and a half, the middle of the first symbol module.
    for (int y = -1; y <= n; ++y) {
        for (int x = -1; x <= n; ++x) {
            const QPoint centre(rect.x() + int((x + 1.5) * step), rect.y() + int((y + 1.5) * step));
            const bool dark = qGray(written.pixel(centre)) < 128;
            // The range tests come first so that isDark() is asked only about modules inside the
            // symbol.
            const bool expected = x >= 0 && y >= 0 && x < n && y < n && encoder.isDark(x, y);
            QVERIFY2(dark == expected, qPrintable(QStringLiteral("module %1,%2").arg(x).arg(y)));
        }
    }
}

void TestLabelPrinter::sameOnAnyScreen_data()
{
    qrReadBack_data();
}

// Demands identical bytes for 96 and 144 dots per inch. A font size or position taken from the
// screen's resolution would move or scale something between the two images.
void TestLabelPrinter::sameOnAnyScreen()
{
    QFETCH(int, type);
    const QImage at96 = composeAt(uint8_t(type), 96);
    const QImage at144 = composeAt(uint8_t(type), 144);
    QVERIFY(!at96.isNull());
    // Besides the size, this catches a null second image, which is 0 x 0, before its bytes are
    // compared.
    QCOMPARE(at96.size(), at144.size());
    QCOMPARE(at96.dotsPerMeterX(), at144.dotsPerMeterX());
    QVERIFY(QByteArray(reinterpret_cast<const char *>(at96.constBits()), int(at96.sizeInBytes()))
            == QByteArray(reinterpret_cast<const char *>(at144.constBits()), int(at144.sizeInBytes())));
}

// Page sizes in points of 1/72 inch, rounded to whole ones: 29 mm is 82.2 and 19 mm is 53.9, hence
// 82 by 54.
void TestLabelPrinter::pdfPage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("mediaBox");
    QTest::addRow("36") << 36 << "0 0 82 54";
    QTest::addRow("50") << 50 << "0 0 136 82";
    QTest::addRow("48") << 48 << "0 0 119 40";
    QTest::addRow("49") << 49 << "0 0 119 79";
}

void TestLabelPrinter::pdfPage()
{
    QFETCH(int, type);
    QFETCH(QString, mediaBox);
    TLabelPageSettings settings;
    settings.pdfFileName = m_dir.filePath(QStringLiteral("label-%1.pdf").arg(type));
    LabelJob label(uint8_t(type), kImei, kIccid20);
    QVERIFY2(label.print(settings), qPrintable(label.error()));
    QFile pdf(settings.pdfFileName);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // The page size is searched for as plain text, which requires the page dictionary to stand
    // outside any compressed stream.
    const int at = bytes.indexOf("/MediaBox [");
    QVERIFY(at >= 0);
    const int start = at + int(qstrlen("/MediaBox ["));
    const QList<QByteArray> numbers = bytes.mid(start, bytes.indexOf(']', start) - start).simplified().split(' ');
    QStringList whole;
    for (const QByteArray &number : numbers) {
        const double value = number.toDouble();
        QCOMPARE(value, double(qRound(value))); // whole points
        whole << QString::number(qRound(value));
    }
    QCOMPARE(whole.join(QLatin1Char(' ')), mediaBox);
    QCOMPARE(bytes.count("/MediaBox"), 1); // one page
    QVERIFY(!bytes.contains("/DCTDecode"));  // no JPEG

    const QString prefix = m_dir.filePath(QStringLiteral("page-%1").arg(type));
    // With -singlefile pdftoppm adds no page number to the prefix, so the picture is found at the
    // prefix plus ".png". The 600 dpi match the label's own resolution.
    QVERIFY(runTool(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                     settings.pdfFileName, prefix}));
    QByteArray decoded;
    QString error;
    QVERIFY2(QrReferenceTools::zbarimg(prefix + QStringLiteral(".png"), &decoded, &error), qPrintable(error));
    QCOMPARE(decoded, kImei.toLatin1());
}

// The bad IMEIs each break one rule: the check digit, the length on either side of 15, digits
// only, not empty. An empty ICCID passes for type 36 but not for 48 and 49, whose labels print it.
void TestLabelPrinter::inputs_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("imei");
    QTest::addColumn<QString>("iccid");
    QTest::addColumn<QString>("message");
    QTest::addRow("valid") << 36 << kImei << "" << "";
    QTest::addRow("wrong check digit") << 36 << "356938035643808" << "" << "Неверный IMEI: «356938035643808»";
    QTest::addRow("14 digits") << 36 << "35693803564380" << "" << "Неверный IMEI: «35693803564380»";
    QTest::addRow("16 digits") << 36 << "3569380356438090" << "" << "Неверный IMEI: «3569380356438090»";
    QTest::addRow("letter") << 36 << "35693803564380A" << "" << "Неверный IMEI: «35693803564380A»";
    QTest::addRow("empty") << 36 << "" << "" << "Неверный IMEI: «»";
    QTest::addRow("48 valid") << 48 << kImei << kIccid20 << "";
    QTest::addRow("48 empty ICCID") << 48 << kImei << "" << "Неверный ICCID: «»";
    QTest::addRow("49 empty ICCID") << 49 << kImei << "" << "Неверный ICCID: «»";
    QTest::addRow("49 letter ICCID") << 49 << kImei << "8970101234567890123F" << "Неверный ICCID: «8970101234567890123F»";
    QTest::addRow("49 21 digits") << 49 << kImei << kIccid20 + "1" << "Неверный ICCID: «897010123456789012341»";
}

void TestLabelPrinter::inputs()
{
    QFETCH(int, type);
    QFETCH(QString, imei);
    QFETCH(QString, iccid);
    QFETCH(QString, message);
    QCOMPARE(LabelPrinter::inputError(LabelKindTable::forType(uint8_t(type)), imei, iccid), message);
    // By hand: doubling every second digit, starting with the 5, and taking 9 off results above 9
    // gives 32; the other digits add 29. From 61 to the next multiple of ten is 9.
    QCOMPARE(LabelInputs::luhnDigit(QStringLiteral("35693803564380")), 9);
}

// Only the month is expected to change with the language. The strings must match to the last line
// break, so the mix of "\r\n" and "\n" is part of the expected text. Type 48 alone shows the day.
void TestLabelPrinter::texts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("texts");
    const QDate july(2025, 7, 30), september(2025, 9, 30);
    for (bool english : {false, true}) {
        const QString lang = english ? QStringLiteral("en") : QStringLiteral("ru");
        const QString jul = english ? QStringLiteral("July") : QStringLiteral("Июль");
        const QString sep = english ? QStringLiteral("September") : QStringLiteral("Сентябрь");
        QTest::addRow("36 July %s", qPrintable(lang))
            << 36 << english << july
            << QStringList{"Сделано в России\n" + jul + " 2025", "IMEI: " + kImei};
        QTest::addRow("36 September %s", qPrintable(lang))
            << 36 << english << september
            << QStringList{"Сделано в России\n" + sep + " 2025", "IMEI: " + kImei};
        QTest::addRow("50 September %s", qPrintable(lang))
            << 50 << english << september
            << QStringList{"Сделано в России\n" + sep + " 2025", "IMEI: " + kImei};
        QTest::addRow("48 September %s", qPrintable(lang))
            << 48 << english << september
            << QStringList{"Узел сопряжения Т-518",
                           "SN: " + kImei + "\r\nICCID: " + kIccid20 + "\r\nВыпущено: 30 " + sep + " 2025\nСделано в России"};
        QTest::addRow("49 September %s", qPrintable(lang))
            << 49 << english << september
            << QStringList{"Модуль РТЛ", "SN: " + kImei + "\r\nICCID: " + kIccid20,
                           "Напряжение питания 12/24 В\r\nВыпущено: " + sep + " 2025\r\nСделано в России"};
    }
}

void TestLabelPrinter::texts()
{
    QFETCH(int, type);
    QFETCH(bool, english);
    QFETCH(QDate, date);
    QFETCH(QStringList, texts);
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(":/QtLanguage_en.qm")));
        // The month's name is looked up while the label is composed, so the translator must be in
        // place before compose(). It is taken off before the checks, since a failing check returns
        // at once.
        QCoreApplication::installTranslator(&translator);
    }
    LabelPrinter printer{TLabelPageSettings()};
    const QImage image = printer.compose(LabelKindTable::forType(uint8_t(type)), kImei, kIccid20, 600, date);
    if (english)
        QCoreApplication::removeTranslator(&translator);
    QVERIFY2(!image.isNull(), qPrintable(printer.errorString()));
    QStringList drawn;
    for (const TLabelText &t : printer.texts()) {
        drawn << t.text;
        // The extent of the drawn text must lie within the rectangle reserved for it, and that
        // rectangle within the label, so a text too large for its place fails here.
        QVERIFY2(t.rect.contains(t.measured), qPrintable(t.text));
        QVERIFY(!t.measured.isEmpty());
        QVERIFY(image.rect().contains(t.rect));
    }
    // The expected texts of a row differ from each other, so equal counts and every text found
    // mean the same set, in whatever order the label draws them.
    QCOMPARE(drawn.size(), texts.size());
    for (const QString &text : texts)
        QVERIFY2(drawn.contains(text), qPrintable(text));
}

// Thirty digits are too long for the layouts of types 48 and 49. Both ways are expected to fail
// with the same reason: compose() without an image, LabelJob::print() without leaving a PDF.
void TestLabelPrinter::longerIccidFails()
{
    for (uint8_t type : {48, 49}) {
        LabelPrinter printer{TLabelPageSettings()};
        const QString iccid = kIccid20 + QStringLiteral("1234567890");
        const QImage image = printer.compose(LabelKindTable::forType(type), kImei, iccid, 600, kJuly30);
        QVERIFY(image.isNull());
        QVERIFY2(printer.errorString().contains(QStringLiteral("не помещается")), qPrintable(printer.errorString()));
        TLabelPageSettings settings;
        settings.pdfFileName = m_dir.filePath(QStringLiteral("long-%1.pdf").arg(type));
        LabelJob label(type, kImei, iccid);
        QVERIFY(!label.print(settings));
        QVERIFY(label.error().contains(QStringLiteral("не помещается")));
        QVERIFY(!QFile::exists(settings.pdfFileName));
    }
}

void TestLabelPrinter::qrFailureFails()
{
    // A text too long for any symbol: no label at all, never one without its QR code.
    LabelPrinter printer{TLabelPageSettings()};
    // Lower-case letters can only be stored as bytes, and even version 40 at level L holds no more
    // than 2953 of them.
    const QString tooLong(3000, QLatin1Char('x'));
    QVERIFY(printer.compose_model_label(kImei, tooLong, LabelPrinter::Resolution, 0, kJuly30).isNull());
    QCOMPARE(printer.errorString(), QStringLiteral("QR-код не сформирован"));
    // An empty QR text has to fail in the same way, as there is nothing to encode.
    QVERIFY(printer.compose_coupling_unit_label(kImei, kIccid20, QString(), LabelPrinter::Resolution, kJuly30).isNull());
    QCOMPARE(printer.errorString(), QStringLiteral("QR-код не сформирован"));
    TLabelPageSettings settings;
    settings.pdfFileName = m_dir.filePath(QStringLiteral("no-qr.pdf"));
    LabelPrinter pdf(settings);
    QVERIFY(!pdf.print_rtl_module_label(kImei, kIccid20, tooLong));
    QVERIFY(!QFile::exists(settings.pdfFileName));
}

void TestLabelPrinter::unknownPrinterFails()
{
    TLabelPageSettings settings;
    settings.printerName = QStringLiteral("No such printer");
    LabelJob label(36, kImei, QString());
    QVERIFY(!label.print(settings));
    QCOMPARE(label.error(), LabelPrinter::printFailedText(QStringLiteral("Принтер «No such printer» не найден")));
}

// QFontInfo reports the font that was really picked, not the one asked for. Liberation Sans and
// Arimo have the character widths of Arial, so texts take the same room; another substitute would
// change what texts() measures.
void TestLabelPrinter::arialResolves()
{
    const QString family = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    QVERIFY2(family == QLatin1String("Arial") || family == QLatin1String("Liberation Sans")
                 || family == QLatin1String("Arimo"),
             qPrintable(family));
}

// Creates a GUI application object, which fonts and text painting need.
QTEST_MAIN(TestLabelPrinter)
#include "TestLabelPrinter.moc"
