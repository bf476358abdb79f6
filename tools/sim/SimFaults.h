#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <mutex>

// Failures a simulated tracker or relay server can be told to commit, switched on by name.
enum class SimFault {
    Silence,           // the answer is never sent
    WrongRequestId,    // the answer echoes another request id
    CorruptCrc,        // the answer's CRC is wrong
    SplitAnswer,       // the answer is written in several pieces, a few milliseconds apart
    MergeAnswers,      // the answer is held back and written together with the next one
    ProbeBeforeAnswer, // relay: a keep-alive probe goes out in the same write just before the answer
    CloseMidExchange,  // relay: a close notice goes out instead of the answer
    WrongParameterId,  // a read answer names another identifier
    WrongValueSize,    // a read answer carries one byte more than the value has
    SlowAnswer,        // the answer goes out 30 ms late
    RejectChunk,       // a chunk is acknowledged with the result given as the fault's value (1 to 4)
    FileBusy,          // a file block is answered with a result (value; 1 "busy" when 0)
    WrongBlockLength,  // a file block echoes another block length
    ShortBlock,        // a file block carries one byte less than asked
    RefuseRequest,     // a request is answered with result 0
    WithholdParameter, // the state parameter whose id is the fault's value is answered "unknown parameter"
    RefuseCommand,     // the device command whose code is the fault's value is answered with result 0
    RepeatAnswer,      // the answer is written twice in a row (a relay that repeats a frame)
    LateAnswer,        // the answer goes out after the fault's value in milliseconds (kLateAnswerMs when 0)
    DropConnection,    // relay: the TCP connection is cut instead of the answer
    AlterStoredSetting, // an uploaded settings file is stored with the first byte of setting `value`
                        // (its first record) one higher than sent, and acknowledged all the same
    Count
};

// The switchboard of one tracker. Each fault applies to the answers from number `after` on
// (counting from 0), `times` times (-1: for ever). Thread-safe.
class SimFaults
{
public:
    static QString name(SimFault fault);
    static bool fromName(const QString &name, SimFault *fault);
    static QStringList names();

    // `value` is the fault's parameter where it has one (a result code).
    void set(SimFault fault, int times = -1, int after = 0, int value = 0);
    void clear(SimFault fault);
    void clearAll();
    // True when `fault` applies to answer number `answer`; uses up one of its times.
    bool take(SimFault fault, int answer, int *value = nullptr);
    // The same for a fault aimed at one thing (a parameter id, a command code): true, and one of its
    // times used up, only when the fault's value is `value`.
    bool takeFor(SimFault fault, int answer, int value);

private:
    struct Entry {
        bool on = false;
        int times = 0;
        int after = 0;
        int value = 0;
    };
    // Uses up one of the entry's times (under the lock).
    static bool use(Entry &e, int *value);

    mutable std::mutex m_mutex;
    std::array<Entry, size_t(SimFault::Count)> m_entries{};
};
