#pragma once

#include <QtGlobal>

#include <time.h>

// CPU time of the calling thread: the figures of a page assembly stay comparable while other
// programs share the machine's two cores (a wall clock would count their time too).
class ThreadClock
{
public:
    void start() { m_start = now(); }
    qint64 nsecsElapsed() const { return now() - m_start; }

private:
    static qint64 now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    qint64 m_start = now();
};
