/*
 * Carries frames between a pseudo-terminal and a SimTracker. open() creates the terminal pair and
 * a notifier; when bytes arrive, onReadable() gathers them in m_rx, cuts off whole frames and
 * hands the undamaged ones to the tracker. The joined answer frames go to the pacer with a delay,
 * and its callback brings them back to writeOut(). The timing rests on m_clock, which open()
 * starts before the notifier exists.
 */
#include "tools/sim/SimSerialEndpoint.h"

#include "link/Frame.h"
#include "tools/sim/SimPacer.h"
#include "tools/sim/SimTracker.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

SimSerialEndpoint::SimSerialEndpoint(SimTracker *tracker, QObject *parent)
    : QObject(parent)
    , m_tracker(tracker)
    , m_pacer(new SimPacer([this](const QByteArray &b) { writeOut(b); }, this))
{
}

SimSerialEndpoint::~SimSerialEndpoint()
{
    // The notifier watches m_master, so it goes before that descriptor is closed.
    delete m_notifier;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

bool SimSerialEndpoint::open(QString *error)
{
    char name[256] = {};
    struct termios raw {};
    // Raw mode lets binary frames pass unchanged; ordinary terminal settings would echo bytes and
    // translate line ends.
    cfmakeraw(&raw);
    if (::openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        if (error)
            *error = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slavePath = QString::fromLocal8Bit(name);
    m_clock.start();
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &SimSerialEndpoint::onReadable);
    return true;
}

void SimSerialEndpoint::onReadable()
{
    char buf[4096];
    if (m_rx.isEmpty())
        m_firstByteNs = m_clock.nsecsElapsed();
    // The descriptor is non-blocking, so read() fails once the terminal is drained and the loop
    // ends instead of stalling the thread.
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        m_rx.append(buf, int(n));
    }
    while (Frame::hasWholeFrame(m_rx)) {
        const int len = Frame::frameLength(m_rx);
        const QByteArray frame = m_rx.left(len);
        m_rx.remove(0, len);
        if (!Frame::crcMatches(frame))
            continue; // a tracker ignores a damaged frame
        if (Frame::type(frame) == Frame::Pin)
            m_pacer->dropHeld(); // a new session: an answer held back in the last one is not sent
        const SimReply reply = m_tracker->handle(frame);
        QByteArray out;
        for (const QByteArray &f : reply.frames)
            out.append(f);
        qint64 delayUs = qint64(reply.delayMs) * 1000;
        if (m_baud > 0 && !out.isEmpty()) {
            // The answer is written when the line would have carried the request and the answer.
            const qint64 nsPerByte = 10LL * 1000000000LL / m_baud;
            // At 9600 baud a byte takes 1041666 ns, so 10 request bytes and 20 answer bytes fill
            // about 31 ms. A request that arrives while the line is busy is counted from when it
            // becomes free.
            const qint64 inDone = qMax(m_firstByteNs, m_lineFreeNs) + len * nsPerByte;
            m_lineFreeNs = inDone + out.size() * nsPerByte;
            const qint64 wait = m_lineFreeNs - m_clock.nsecsElapsed();
            delayUs += wait > 0 ? (wait + 999) / 1000 : 0;
        }
        m_firstByteNs = m_clock.nsecsElapsed();
        m_pacer->deliver(out, reply.merge, reply.split, delayUs);
    }
}

void SimSerialEndpoint::writeOut(const QByteArray &bytes)
{
    // write() may take only part of the data; a full terminal is retried after 200 µs, while other
    // errors drop the rest.
    int done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) {
                ::usleep(200);
                continue;
            }
            return;
        }
        done += int(n);
    }
}
