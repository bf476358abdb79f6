#pragma once

#include <QString>

// Standard error of zarvo-cli: status texts as lines, and the progress of a transfer as a
// percentage that updates in place on a terminal (plain lines otherwise). --quiet silences both;
// errors are always shown.
class ProgressPrinter
{
public:
    explicit ProgressPrinter(bool quiet);

    void status(const QString &text);
    void percent(int value);
    // A failure: shown even when quiet, but not twice in a row.
    void error(const QString &text);
    // A line of the program's own (shown unless quiet).
    void note(const QString &text);

private:
    void endProgressLine();
    void writeLine(const QString &text);

    bool m_quiet;
    bool m_terminal;
    bool m_progressShown = false;
    int m_lastPercent = -1;
    QString m_lastLine;
};
