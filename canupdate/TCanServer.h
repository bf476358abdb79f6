#pragma once

#include "model/TServerAddress.h"

#include <QList>
#include <QSslCertificate>
#include <QString>

// Where the update server is: from the configuration. With `tls` the connection is HTTPS and the
// server's certificate must verify (against `caCertificates` when given, else the system's).
struct TCanServer {
    TServerAddress address{QString(), 80};
    bool tls = false;
    QList<QSslCertificate> caCertificates;
};
