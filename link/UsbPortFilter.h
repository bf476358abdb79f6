#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// Picks the serial ports that belong to a tracker (USB vendor 0x0483, product 0x5740).
class UsbPortFilter
{
public:
    static constexpr uint16_t kVendorId = 0x0483;
    static constexpr uint16_t kProductId = 0x5740;

    struct Port {
        QString name;
        bool hasIds = false; // a port without USB identifiers (a pseudo-terminal, say) never matches
        uint16_t vendor = 0;
        uint16_t product = 0;
    };

    // Names of the matching ports, in the order given.
    static QStringList trackerPorts(const QList<Port> &ports);
    // The ports the system has now, as QSerialPortInfo reports them.
    static QList<Port> systemPorts();
    static QStringList availableTrackerPorts() { return trackerPorts(systemPorts()); }
};
