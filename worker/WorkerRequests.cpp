/*
 * Keeps requests as atomic flags and bits that one thread raises and the worker's loop takes;
 * codes and numbers out of range are ignored, or read as not pending.
 */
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

void WorkerRequests::setOutput(EOutput o, uint8_t number)
{
    // Output 3 sets bit 3, the value 8; bit 0 stays unused.
    if (number >= 1 && number <= kMaxOutputNumber)
        m_outputs[index(o)].fetch_or(uint32_t(1) << number);
}

bool WorkerRequests::outputPending(EOutput o, uint8_t number) const
{
    return number >= 1 && number <= kMaxOutputNumber && (m_outputs[index(o)].load() >> number & 1u) != 0;
}

void WorkerRequests::clearConnectionRequests()
{
    // Connect and RegularTick lie before kFirstOfConnection and so survive.
    for (int i = index(kFirstOfConnection); i < index(ERequest::Count); ++i)
        m_flags[i] = 0;
    for (std::atomic<uint8_t> &c : m_commands)
        c = 0;
    for (std::atomic<uint32_t> &o : m_outputs)
        o = 0;
}
