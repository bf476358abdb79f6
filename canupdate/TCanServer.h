#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

// Where the update server is: from the configuration. With `tls` the connection is HTTPS and the
// server's certificate must verify (against `caCertificates` when given, else the system's).
struct TCanServer {
    QString host;
    quint16 port = 80;
    bool tls = false;
    QList<QSslCertificate> caCertificates;
};
