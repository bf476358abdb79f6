/*
 * Holds a host and a port; the port starts at 25501.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>

// A relay server address.
struct TServerAddress {
    static constexpr uint16_t kDefaultPort = 25501;

    QString host;
    uint16_t port = kDefaultPort;
};

Q_DECLARE_METATYPE(TServerAddress)
