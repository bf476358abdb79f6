#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

// A TCP server whose connections speak TLS when it has a certificate: each accepted socket is a
// QSslSocket in server mode.
class SimTlsServer : public QTcpServer
{
public:
    using QTcpServer::QTcpServer;

    void setCertificate(const QSslCertificate &certificate, const QSslKey &key);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};
