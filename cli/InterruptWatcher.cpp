/*
 * Carries SIGINT and SIGTERM from the signal handler into the event loop. The handler does no more
 * than write one byte to a process-wide pipe; a notifier on the read end calls readPipe(), which
 * counts the bytes and either ends the process or emits interrupt().
 */
#include "cli/InterruptWatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    const ssize_t n = ::write(g_pipe[1], &c, 1);
    (void)n;
}

} // namespace

InterruptWatcher::InterruptWatcher(QObject *parent) : QObject(parent)
{
    if (::pipe(g_pipe) != 0)
        return;
    // Both ends are non-blocking, so draining the pipe stops when it is empty and a full pipe
    // cannot stall the handler.
    for (int fd : g_pipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InterruptWatcher::readPipe);
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
}

InterruptWatcher::~InterruptWatcher()
{
    // The default handlers come back before the pipe is closed, so a late signal does not write to
    // a closed descriptor.
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    delete m_notifier;
    for (int &fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void InterruptWatcher::endOnSecondInterrupt(int exitCode)
{
    m_endCode = exitCode;
}

void InterruptWatcher::readPipe()
{
    char buf[16];
    ssize_t n;
    // One byte is one signal: two that arrive before this runs count as 2 and can end the process
    // in a single call.
    while ((n = ::read(g_pipe[0], buf, sizeof buf)) > 0)
        m_count += int(n);
    m_interrupted = true;
    if (m_endCode >= 0 && m_count >= 2) {
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(m_endCode);
    }
    emit interrupt();
}
