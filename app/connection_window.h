#pragma once

#include "link/TDeviceToConnect.h"
#include "link/TServerAddress.h"

#include <QString>
#include <QWidget>
#include <cstdint>

// The window in which the user chooses how to reach a tracker: a USB serial port, or a relay
// server and then one of its trackers. It hands the choice to the worker through its two signals.
// For now it holds only what the main window relies on: the signals, the serial port name kept
// for re-connection after a PIN prompt, and re-translation; its widgets come with the connection
// dialog itself.
class connection_window : public QWidget
{
    Q_OBJECT

public:
    explicit connection_window(QWidget *parent = nullptr);

    // The serial port chosen last; the main window rebuilds a USB target from it.
    QString serialPortName() const { return m_port_name; }
    void setSerialPortName(const QString &name) { m_port_name = name; }

signals:
    void start_connection(TDeviceToConnect _dev);
    void sendServerParameters(TServerAddress addr);

public slots:
    // Re-applies the window's texts through the application's current translation.
    void retranslate(uint8_t lang);

private:
    QString m_port_name;
};
