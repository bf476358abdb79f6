/*
 * Copies the system's serial ports into plain Port records and then filters those by USB
 * identifiers, so the matching also works on a list made by hand.
 */
#include "link/UsbPortFilter.h"

#include <QSerialPortInfo>

QStringList UsbPortFilter::trackerPorts(const QList<Port> &ports)
{
    QStringList names;
    for (const Port &p : ports) {
        if (p.hasIds && p.vendor == kVendorId && p.product == kProductId)
            names.append(p.name);
    }
    return names;
}

QList<UsbPortFilter::Port> UsbPortFilter::systemPorts()
{
    QList<Port> ports;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos) {
        Port p;
        p.name = info.portName();
        // One identifier alone does not count, because trackerPorts compares both.
        p.hasIds = info.hasVendorIdentifier() && info.hasProductIdentifier();
        p.vendor = info.vendorIdentifier();
        p.product = info.productIdentifier();
        ports.append(p);
    }
    return ports;
}
