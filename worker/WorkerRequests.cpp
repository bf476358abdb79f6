#include "worker/WorkerRequests.h"

void WorkerRequests::setCommand(uint8_t code)
{
    if (code < kCommandCodes)
        m_commands[code] = 1;
}

bool WorkerRequests::commandPending(uint8_t code) const
{
    return code < kCommandCodes && m_commands[code].load() != 0;
}

void WorkerRequests::clearCommand(uint8_t code)
{
    if (code < kCommandCodes)
        m_commands[code] = 0;
}

void WorkerRequests::clearConnectionRequests()
{
    for (int i = index(kFirstOfConnection); i < index(ERequest::Count); ++i)
        m_flags[i] = 0;
    for (std::atomic<uint8_t> &c : m_commands)
        c = 0;
    for (std::atomic<uint8_t> &o : m_outputs)
        o = 0;
}
