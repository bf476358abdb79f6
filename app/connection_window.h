#pragma once

#include "link/TDeviceToConnect.h"
#include "model/TServerAddress.h"
#include "link/UsbPortFilter.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QKeyEvent;
class UserPrompts;

namespace Ui {
class connection_window;
}

// The window in which the user chooses how to reach a tracker: a USB serial port of a tracker,
// or a relay server (whose trackers the worker then lists). It remembers the relay server in
// "settings.cfg" (and the serial port chosen last in "window.ini" beside it) and hands the choice to
// the worker through its two signals. Cancel or Escape closes it without connecting. Its widgets come
// from connection_window.ui; the on_<object>_<signal> slots are connected by name there.
class connection_window : public QWidget
{
    Q_OBJECT

public:
    // The serial ports the system has; tests put a list of their own here.
    using PortLister = std::function<QList<UsbPortFilter::Port>()>;
    // Names of serial ports offered besides the trackers' USB ports (a simulator's pseudo-terminal,
    // say), separated by the platform's path-list separator.
    static constexpr const char *kExtraPortsVariable = "ZARVO_SERIAL_PORTS";

    enum EConnectionKind : uint8_t { ConnectUsb = 0, ConnectTcp = 1 };

    // Reads the relay server from `settingsPath` (default: RelayAddressFile::standardPath()).
    explicit connection_window(QWidget *parent = nullptr, PortLister ports = PortLister(),
                               const QString &settingsPath = QString());
    ~connection_window() override;

    // Puts another implementation of the message boxes in place (a test's stand-in); null is ignored.
    void setPrompts(std::unique_ptr<UserPrompts> prompts);

    // The serial port chosen last; the main window rebuilds a USB target from it.
    QString serialPortName() const { return m_port_name; }
    void setSerialPortName(const QString &name) { m_port_name = name; }

    QString settingsPath() const { return m_settings_path; }
    EConnectionKind connectionKind() const { return m_kind; }
    TServerAddress serverAddress() const { return TServerAddress{m_address, m_port}; }
    // Rebuilds the port list from the port lister.
    void refillPorts();

signals:
    void start_connection(TDeviceToConnect _dev);
    void sendServerParameters(TServerAddress addr);

public slots:
    // USB: hands the chosen port to the worker. TCP: refuses an empty address or port 0, saves
    // the relay server (a failed save is reported, the connection goes ahead) and hands it over.
    void on_commandLinkButton_connect_clicked();
    // The connection kind and the enabled fields follow the checked choice; a click of the USB
    // choice also lists the ports again.
    void on_radioButton_usb_connect_clicked();
    void on_radioButton_usb_connect_toggled(bool checked);
    void on_radioButton_tcp_connect_toggled(bool checked);
    // Closes the window without connecting (also Escape).
    void on_pushButton_cancel_clicked();
    // Re-applies the window's texts through the application's current translation.
    void retranslate(uint8_t lang);

protected:
    // Escape cancels; Enter presses the focused button, or the connect button from any other field.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void loadServer();
    // "window.ini" beside the relay server's file: the serial port chosen last is kept there.
    QString memoryPath() const;

    std::unique_ptr<Ui::connection_window> ui;
    std::unique_ptr<UserPrompts> m_prompts;
    PortLister m_ports;
    QString m_settings_path;
    QString m_port_name;
    EConnectionKind m_kind = ConnectUsb;
    bool m_ports_listed_by_toggle = false; // the click under way checked USB and listed the ports
    QString m_address;
    quint16 m_port = 0;
};
