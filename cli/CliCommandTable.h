#pragma once

#include <QString>
#include <QStringList>

class usb_handler;

// How the outcome of a device command shows.
enum class ECommandOutcome {
    Restart, // the tracker restarts: success is the ordinary disconnection that follows
    Named,   // the worker shows "Отправлена команда ..." or "Ошибка выполнения команды ..."
    Write,   // a setting write (outputs, counter resets): the worker reports no result
};

// One command of `zarvo-cli command NAME`.
struct TCliCommand {
    QString name;
    ECommandOutcome outcome;
    int code;     // device command code (Restart, Named)
    int kind;     // Write: 0 counter reset, 1 digital output, 2 extension output
    int number;   // Write: counter index, or output number
    bool on;      // Write: output on / off
};

class CliCommandTable
{
public:
    static const QList<TCliCommand> &all();
    static const TCliCommand *find(const QString &name);
    // Sets the worker's request for the command (in the worker thread).
    static void request(const TCliCommand &command, usb_handler *worker);
};
