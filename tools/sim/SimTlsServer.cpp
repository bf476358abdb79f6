/*
 * Wraps each incoming descriptor in a QSslSocket and queues it for the server's user, starting the
 * TLS handshake first if a certificate is set; without one the socket carries plain TCP.
 */
#include "tools/sim/SimTlsServer.h"

#include <QSslSocket>

void SimTlsServer::setCertificate(const QSslCertificate &certificate, const QSslKey &key)
{
    m_certificate = certificate;
    m_key = key;
}

void SimTlsServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // The certificate is looked up per connection, so setCertificate() affects only connections
    // accepted after it.
    if (!m_certificate.isNull()) {
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        socket->startServerEncryption();
    }
    addPendingConnection(socket);
}
