// The connection window: the trackers' serial ports, the relay server remembered in settings.cfg,
// and the device selection of a relay server's list, against the simulator's relay server.
#include "tests/common/LogCapture.h"
#include "FakePrompts.h"
#include "TestConfigFile.h"
#include "TestWindow.h"

#include "app/Accelerators.h"
#include "app/MainWindow.h"
#include "app/RelayAddressFile.h"
#include "app/connection_window.h"
#include "app/select_device_dialog.h"
#include "tools/sim/SimRelayServer.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Upper limit for the waits on the relay. The QTRY macros return as soon as their condition holds,
// so a passing run does not take this long.
constexpr int kTimeoutMs = 20000;

// hasIds is set apart from the numbers, so a case can carry a tracker's vendor and product and
// still count as a port without identifiers.
UsbPortFilter::Port port(const char *name, bool hasIds, uint16_t vendor, uint16_t product)
{
    UsbPortFilter::Port p;
    p.name = QString::fromLatin1(name);
    p.hasIds = hasIds;
    p.vendor = vendor;
    p.product = product;
    return p;
}

// A file that cannot be opened gives a marker instead of an empty array, so a comparison tells a
// missing file from an empty one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// QVERIFY returns from this helper only: a failure is recorded, but the calling test runs on. The
// file closes on return, so its bytes are on disk before the caller opens a window on it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The record of 127.0.0.1 and 25501: length 18, the address in UTF-16 big-endian, the port.
const QByteArray kLocalRecord = QByteArray::fromHex("00000012"
                                                    "003100320037002e0030002e0030002e0031"
                                                    "639d");

// The default lister, for tests where the serial ports do not matter.
QList<UsbPortFilter::Port> noPorts()
{
    return {};
}

// A connection window whose message boxes are recorded instead of shown, and its two signals.
struct PromptedWindow {
    // The window takes over the FakePrompts object, while the test keeps reading the same record
    // through this shared pointer. The window is declared before the spies because they take its
    // address as they are built, and they are destroyed before it.
    std::shared_ptr<FakePrompts::Record> prompts = std::make_shared<FakePrompts::Record>();
    connection_window window;
    QSignalSpy sent{&window, &connection_window::sendServerParameters};
    QSignalSpy started{&window, &connection_window::start_connection};

    explicit PromptedWindow(const QString &settingsPath, connection_window::PortLister ports = &noPorts)
        : window(nullptr, std::move(ports), settingsPath)
    {
        // The prompts are replaced once the window is built, so a box raised inside its
        // constructor would not reach the record.
        window.setPrompts(std::make_unique<FakePrompts>(prompts));
    }
};

// Chooses TCP, fills in the relay server and clicks "Соединиться".
void connectOverTcp(connection_window *window, const QString &address, int port)
{
    // Clicking a radio button that is already checked leaves it checked, so the helper works from
    // either choice. The spin box holds 0 to 65535 and would clamp a port outside that range.
    child<QRadioButton>(window, "radioButton_tcp_connect")->click();
    child<QLineEdit>(window, "lineEdit_address")->setText(address);
    child<QSpinBox>(window, "spinBox_port")->setValue(port);
    child<QCommandLinkButton>(window, "commandLinkButton_connect")->click();
}

// Every control of a form shows a text or has an accessible name; returns the object names of
// those that do neither.
QStringList unnamedControls(QWidget *form)
{
    QStringList unnamed;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        // Parts that Qt puts inside its widgets (the spin box's line edit) are named by their owner.
        if (w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString text;
        // Buttons and labels are judged by their text first. Combo boxes, line edits, spin boxes
        // and lists leave the text empty, so for them only the accessible name counts; widgets of
        // other kinds are skipped.
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        else if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        else if (!qobject_cast<QComboBox *>(w) && !qobject_cast<QLineEdit *>(w)
                 && !qobject_cast<QAbstractSpinBox *>(w) && !qobject_cast<QListWidget *>(w))
            continue;
        if (text.isEmpty() && w->accessibleName().isEmpty())
            unnamed.append(w->objectName());
    }
    return unnamed;
}

// Picks the frames whose third byte is the given type. The size check keeps at(2) inside the
// frame, and the cast to quint8 lets types above 127 compare as positive numbers.
QList<QByteArray> framesOfType(SimRelayServer *relay, int type)
{
    QList<QByteArray> frames;
    for (const QByteArray &f : relay->received()) {
        if (f.size() > 2 && quint8(f.at(2)) == type)
            frames.append(f);
    }
    return frames;
}

} // namespace

// The tests work the real widgets, found by object name, and judge the outcome by signals,
// recorded boxes, log lines, the bytes of settings.cfg and the frames the relay received. Qt Test
// runs the private slots in order of declaration; a slot ending in _data fills a table, and its
// partner runs once for each row.
class TestConnectionWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the other slots. Test mode moves the standard writable locations away from the
    // user's own, so it must be on before a path is asked for. Unsetting the variable keeps a
    // value inherited from the environment out of the run.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qunsetenv(connection_window::kExtraPortsVariable);
    }

    // The entries differ from a tracker's 0483:5740 in one way or another: ttyUSB0 has another
    // vendor and product, ttyACM1 only another product, rfcomm0 no identifiers, and ttyS0 the
    // right numbers with hasIds false. ttyACM0 and ttyACM2 remain.
    void onlyTrackerPortsAreOffered()
    {
        QTemporaryDir dir;
        QList<UsbPortFilter::Port> ports = {
            port("ttyACM0", true, 0x0483, 0x5740), port("ttyUSB0", true, 0x0403, 0x6001),
            port("ttyACM1", true, 0x0483, 0x5741), port("rfcomm0", false, 0, 0),
            port("ttyACM2", true, 0x0483, 0x5740), port("ttyS0", false, 0x0483, 0x5740),
        };
        // The lister captures the list by reference, so a port appended later appears in the next
        // listing. The list is declared before the window and therefore outlives it.
        connection_window window(nullptr, [&ports] { return ports; }, dir.filePath("settings.cfg"));
        auto *combo = child<QComboBox>(&window, "combobox_comport");
        auto items = [combo] {
            QStringList names;
            for (int i = 0; i < combo->count(); ++i)
                names.append(combo->itemText(i));
            return names;
        };
        // The extra parentheses are needed: the preprocessor would take the commas inside the
        // braces for separators of macro arguments.
        QCOMPARE(items(), (QStringList{"ttyACM0", "ttyACM2"}));
        QVERIFY(child<QRadioButton>(&window, "radioButton_usb_connect")->isChecked());
        QVERIFY(!child<QLineEdit>(&window, "lineEdit_address")->isEnabled());
        QVERIFY(!child<QSpinBox>(&window, "spinBox_port")->isEnabled());

        // A tracker plugged in later is listed on the next click of the USB choice.
        ports.append(port("ttyACM3", true, 0x0483, 0x5740));
        // The choice goes to TCP and back, which also shows that the port list is locked while TCP
        // is checked.
        child<QRadioButton>(&window, "radioButton_tcp_connect")->click();
        QVERIFY(!combo->isEnabled());
        child<QRadioButton>(&window, "radioButton_usb_connect")->click();
        QVERIFY(combo->isEnabled());
        QCOMPARE(items(), (QStringList{"ttyACM0", "ttyACM2", "ttyACM3"}));

        // Connecting over USB hands the chosen port to the worker and remembers it.
        combo->setCurrentIndex(1);
        QSignalSpy started(&window, &connection_window::start_connection);
        // A window that was never shown already counts as hidden, so without this the final
        // isHidden() check would prove nothing.
        window.show();
        child<QCommandLinkButton>(&window, "commandLinkButton_connect")->click();
        QCOMPARE(started.count(), 1);
        // This reads the first argument of the first emission. A connection over USB has
        // via_server 0 and a default device entry, since no relay list took part in it. Row 1 was
        // chosen so that a window that merely took the first port would fail.
        const auto target = started.first().first().value<TDeviceToConnect>();
        QCOMPARE(target.port_name, QStringLiteral("ttyACM2"));
        QCOMPARE(int(target.via_server), 0);
        QVERIFY(target.device == TDeviceToConfigInfo{});
        QCOMPARE(window.serialPortName(), QStringLiteral("ttyACM2"));
        QVERIFY(window.isHidden());
    }

    void recordBytes()
    {
        // Nine characters of two bytes each give the length 18, or 0x12, and 25501 is 0x639d; the
        // whole record is 4 + 18 + 2 = 24 bytes.
        QCOMPARE(RelayAddressFile::encode(TServerAddress{QStringLiteral("127.0.0.1"), 25501}), kLocalRecord);
        // A null string is written with a length of all ones and no text bytes, the way
        // QDataStream writes a null QString; an empty string would have length 0.
        QCOMPARE(RelayAddressFile::encode(TServerAddress{QString(), 0}), QByteArray::fromHex("ffffffff0000"));
        // The port is written as a signed 16-bit value and read back unsigned.
        QCOMPARE(RelayAddressFile::encode(TServerAddress{QStringLiteral("a"), 65535}),
                 QByteArray::fromHex("000000020061ffff"));
    }

    // Each row gives the bytes, whether they decode, and the expected result. In the refused rows
    // the host and port columns are only fillers, which recordDecode does not compare.
    void recordDecode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addRow("local") << kLocalRecord << true << "127.0.0.1" << 25501;
        // The size 7 counts five characters and two control bytes. Decoding has to stop after the
        // port and leave them alone.
        QTest::addRow("tail ignored") << kLocalRecord + QByteArray("0.0.1\x01\x02", 7) << true << "127.0.0.1" << 25501;
        // The expected host is an empty string, and QString's comparison treats null and empty as
        // equal, so this row does not tell which of the two decode returns.
        QTest::addRow("null text") << QByteArray::fromHex("ffffffff1234") << true << "" << 0x1234;
        QTest::addRow("empty text") << QByteArray::fromHex("000000000050") << true << "" << 80;
        QTest::addRow("empty file") << QByteArray() << false << "" << 0;
        QTest::addRow("short length") << QByteArray::fromHex("000000") << false << "" << 0;
        // Seven bytes follow the length, enough for three bytes of text and a port. The refusal
        // therefore comes from the odd length, which cannot hold whole UTF-16 units, and not from
        // a lack of data.
        QTest::addRow("odd length") << QByteArray::fromHex("0000000300310032ff0050") << false << "" << 0;
        // The length claims 0x20, or 32 bytes, but only 4 follow.
        QTest::addRow("length past end") << QByteArray::fromHex("0000002000310032") << false << "" << 0;
        // 0x7ffffffe is even and positive as a signed 32-bit number, so neither a parity nor a
        // sign check stops it. Adding the 4 bytes of the length field to it would overflow 32
        // bits, so the bounds check has to be written with that in mind.
        QTest::addRow("huge length") << QByteArray::fromHex("7ffffffe00310032") << false << "" << 0;
        QTest::addRow("no port") << QByteArray::fromHex("000000020031") << false << "" << 0;
        QTest::addRow("half a port") << QByteArray::fromHex("00000002003100") << false << "" << 0;
    }

    void recordDecode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(QString, host);
        QFETCH(int, port);
        // The address starts with a recognisable host, so that a refused record can be seen to
        // leave it untouched.
        TServerAddress address{QStringLiteral("unchanged"), 1};
        QCOMPARE(RelayAddressFile::decode(bytes, &address), ok);
        if (ok) {
            QCOMPARE(address.host, host);
            QCOMPARE(int(address.port), port);
        } else {
            QCOMPARE(address.host, QStringLiteral("unchanged"));
        }
    }

    void relayAddressRoundTrip()
    {
        QTemporaryDir dir;
        // The test does not make the config folder, so the window has to create it when it saves.
        const QString path = dir.filePath("config/settings.cfg");
        {
            // The blocks end a window's life before the next one is built, so what the next one
            // shows must come from the file and not from memory.
            connection_window window(nullptr, [] { return QList<UsbPortFilter::Port>(); }, path);
            QCOMPARE(child<QLineEdit>(&window, "lineEdit_address")->text(), QString());
            QCOMPARE(child<QSpinBox>(&window, "spinBox_port")->value(), 0);
            QVERIFY(!QFile::exists(path)); // opening the window creates no file
            QSignalSpy sent(&window, &connection_window::sendServerParameters);
            connectOverTcp(&window, QStringLiteral("relay.example.net"), 25501);
            QCOMPARE(sent.count(), 1);
            const auto addr = sent.first().first().value<TServerAddress>();
            QCOMPARE(addr.host, QStringLiteral("relay.example.net"));
            QCOMPARE(int(addr.port), 25501);
        }
        const QByteArray longer = readFile(path);
        // The address has 17 characters, so the record takes 4 + 34 + 2 = 40 bytes, 16 more than
        // kLocalRecord.
        QCOMPARE(longer.size(), 4 + 2 * 17 + 2);
        QCOMPARE(longer, RelayAddressFile::encode(TServerAddress{QStringLiteral("relay.example.net"), 25501}));
        {
            // A fresh start shows the same address; a shorter one replaces the file whole.
            connection_window window(nullptr, [] { return QList<UsbPortFilter::Port>(); }, path);
            QCOMPARE(child<QLineEdit>(&window, "lineEdit_address")->text(), QStringLiteral("relay.example.net"));
            QCOMPARE(child<QSpinBox>(&window, "spinBox_port")->value(), 25501);
            connectOverTcp(&window, QStringLiteral("127.0.0.1"), 25501);
        }
        // Writing 24 bytes over the old 40 without truncating would leave 16 bytes of the longer
        // record behind and fail this comparison.
        QCOMPARE(readFile(path), kLocalRecord);
        // A record with an older tail behind it (as other writers leave it) still reads.
        writeFile(path, kLocalRecord + longer.mid(kLocalRecord.size()));
        connection_window window(nullptr, [] { return QList<UsbPortFilter::Port>(); }, path);
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_address")->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(child<QSpinBox>(&window, "spinBox_port")->value(), 25501);
        // A damaged record leaves the fields empty.
        writeFile(path, QByteArray::fromHex("0000000300310032"));
        // The length 3 is odd, so the record is refused. The form then looks as it does with no
        // file at all: no address and port 0.
        connection_window damaged(nullptr, [] { return QList<UsbPortFilter::Port>(); }, path);
        QCOMPARE(child<QLineEdit>(&damaged, "lineEdit_address")->text(), QString());
        QCOMPARE(child<QSpinBox>(&damaged, "spinBox_port")->value(), 0);
    }

    // An address that is empty or only blanks, or port 0, is refused: a critical box says why,
    // nothing goes to the worker, nothing is saved, and the window stays open.
    void serverRefused_data()
    {
        // Each row spoils one field and keeps the other good, so the message can only come from
        // the field under test. The blank row includes a tab, so dropping spaces alone would not
        // be enough.
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("text");
        QTest::addRow("empty address") << "" << 25501 << "Укажите адрес сервера";
        QTest::addRow("blank address") << " \t  " << 25501 << "Укажите адрес сервера";
        QTest::addRow("port 0") << "relay.example.net" << 0 << "Укажите номер порта от 1 до 65535";
    }

    void serverRefused()
    {
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.cfg");
        PromptedWindow w(path);
        // The window must be visible beforehand for the later isVisible() check to show that the
        // refusal left it open.
        w.window.show();
        connectOverTcp(&w.window, address, port);
        // QCOMPARE leaves the test on a mismatch, so the calls of first() below are reached only
        // when there is a box to read.
        QCOMPARE(w.prompts->boxes.size(), 1);
        QCOMPARE(w.prompts->boxes.first().kind, QStringLiteral("critical"));
        QCOMPARE(w.prompts->boxes.first().title, QStringLiteral("Ошибка"));
        QCOMPARE(w.prompts->boxes.first().text, text);
        QCOMPARE(w.sent.count(), 0);
        QCOMPARE(w.started.count(), 0);
        QVERIFY(w.window.isVisible());
        QVERIFY(!QFile::exists(path));
    }

    // A settings.cfg that cannot be written is reported (a warning box and one debug line), and
    // the connection still goes ahead.
    void unsavedServerStillConnects_data()
    {
        // The rows fail at different steps. In the first, the parent of settings.cfg is a regular
        // file; in the second, a folder would have to be created below that file; in the third,
        // the target itself is a folder and cannot be opened for writing.
        QTest::addColumn<QString>("relativePath");
        QTest::addRow("folder is a file") << "file/settings.cfg";
        QTest::addRow("folder below a file") << "file/config/settings.cfg";
        QTest::addRow("path is a folder") << "folder";
    }

    void unsavedServerStillConnects()
    {
        QFETCH(QString, relativePath);
        QTemporaryDir dir;
        // Both obstacles are made for every row, and relativePath decides which one the window
        // meets.
        writeFile(dir.filePath("file"), "not a folder");
        QVERIFY(QDir(dir.path()).mkpath("folder"));
        const QString path = dir.filePath(relativePath);
        PromptedWindow w(path);
        w.window.show();
        LogCapture log;
        connectOverTcp(&w.window, QStringLiteral("relay.example.net"), 25501);
        // Connecting may log other lines too, so only those with this phrase are counted.
        const QStringList lines = log.lines().filter(QStringLiteral("Relay server not saved"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(path), qPrintable(lines.first()));
        QCOMPARE(w.prompts->boxes.size(), 1);
        QCOMPARE(w.prompts->boxes.first().kind, QStringLiteral("warning"));
        QCOMPARE(w.prompts->boxes.first().title, QStringLiteral("Предупреждение"));
        // The box shows the path with the platform's separators, while the log line keeps the form
        // the path was given in. On Windows the two differ, so each is checked against its own
        // form.
        QVERIFY2(w.prompts->boxes.first().text.contains(QDir::toNativeSeparators(path)),
                 qPrintable(w.prompts->boxes.first().text));
        // Unlike a refused server, a failed save stops nothing: the address is sent once and the
        // window closes.
        QCOMPARE(w.sent.count(), 1);
        QCOMPARE(w.sent.first().first().value<TServerAddress>().host, QStringLiteral("relay.example.net"));
        QCOMPARE(int(w.sent.first().first().value<TServerAddress>().port), 25501);
        QVERIFY(w.window.isHidden());
    }

    // A good server (blanks around the address dropped) is handed over once and saved; no box.
    void goodServerIsSentOnceAndSaved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.cfg");
        PromptedWindow w(path);
        w.window.show();
        // The padded text has 12 characters. If the blanks were kept, the saved length would be 24
        // instead of 18, and the comparison with kLocalRecord would fail.
        connectOverTcp(&w.window, QStringLiteral("  127.0.0.1 "), 25501);
        QCOMPARE(w.sent.count(), 1);
        // A relay server is announced by sendServerParameters alone; start_connection belongs to
        // the USB way.
        QCOMPARE(w.started.count(), 0);
        const auto server = w.sent.first().first().value<TServerAddress>();
        QCOMPARE(server.host, QStringLiteral("127.0.0.1"));
        QCOMPARE(int(server.port), 25501);
        QCOMPARE(w.window.serverAddress().host, QStringLiteral("127.0.0.1"));
        QCOMPARE(readFile(path), kLocalRecord);
        QVERIFY(w.prompts->boxes.isEmpty());
        QVERIFY(w.window.isHidden());
    }

    // The form: object names, layouts, texts, size and modality as the rest of the program knows them.
    void connectionForm()
    {
        QTemporaryDir dir;
        connection_window window(nullptr, &noPorts, dir.filePath("settings.cfg"));
        // Object names are checked as strictly as texts because the tests find controls by them
        // and the form connects its slots by them. Renaming a control breaks both.
        QCOMPARE(window.objectName(), QStringLiteral("connection_window"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Выбор соединения"));
        QCOMPARE(window.windowModality(), Qt::WindowModal);
        // A fixed size, that of its contents (in the fonts and language of the day).
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Equal minimum and maximum sizes are what makes a window fixed. The sizes are read after
        // the window is exposed, when its layout has been applied.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.size(), window.minimumSize());
        QCOMPARE(window.size(), window.sizeHint());
        // The comparisons above would also hold for a collapsed form, so the width gets a lower
        // limit of its own.
        QVERIFY(window.width() >= 200);

        auto *outer = qobject_cast<QVBoxLayout *>(window.layout());
        QVERIFY(outer);
        QCOMPARE(outer->objectName(), QStringLiteral("verticalLayout_2"));
        QCOMPARE(outer->count(), 1);
        // An item that holds a widget gives a null layout, and qobject_cast passes null through,
        // so the next check fails cleanly instead of crashing. The same holds for the rows below.
        auto *inner = qobject_cast<QVBoxLayout *>(outer->itemAt(0)->layout());
        QVERIFY(inner);
        QCOMPARE(inner->objectName(), QStringLiteral("verticalLayout"));
        // Top to bottom: a widget by its object name, or a row by its name and its two widgets.
        const QList<QStringList> items = {
            {"radioButton_usb_connect"},
            {"horizontalLayout_3", "comport_label", "combobox_comport"},
            {"radioButton_tcp_connect"},
            {"horizontalLayout", "label_address", "lineEdit_address"},
            {"horizontalLayout_2", "label_port", "spinBox_port"},
            {"commandLinkButton_connect"},
            {"pushButton_cancel"},
        };
        QCOMPARE(inner->count(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            QLayoutItem *item = inner->itemAt(i);
            // One name stands for a widget placed directly in the column. Three names stand for a
            // row: the layout's own name, then its left and right widgets.
            if (items[i].size() == 1) {
                QVERIFY2(item->widget(), qPrintable(items[i].first()));
                QCOMPARE(item->widget()->objectName(), items[i].first());
                continue;
            }
            auto *row = qobject_cast<QHBoxLayout *>(item->layout());
            QVERIFY2(row, qPrintable(items[i].first()));
            QCOMPARE(row->objectName(), items[i][0]);
            QCOMPARE(row->count(), 2);
            QCOMPARE(row->itemAt(0)->widget()->objectName(), items[i][1]);
            QCOMPARE(row->itemAt(1)->widget()->objectName(), items[i][2]);
        }

        auto *usb = child<QRadioButton>(&window, "radioButton_usb_connect");
        QCOMPARE(Accelerators::plainText(usb->text()), QStringLiteral("Соединиться через USB"));
        QVERIFY(usb->isChecked());
        QCOMPARE(Accelerators::plainText(child<QLabel>(&window, "comport_label")->text()), QStringLiteral("Порт:"));
        auto *tcp = child<QRadioButton>(&window, "radioButton_tcp_connect");
        QCOMPARE(Accelerators::plainText(tcp->text()), QStringLiteral("Соединиться по TCP"));
        QVERIFY(!tcp->isChecked());
        QCOMPARE(Accelerators::plainText(child<QLabel>(&window, "label_address")->text()), QStringLiteral("Адрес:"));
        QCOMPARE(Accelerators::plainText(child<QLabel>(&window, "label_port")->text()), QStringLiteral("Порт:"));
        // The spin box allows 0 so that an unset port can be shown; the window refuses 0 only when
        // the user connects, as serverRefused checks.
        QCOMPARE(child<QSpinBox>(&window, "spinBox_port")->minimum(), 0);
        QCOMPARE(child<QSpinBox>(&window, "spinBox_port")->maximum(), 65535);
        auto *connect = child<QCommandLinkButton>(&window, "commandLinkButton_connect");
        QCOMPARE(Accelerators::plainText(connect->text()), QStringLiteral("Соединиться"));
        QCOMPARE(Accelerators::plainText(child<QPushButton>(&window, "pushButton_cancel")->text()), QStringLiteral("Отмена"));
        const QImage icon = connect->icon().pixmap(QSize(16, 16)).toImage();
        // Two null images compare equal, so without this check an icon missing on both sides would
        // pass. The icons are compared as images because QIcon has no equality operator.
        QVERIFY(!icon.isNull());
        QCOMPARE(icon, QIcon(QStringLiteral(":/icons/connect.png")).pixmap(QSize(16, 16)).toImage());
        // Comparing lists, rather than testing for emptiness, makes a failure print a control's
        // object name.
        QCOMPARE(unnamedControls(&window), QStringList());
    }

    // Each on_<object>_<signal> slot belongs to a control of the form and runs once per signal:
    // the form connects them by name, and nothing connects them a second time.
    void formSlotsRunOnce()
    {
        QTemporaryDir dir;
        int listings = 0;
        // The lister counts its calls, so a USB slot connected twice would show up as an extra
        // listing.
        PromptedWindow w(dir.filePath("settings.cfg"), [&listings] {
            ++listings;
            return QList<UsbPortFilter::Port>();
        });
        const QMetaObject *meta = w.window.metaObject();
        int onSlots = 0;
        // Starting at methodOffset() leaves out inherited methods, so only those declared by
        // connection_window itself are looked at.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QByteArray name = meta->method(i).name();
            if (!name.startsWith("on_"))
                continue;
            ++onSlots;
            // Object names contain underscores themselves, so the signal is cut off at the last
            // one. For on_pushButton_cancel_clicked that underscore is at index 20, and the 17
            // characters from index 3 give pushButton_cancel.
            const QByteArray object = name.mid(3, name.lastIndexOf('_') - 3);
            QVERIFY2(w.window.findChild<QWidget *>(QString::fromLatin1(object)), name.constData());
        }
        // Without a fixed count the loop would also pass if it found no slots. A slot added to or
        // removed from the form has to be reflected here.
        QCOMPARE(onSlots, 5);

        // Building the window lists the ports once. The TCP click adds no listing and the USB
        // click adds one, which makes the 2 below.
        QCOMPARE(listings, 1);
        LogCapture log;
        child<QRadioButton>(&w.window, "radioButton_tcp_connect")->click();
        QCOMPARE(log.count(QStringLiteral("Connection over TCP")), 1);
        child<QRadioButton>(&w.window, "radioButton_usb_connect")->click();
        QCOMPARE(log.count(QStringLiteral("Connection over USB")), 1);
        QCOMPARE(listings, 2);
        // Connecting over USB emits its signal even though the port list is empty.
        child<QCommandLinkButton>(&w.window, "commandLinkButton_connect")->click();
        QCOMPARE(w.started.count(), 1);
        connectOverTcp(&w.window, QStringLiteral("127.0.0.1"), 25501);
        QCOMPARE(w.sent.count(), 1);
        // The helper clicks the TCP choice again, which adds one line to the one logged earlier.
        QCOMPARE(log.count(QStringLiteral("Connection over TCP")), 2);
        // Cancel only closes the window.
        w.window.show();
        child<QPushButton>(&w.window, "pushButton_cancel")->click();
        QVERIFY(w.window.isHidden());
        QCOMPARE(w.sent.count(), 1);
        QCOMPARE(w.started.count(), 1);
    }

    void connectionKindFollowsTheCheckedChoice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("mouse") << QStringLiteral("click");
        QTest::addRow("keyboard") << QStringLiteral("keys");
        // setChecked() emits toggled but not clicked, so a window that followed clicks alone would
        // keep the old kind here.
        QTest::addRow("checked state set (accessibility)") << QStringLiteral("set");
        QTest::addRow("accessible action") << QStringLiteral("action");
    }

    void connectionKindFollowsTheCheckedChoice()
    {
        // However the choice is checked, the window connects the way that is checked.
        QFETCH(QString, how);
        QTemporaryDir dir;
        PromptedWindow w(dir.filePath("settings.cfg"));
        w.window.show();
        // Focus and key presses need a window that is really on screen, so the test waits for it
        // before using the keyboard.
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        auto *usb = child<QRadioButton>(&w.window, "radioButton_usb_connect");
        auto *tcp = child<QRadioButton>(&w.window, "radioButton_tcp_connect");
        // Checks the target in the way the row names. A QVERIFY that fails in here leaves only the
        // lambda; the failure is recorded, and the test goes on to the comparisons after the call.
        const auto choose = [&](QRadioButton *target) {
            if (how == QLatin1String("click")) {
                target->click();
            } else if (how == QLatin1String("keys")) {
                target->setFocus();
                QTest::keyClick(target, Qt::Key_Space);
            } else if (how == QLatin1String("set")) {
                target->setChecked(true);
            } else {
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(target);
                QVERIFY(a && a->actionInterface());
                const QStringList actions = a->actionInterface()->actionNames();
                // The toggle action is taken where the interface lists it, and the press action
                // otherwise.
                a->actionInterface()->doAction(actions.contains(QAccessibleActionInterface::toggleAction())
                                                   ? QAccessibleActionInterface::toggleAction()
                                                   : QAccessibleActionInterface::pressAction());
            }
            // An accessible action may take effect only after doAction() has returned, so the
            // state is polled while events are processed.
            QTRY_VERIFY(target->isChecked());
        };
        auto *address = child<QLineEdit>(&w.window, "lineEdit_address");
        auto *combo = child<QComboBox>(&w.window, "combobox_comport");
        // USB is checked at the start, so TCP comes first; that way both calls of choose really
        // change the state.
        choose(tcp);
        QCOMPARE(w.window.connectionKind(), connection_window::ConnectTcp);
        QVERIFY(address->isEnabled());
        QVERIFY(!combo->isEnabled());
        address->setText(QStringLiteral("127.0.0.1"));
        child<QSpinBox>(&w.window, "spinBox_port")->setValue(25501);
        child<QCommandLinkButton>(&w.window, "commandLinkButton_connect")->click();
        QCOMPARE(w.sent.count(), 1);
        QCOMPARE(w.started.count(), 0);

        // Connecting hid the window, so it is shown again for the second half. The spies keep
        // counting, which is why sent has to stay at 1 while started rises to 1.
        w.window.show();
        choose(usb);
        QCOMPARE(w.window.connectionKind(), connection_window::ConnectUsb);
        QVERIFY(!address->isEnabled());
        QVERIFY(combo->isEnabled());
        child<QCommandLinkButton>(&w.window, "commandLinkButton_connect")->click();
        QCOMPARE(w.started.count(), 1);
        QCOMPARE(w.sent.count(), 1);
    }

    void settingsLiveInTheConfigurationLocation()
    {
        const QString path = RelayAddressFile::standardPath();
        // Both paths are asked for in test mode, so they agree in the redirected location too, and
        // the user's own folder plays no part.
        QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
        QVERIFY(path.endsWith(QStringLiteral("/settings.cfg")));
        QVERIFY(!path.startsWith(QDir::currentPath() + QStringLiteral("/settings.cfg")));
    }

    void filterIgnoresCaseAndKeepsPositions()
    {
        const QStringList devices = {"860000000000017: RX-40", "860000000000025: Abacus", "860000000000033: rx-60 AB",
                                     "860000000000017: RX-40"};
        select_device_dialog dialog(devices);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Выберите устройство"));
        QCOMPARE(Accelerators::plainText(dialog.cancelButton()->text()), QStringLiteral("Отмена"));
        QCOMPARE(dialog.listWidget()->count(), 4);
        // The filter "ab" matches "Abacus" and "rx-60 AB" in spite of the case, so entries 1 and 2
        // of the full list become rows 0 and 1.
        dialog.filterEdit()->setText(QStringLiteral("ab"));
        QCOMPARE(dialog.listWidget()->count(), 2);
        QCOMPARE(dialog.listWidget()->item(0)->text(), devices[1]);
        QCOMPARE(dialog.listWidget()->item(1)->text(), devices[2]);
        dialog.filterEdit()->setText(QStringLiteral("zz"));
        QCOMPARE(dialog.listWidget()->count(), 0);
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected)); // nothing chosen: the dialog stays
        QVERIFY(dialog.chosenIndex() < 0);
        dialog.filterEdit()->clear();
        // Clearing the filter brings back all four entries in their first order, with the repeated
        // text still listed twice.
        QCOMPARE(dialog.listWidget()->count(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(dialog.listWidget()->item(i)->text(), devices[i]);
        // The second of two entries with the same text is the one chosen.
        dialog.listWidget()->setCurrentRow(3);
        QCOMPARE(dialog.chosenText(), devices[3]);
        // Looking the text up in the list would find entry 0. Getting 3 shows that a row keeps its
        // own position in the full list.
        QCOMPARE(dialog.chosenIndex(), 3);
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // The dialog's form: names, texts, the focus in the filter, a size fitted to its contents.
    void selectDeviceForm()
    {
        select_device_dialog dialog({QStringLiteral("860000000000017: RX-40")});
        QCOMPARE(dialog.objectName(), QStringLiteral("select_device_dialog"));
        // The accessors must return the very widgets that carry these names, since the pointers
        // are compared.
        QCOMPARE(dialog.filterEdit(), child<QLineEdit>(&dialog, "filter"));
        QCOMPARE(dialog.listWidget(), child<QListWidget>(&dialog, "devices"));
        QCOMPARE(dialog.okButton(), child<QPushButton>(&dialog, "ok"));
        QCOMPARE(dialog.cancelButton(), child<QPushButton>(&dialog, "cancel"));
        QCOMPARE(Accelerators::plainText(dialog.okButton()->text()), QStringLiteral("Ok"));
        QCOMPARE(dialog.focusWidget(), dialog.filterEdit());
        // The dialog is never shown in this test, so its size and its focus widget must already be
        // settled by the constructor.
        QCOMPARE(dialog.size(), dialog.sizeHint());
        QCOMPARE(unnamedControls(&dialog), QStringList());
        dialog.cancelButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void deviceFromRelayList_data()
    {
        // shownRow is the row picked in the filtered list, and entry is the position it must lead
        // to in the relay's list. In the first row they differ: the filter leaves only "Rx-50
        // bus", so row 0 has to become entry 1.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("sameTexts");
        QTest::addColumn<int>("shownRow");
        QTest::addColumn<int>("entry");
        QTest::addRow("filtered") << "RX-50 BUS" << false << 0 << 1;
        QTest::addRow("same texts, second") << "" << true << 1 << 1;
        QTest::addRow("same texts, first") << "" << true << 0 << 0;
    }

    // The relay server lists two trackers; the user filters, picks one, and the connect request
    // carries exactly that entry's 57 bytes.
    void deviceFromRelayList()
    {
        QFETCH(QString, filter);
        QFETCH(bool, sameTexts);
        QFETCH(int, shownRow);
        QFETCH(int, entry);

        Simulator sim;
        SimTracker *tracker =
            sim.addTracker(QStringLiteral("860000000000017"), 36, QStringLiteral("RX-40"), QStringLiteral("1234"));
        // The relay returns the port it listens on, and that value is entered in the form below.
        const quint16 relayPort = sim.startRelay(0);
        QVERIFY(relayPort != 0);
        const TDeviceToConfigInfo first = tracker->entry();
        TDeviceToConfigInfo second =
            TDeviceToConfigInfo::fromTexts(QStringLiteral("860000000000099"), QStringLiteral("Rx-50 bus"));
        if (sameTexts) {
            // Same text, other bytes: a byte behind the second text's end.
            second = first;
            // The last byte changes while the shown text stays equal, so the two entries can be
            // told apart only by their bytes in the request.
            second.bytes[TDeviceToConfigInfo::kSize - 1] = 0x5A;
            QCOMPARE(second.displayText(), first.displayText());
        }
        sim.relay()->setListEntries({first, second});
        const QList<TDeviceToConfigInfo> entries = {first, second};

        // Declared before the main window, so ZARVO_CONFIG is set while that window is built and
        // is restored only after it is gone. The PIN is the one given to the simulated tracker.
        TestConfigFile config("[device]\ndefault_pin=1234\n");
        TestWindow w = TestWindow::make();
        QStringList shown;
        // Stands in for the user: it runs the real dialog without an event loop of its own, notes
        // what the filter left, picks a row and clicks OK. It returns the position in the full
        // list, or -1 if the dialog was not accepted. The locals it captures by reference live
        // until the test ends.
        w.prompts->chooseDevice = [&](const QStringList &devices) {
            select_device_dialog dialog(devices, w.get());
            dialog.filterEdit()->setText(filter);
            for (int i = 0; i < dialog.listWidget()->count(); ++i)
                shown.append(dialog.listWidget()->item(i)->text());
            dialog.listWidget()->setCurrentRow(shownRow);
            dialog.okButton()->click();
            return dialog.result() == QDialog::Accepted ? dialog.chosenIndex() : -1;
        };

        connection_window *cw = w->connectionWindow();
        cw->show();
        child<QRadioButton>(cw, "radioButton_tcp_connect")->click();
        child<QLineEdit>(cw, "lineEdit_address")->setText(QStringLiteral("127.0.0.1"));
        child<QSpinBox>(cw, "spinBox_port")->setValue(relayPort);
        child<QCommandLinkButton>(cw, "commandLinkButton_connect")->click();
        QVERIFY(cw->isHidden());

        // The list comes over the network, so the wait processes events until the prompt has been
        // asked once. The prompt must get the texts in the relay's order and unfiltered, since
        // filtering is the dialog's work.
        QTRY_COMPARE_WITH_TIMEOUT(w.prompts->deviceLists.size(), 1, kTimeoutMs);
        QCOMPARE(w.prompts->deviceLists.first(), (QStringList{first.displayText(), second.displayText()}));
        if (filter.isEmpty())
            QCOMPARE(shown, w.prompts->deviceLists.first());
        else
            QCOMPARE(shown, QStringList{second.displayText()});

        QTRY_COMPARE_WITH_TIMEOUT(framesOfType(sim.relay(), 14).size(), 1, kTimeoutMs);
        const QByteArray frame = framesOfType(sim.relay(), 14).first();
        // With 57 bytes to an entry the frame has 2 + 1 + 57 + 4 = 64 bytes: two leading bytes,
        // the type, the entry from offset 3, and four more.
        QCOMPARE(frame.size(), 2 + 1 + TDeviceToConfigInfo::kSize + 4);
        QCOMPARE(frame.mid(3, TDeviceToConfigInfo::kSize), entries[entry].toByteArray());
        // Only entry 0 holds the bytes of the tracker the simulator runs, so a completed
        // connection is awaited only for it.
        if (entry == 0)
            QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kTimeoutMs);
        // The title has to name the chosen device while one is connected; without a connection the
        // condition holds at once.
        QTRY_VERIFY_WITH_TIMEOUT(w->windowTitle().endsWith(entries[entry].displayText()) || !w->isDeviceConnected(),
                                 kTimeoutMs);
        // The relay's port is not known in advance, so the saved bytes are compared with the
        // window's own address instead of a fixed record.
        QCOMPARE(RelayAddressFile::encode(cw->serverAddress()), readFile(cw->settingsPath()));
    }

    void emptyRelayListEndsTheAttempt()
    {
        TestWindow w = TestWindow::make();
        QSignalSpy stopped(w.get(), &MainWindow::Stop_device_connection);
        // The list is handed straight to the main window, so no relay server is needed for this
        // test.
        w->if_Devlist_received({});
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(w.prompts->count(QStringLiteral("information")), 1);
        QCOMPARE(w.prompts->boxes.last().title, QStringLiteral("Устройства не найдены"));
        QCOMPARE(w.prompts->boxes.last().text, QStringLiteral("В данный момент к серверу не подключено ни одно устройство"));
        // A cancelled selection ends it too.
        w->if_Devlist_received({TDeviceToConfigInfo::fromTexts(QStringLiteral("1"), QStringLiteral("2"))});
        QCOMPARE(stopped.count(), 2);
    }

    void textsInBothLanguages()
    {
        TestWindow w = TestWindow::make();
        connection_window *cw = w->connectionWindow();
        // The texts are read anew on each call, so the same widgets can be compared before and
        // after the language changes.
        auto texts = [cw] {
            QStringList texts{cw->windowTitle(),
                              child<QRadioButton>(cw, "radioButton_usb_connect")->text(),
                              child<QLabel>(cw, "comport_label")->text(),
                              child<QRadioButton>(cw, "radioButton_tcp_connect")->text(),
                              child<QLabel>(cw, "label_address")->text(),
                              child<QLabel>(cw, "label_port")->text(),
                              child<QCommandLinkButton>(cw, "commandLinkButton_connect")->text(),
                              child<QPushButton>(cw, "pushButton_cancel")->text()};
            for (QString &text : texts)
                text = Accelerators::plainText(text);
            return texts;
        };
        QCOMPARE(texts(), (QStringList{"Выбор соединения", "Соединиться через USB", "Порт:", "Соединиться по TCP",
                                       "Адрес:", "Порт:", "Соединиться", "Отмена"}));
        // The form stays alive through the switch, so this checks that existing widgets are
        // retranslated, not only new ones. Index 1 gives the English texts and 0 the Russian ones.
        setLanguage(w.get(), 1);
        QCOMPARE(texts(), (QStringList{"Connection details", "Connect through USB", "Port:", "Connect through TCP",
                                       "IP-address:", "Port:", "Connect", "Cancel"}));
        const QStringList accessibleNames = {child<QComboBox>(cw, "combobox_comport")->accessibleName(),
                                             child<QLineEdit>(cw, "lineEdit_address")->accessibleName(),
                                             child<QSpinBox>(cw, "spinBox_port")->accessibleName()};
        QCOMPARE(accessibleNames, (QStringList{"Serial port", "Server address", "Server port"}));
        // A changed text only marks the layout as outdated, and the recalculation normally waits
        // for an event. This test never shows the window, so the layout is activated by hand
        // before the sizes are read.
        cw->layout()->activate(); // as showing it does
        QCOMPARE(cw->minimumSize(), cw->maximumSize());
        QCOMPARE(cw->minimumSize(), cw->sizeHint()); // the English texts fit too
        QCOMPARE(cw->windowModality(), Qt::WindowModal);
        // This dialog is built after the switch, so its texts must be English from the start. An
        // empty device list is enough for that.
        select_device_dialog dialog({});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Device selection"));
        QCOMPARE(Accelerators::plainText(dialog.cancelButton()->text()), QStringLiteral("Cancel"));
        QCOMPARE(Accelerators::plainText(dialog.okButton()->text()), QStringLiteral("Ok"));
        QCOMPARE(dialog.filterEdit()->accessibleName(), QStringLiteral("Device filter"));
        setLanguage(w.get(), 0);
        QCOMPARE(cw->windowTitle(), QStringLiteral("Выбор соединения"));
    }
};

// Creates the application object and runs the slots of the class. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestConnectionWindow)
#include "TestConnectionWindow.moc"
