#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>

// A server's host and port: the relay server's (with its default port), the CAN update server's.
struct TServerAddress {
    static constexpr uint16_t kDefaultPort = 25501; // the relay server's

    QString host;
    uint16_t port = kDefaultPort;
};

Q_DECLARE_METATYPE(TServerAddress)
