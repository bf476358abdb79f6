#include "app/connection_window.h"

#include "app/AppLog.h"
#include "app/RelayAddressFile.h"
#include "model/Configuration.h"

#include <QComboBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 244;
constexpr int kHeight = 199;

template <typename T> T *named(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

connection_window::connection_window(QWidget *parent, PortLister ports, const QString &settingsPath)
    : QWidget(parent)
    , m_ports(ports ? std::move(ports) : PortLister(&UsbPortFilter::systemPorts))
    , m_settings_path(settingsPath.isEmpty() ? RelayAddressFile::standardPath() : settingsPath)
{
    // 1. The widgets; USB is the starting choice.
    buildWidgets();
    retranslate(0);
    m_usb->setChecked(true);
    // 2. The trackers' serial ports.
    refillPorts();
    // 3. USB: the server fields wait.
    m_kind = ConnectUsb;
    m_address_edit->setEnabled(false);
    m_port_spin->setEnabled(false);
    // 4. The relay server remembered last.
    loadServer();
}

void connection_window::buildWidgets()
{
    setObjectName(QStringLiteral("connection_window"));
    setWindowModality(Qt::WindowModal);
    resize(kWidth, kHeight);
    setFixedSize(kWidth, kHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *inner = new QVBoxLayout();
    inner->setObjectName(QStringLiteral("verticalLayout"));
    outer->addLayout(inner);

    m_usb = named<QRadioButton>(this, "radioButton_usb_connect");
    inner->addWidget(m_usb);

    auto *portRow = new QHBoxLayout();
    portRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_comport_label = named<QLabel>(this, "comport_label");
    m_comport = named<QComboBox>(this, "combobox_comport");
    portRow->addWidget(m_comport_label);
    portRow->addWidget(m_comport, 1);
    inner->addLayout(portRow);

    m_tcp = named<QRadioButton>(this, "radioButton_tcp_connect");
    inner->addWidget(m_tcp);

    auto *addressRow = new QHBoxLayout();
    addressRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_address_label = named<QLabel>(this, "label_address");
    m_address_edit = named<QLineEdit>(this, "lineEdit_address");
    addressRow->addWidget(m_address_label);
    addressRow->addWidget(m_address_edit, 1);
    inner->addLayout(addressRow);

    auto *serverPortRow = new QHBoxLayout();
    serverPortRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_port_label = named<QLabel>(this, "label_port");
    m_port_spin = named<QSpinBox>(this, "spinBox_port");
    m_port_spin->setRange(0, 65535);
    serverPortRow->addWidget(m_port_label);
    serverPortRow->addWidget(m_port_spin, 1);
    inner->addLayout(serverPortRow);

    m_connect = named<QCommandLinkButton>(this, "commandLinkButton_connect");
    m_connect->setIcon(QIcon(QStringLiteral(":/icons/connect.png")));
    inner->addWidget(m_connect);

    connect(m_usb, &QRadioButton::clicked, this, &connection_window::on_radioButton_usb_connect_clicked);
    connect(m_tcp, &QRadioButton::clicked, this, &connection_window::on_radioButton_tcp_connect_clicked);
    connect(m_connect, &QCommandLinkButton::clicked, this, &connection_window::on_commandLinkButton_connect_clicked);
}

void connection_window::retranslate(uint8_t lang)
{
    Q_UNUSED(lang);
    setWindowTitle(tr("Выбор соединения"));
    m_usb->setText(tr("Соединиться через USB"));
    m_comport_label->setText(tr("Порт:"));
    m_tcp->setText(tr("Соединиться по TCP"));
    m_address_label->setText(tr("Адрес:"));
    m_port_label->setText(tr("Порт:"));
    m_connect->setText(tr("Соединиться"));
}

void connection_window::refillPorts()
{
    m_comport->clear();
    m_comport->addItems(UsbPortFilter::trackerPorts(m_ports()));
    const QString extra = qEnvironmentVariable(kExtraPortsVariable);
    for (const QString &name : extra.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        if (m_comport->findText(name) < 0)
            m_comport->addItem(name);
    }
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
    m_address_edit->setText(m_address);
    m_port_spin->setValue(m_port);
}

void connection_window::on_radioButton_usb_connect_clicked()
{
    m_address_edit->setEnabled(false);
    m_port_spin->setEnabled(false);
    m_comport->setEnabled(true);
    refillPorts();
    m_kind = ConnectUsb;
}

void connection_window::on_radioButton_tcp_connect_clicked()
{
    m_comport->setEnabled(false);
    m_address_edit->setEnabled(true);
    m_port_spin->setEnabled(true);
    m_kind = ConnectTcp;
}

void connection_window::on_commandLinkButton_connect_clicked()
{
    if (m_kind == ConnectTcp) {
        m_address = m_address_edit->text();
        m_port = quint16(m_port_spin->value());
        const TServerAddress server{m_address, m_port};
        emit sendServerParameters(server);
        hide();
        RelayAddressFile::write(m_settings_path, server);
        return;
    }
    m_port_name = m_comport->currentText();
    qCDebug(lcApp) << "Serial port" << m_port_name;
    emit start_connection(TDeviceToConnect::serial(m_port_name));
    hide();
}
