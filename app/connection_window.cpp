#include "app/connection_window.h"

#include "app/Accelerators.h"
#include "app/AppLog.h"
#include "app/RelayAddressFile.h"
#include "app/UserPrompts.h"
#include "app/WindowMemory.h"
#include "model/Configuration.h"
#include "resources/ZarvoResources.h"

#include "ui_connection_window.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <utility>

connection_window::connection_window(QWidget *parent, PortLister ports, const QString &settingsPath)
    : QWidget(parent)
    , ui(std::make_unique<Ui::connection_window>())
    , m_prompts(std::make_unique<UserPrompts>())
    , m_ports(ports ? std::move(ports) : PortLister(&UsbPortFilter::systemPorts))
    , m_settings_path(settingsPath.isEmpty() ? RelayAddressFile::standardPath() : settingsPath)
{
    // 1. The form (the connect button's icon comes from the compiled-in resources). USB is the
    //    starting choice, so the server fields start disabled.
    initZarvoResources();
    ui->setupUi(this);
    Accelerators::apply(this);
    // 2. The trackers' serial ports.
    refillPorts();
    // 3. The relay server remembered last.
    loadServer();
}

connection_window::~connection_window() = default;

void connection_window::setPrompts(std::unique_ptr<UserPrompts> prompts)
{
    if (prompts)
        m_prompts = std::move(prompts);
}

void connection_window::retranslate(uint8_t lang)
{
    Q_UNUSED(lang);
    ui->retranslateUi(this);
    Accelerators::apply(this);
}

QString connection_window::memoryPath() const
{
    return QFileInfo(m_settings_path).absoluteDir().filePath(QLatin1String(WindowMemory::kFileName));
}

void connection_window::on_pushButton_cancel_clicked()
{
    hide();
}

void connection_window::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        ui->pushButton_cancel->click();
        return;
    case Qt::Key_Enter:
    case Qt::Key_Return: {
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        (focused && focused->isEnabled() ? focused : ui->commandLinkButton_connect)->click();
        return;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}

void connection_window::refillPorts()
{
    ui->combobox_comport->clear();
    ui->combobox_comport->addItems(UsbPortFilter::trackerPorts(m_ports()));
    const QString extra = qEnvironmentVariable(kExtraPortsVariable);
    for (const QString &name : extra.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        if (ui->combobox_comport->findText(name) < 0)
            ui->combobox_comport->addItem(name);
    }
    // The port used last, when it is there again.
    const QString last = m_port_name.isEmpty() ? WindowMemory(memoryPath()).serialPort() : m_port_name;
    const int at = last.isEmpty() ? -1 : ui->combobox_comport->findText(last);
    if (at >= 0)
        ui->combobox_comport->setCurrentIndex(at);
}

void connection_window::loadServer()
{
    TServerAddress server;
    if (RelayAddressFile::read(m_settings_path, &server)) {
        m_address = server.host;
        m_port = server.port;
    } else if (!QFileInfo::exists(m_settings_path)) {
        // Nothing remembered yet: start from the relay server of the configuration, if it names one.
        const auto configured = Configuration().relayServer();
        if (configured.ok()) {
            m_address = configured.value->host;
            m_port = configured.value->port;
        }
    } else {
        qCDebug(lcApp) << "No relay server record in" << m_settings_path;
    }
    ui->lineEdit_address->setText(m_address);
    ui->spinBox_port->setValue(m_port);
}

void connection_window::on_radioButton_usb_connect_clicked()
{
    // A tracker plugged in since is listed on every click, also of the choice already made; a click
    // that checked the choice has listed them already (toggled comes first).
    if (std::exchange(m_ports_listed_by_toggle, false))
        return;
    refillPorts();
}

void connection_window::on_radioButton_usb_connect_toggled(bool checked)
{
    // The checked state decides, however it changed: a click, the keyboard, an accessibility tool.
    if (!checked)
        return;
    ui->lineEdit_address->setEnabled(false);
    ui->spinBox_port->setEnabled(false);
    ui->combobox_comport->setEnabled(true);
    refillPorts();
    m_ports_listed_by_toggle = true;
    m_kind = ConnectUsb;
    qCDebug(lcApp) << "Connection over USB";
}

void connection_window::on_radioButton_tcp_connect_toggled(bool checked)
{
    m_ports_listed_by_toggle = false;
    if (!checked)
        return;
    ui->combobox_comport->setEnabled(false);
    ui->lineEdit_address->setEnabled(true);
    ui->spinBox_port->setEnabled(true);
    m_kind = ConnectTcp;
    qCDebug(lcApp) << "Connection over TCP";
}

void connection_window::on_commandLinkButton_connect_clicked()
{
    if (m_kind == ConnectTcp) {
        const QString address = ui->lineEdit_address->text().trimmed();
        const quint16 port = quint16(ui->spinBox_port->value());
        // Nothing goes to the worker without a server to reach; the window stays open.
        if (address.isEmpty()) {
            m_prompts->error(this, tr("Укажите адрес сервера"));
            return;
        }
        if (port == 0) {
            m_prompts->error(this, tr("Укажите номер порта от 1 до 65535"));
            return;
        }
        m_address = address;
        m_port = port;
        const TServerAddress server{m_address, m_port};
        // Not remembering the server is no reason not to connect: the user is told, and the
        // attempt goes ahead.
        QString error;
        if (!RelayAddressFile::write(m_settings_path, server, &error)) {
            qCDebug(lcApp) << "Relay server not saved to" << m_settings_path << error;
            m_prompts->warning(this, tr("Предупреждение"),
                               tr("Не удалось сохранить адрес сервера в файл %1. Соединение будет выполнено, "
                                  "но при следующем запуске адрес придётся ввести снова.")
                                   .arg(QDir::toNativeSeparators(m_settings_path)));
        }
        emit sendServerParameters(server);
        hide();
        return;
    }
    m_port_name = ui->combobox_comport->currentText();
    qCDebug(lcApp) << "Serial port" << m_port_name;
    WindowMemory(memoryPath()).setSerialPort(m_port_name);
    emit start_connection(TDeviceToConnect::serial(m_port_name));
    hide();
}
