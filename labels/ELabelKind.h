#pragma once

// The kinds of production label.
enum class ELabelKind {
    Model,        // the tracker's own label: picture, QR code, IMEI and month of manufacture
    CouplingUnit, // the coupling unit "Т-518": QR code, serial, ICCID, day of manufacture
    RtlModule,    // the RTL module: QR code, serial, ICCID, supply voltage
};
