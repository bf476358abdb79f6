/*
 * Keeps one entry per fault, indexed by the enum value, and decides under a mutex whether a given
 * answer is to be spoiled. set() arms an entry; take() and takeFor() test it and count it down
 * through use(), which switches a used-up entry off. The name lookups work on a constant table and
 * need no lock.
 */
#include "tools/sim/SimFaults.h"

namespace {
// Indexed by the enum value, so the order must follow SimFault; the assertion below compares only
// the counts.
const char *const kNames[] = {
    "silence", "wrong-request-id", "corrupt-crc", "split", "merge", "probe-before-answer", "close-mid-exchange",
    "wrong-parameter-id", "wrong-value-size", "slow", "reject-chunk", "file-busy", "wrong-block-length",
    "short-block", "refuse", "withhold", "refuse-command", "repeat", "late", "drop-connection", "alter-stored-setting",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == size_t(SimFault::Count), "one name per fault");
} // namespace

QString SimFaults::name(SimFault fault)
{
    return QString::fromLatin1(kNames[size_t(fault)]);
}

bool SimFaults::fromName(const QString &name, SimFault *fault)
{
    for (size_t i = 0; i < size_t(SimFault::Count); ++i) {
        if (name == QLatin1String(kNames[i])) {
            *fault = SimFault(i);
            return true;
        }
    }
    return false;
}

QStringList SimFaults::names()
{
    QStringList list;
    for (const char *n : kNames)
        list << QString::fromLatin1(n);
    return list;
}

void SimFaults::set(SimFault fault, int times, int after, int value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // With `times` 0 the entry is stored switched off; a negative count never runs down in use().
    m_entries[size_t(fault)] = Entry{times != 0, times, after, value};
}

void SimFaults::clear(SimFault fault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries[size_t(fault)] = Entry{};
}

void SimFaults::clearAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.fill(Entry{});
}

bool SimFaults::take(SimFault fault, int answer, int *value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Entry &e = m_entries[size_t(fault)];
    if (!e.on || answer < e.after)
        return false;
    return use(e, value);
}

bool SimFaults::takeFor(SimFault fault, int answer, int value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Entry &e = m_entries[size_t(fault)];
    // A mismatch returns before use(), so an answer about another id costs none of the times.
    if (!e.on || answer < e.after || e.value != value)
        return false;
    return use(e, nullptr);
}

bool SimFaults::use(Entry &e, int *value)
{
    if (value)
        *value = e.value;
    // With times 2, the first use leaves 1 and the second reaches 0 and switches off, yet both
    // return true.
    if (e.times > 0 && --e.times == 0)
        e.on = false;
    return true;
}
