/*
 * Serves one configurator connection: bytes collect in m_rx, whole frames are cut off and
 * recorded, and those with a matching CRC are handled. List and connect requests are answered here
 * with the server's help; other frames go to the joined tracker, whose reply also says how to
 * deliver it. All output passes through the pacer, which keeps it in order.
 */
#include "tools/sim/SimRelaySession.h"

#include "link/Frame.h"
#include "tools/sim/SimPacer.h"
#include "tools/sim/SimRelayFrames.h"
#include "tools/sim/SimRelayServer.h"
#include "tools/sim/SimTracker.h"

#include <QTcpSocket>

SimRelaySession::SimRelaySession(QTcpSocket *socket, SimRelayServer *server)
    : QObject(server)
    , m_socket(socket)
    , m_server(server)
    , m_pacer(new SimPacer([this](const QByteArray &b) { m_socket->write(b); }, this))
{
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &SimRelaySession::onReadyRead);
    // The tracker is released before the server forgets the session. Deletion is deferred because
    // the socket, a child of this session, is still emitting its signal.
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        detach();
        m_server->sessionEnded(this);
        deleteLater();
    });
}

SimRelaySession::~SimRelaySession()
{
    detach();
}

void SimRelaySession::sendProbe()
{
    m_pacer->deliver(SimRelayFrames::keepAliveProbe());
}

void SimRelaySession::sendCloseNotice()
{
    if (!m_tracker)
        return;
    m_pacer->deliver(Frame::closeNotice());
    detach();
}

void SimRelaySession::drop()
{
    // Queued and held output is discarded first, so no timer writes it after the cut.
    m_pacer->clear();
    m_socket->abort(); // the disconnected handler ends the session
}

void SimRelaySession::onReadyRead()
{
    m_rx.append(m_socket->readAll());
    // One read may hold several frames or part of one; an incomplete tail stays in m_rx for the
    // next read.
    while (Frame::hasWholeFrame(m_rx)) {
        const int len = Frame::frameLength(m_rx);
        const QByteArray frame = m_rx.left(len);
        m_rx.remove(0, len);
        // Recorded before the CRC check, so the record also shows frames that get no answer.
        m_server->record(frame);
        if (Frame::crcMatches(frame))
            handle(frame);
    }
}

void SimRelaySession::handle(const QByteArray &frame)
{
    switch (Frame::type(frame)) {
    case Frame::DeviceListRequest:
        if (!m_server->deviceListSilent()) {
            // Written in pieces with gaps when asked, as over a slow uplink.
            const QByteArray list = relayAnswer(m_server->deviceListFrame());
            int pieces = 1, gapMs = 0;
            m_server->listPacing(&pieces, &gapMs);
            // Rounded up so no extra piece arises: 100 bytes in 3 pieces give 34, 34 and 32.
            const int step = qMax(1, (list.size() + pieces - 1) / qMax(1, pieces));
            for (int from = 0; from < list.size(); from += step)
                m_pacer->deliver(list.mid(from, step), false, false, from == 0 ? 0 : qint64(gapMs) * 1000);
        }
        return;
    case Frame::ConnectRequest: {
        if (Frame::payloadLength(frame) < TDeviceToConfigInfo::kSize)
            return;
        // The former tracker is released even if the new request is then refused.
        detach();
        SimTracker *tracker = nullptr;
        const TDeviceToConfigInfo entry =
            TDeviceToConfigInfo::fromBytes(frame.mid(3, TDeviceToConfigInfo::kSize));
        const uint8_t result = m_server->connectResultFor(entry, this, &tracker);
        if (result == 0)
            m_tracker = tracker;
        m_pacer->deliver(relayAnswer(SimRelayFrames::connectResult(result)));
        return;
    }
    case Frame::KeepAliveAnswer:
        return;
    case Frame::CloseNotice:
        detach();
        return;
    default:
        break;
    }
    // Until a connect request has succeeded, device frames go unanswered.
    if (!m_tracker)
        return;
    const SimReply reply = m_tracker->handle(frame);
    if (reply.dropInstead) {
        drop();
        return;
    }
    if (reply.closeInstead) {
        m_pacer->deliver(Frame::closeNotice());
        detach();
        return;
    }
    QByteArray out;
    for (const QByteArray &f : reply.frames)
        out.append(f);
    // Checked before the probe is added, so a silent answer does not send a lone probe.
    if (out.isEmpty())
        return;
    if (reply.probeFirst)
        out.prepend(SimRelayFrames::keepAliveProbe());
    m_pacer->deliver(out, reply.merge, reply.split, qint64(reply.delayMs) * 1000);
}

QByteArray SimRelaySession::relayAnswer(const QByteArray &frame) const
{
    return m_server->probeBeforeAnswers() ? SimRelayFrames::keepAliveProbe() + frame : frame;
}

void SimRelaySession::detach()
{
    if (m_tracker)
        m_tracker->connectionClosed();
    m_tracker = nullptr;
}
