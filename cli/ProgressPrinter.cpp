/*
 * Writes status lines, errors and transfer percentages to stderr. On a terminal the percentage
 * stays on an open line, so the line writers close it first through endProgressLine().
 */
#include "cli/ProgressPrinter.h"

#include <cstdio>
#include <unistd.h>

ProgressPrinter::ProgressPrinter(bool quiet) : m_quiet(quiet), m_terminal(isatty(STDERR_FILENO) == 1)
{
}

void ProgressPrinter::status(const QString &text)
{
    if (m_quiet || text.isEmpty())
        return;
    endProgressLine();
    writeLine(text);
}

void ProgressPrinter::percent(int value)
{
    // Zero or less ends a transfer's display and forgets the last percentage, so the next transfer
    // can show the same number again.
    if (value <= 0) {
        endProgressLine();
        m_lastPercent = -1;
        return;
    }
    if (m_quiet || value == m_lastPercent)
        return;
    m_lastPercent = value;
    if (m_terminal) {
        std::fprintf(stderr, "\r%3d%%", value);
        m_progressShown = true;
    } else {
        std::fprintf(stderr, "%d%%\n", value);
    }
    std::fflush(stderr);
}

void ProgressPrinter::error(const QString &text)
{
    // Unless quiet, an error whose text status() has just printed is dropped too, since both share
    // m_lastLine.
    if (text.isEmpty() || (!m_quiet && text == m_lastLine))
        return;
    endProgressLine();
    writeLine(text);
}

void ProgressPrinter::note(const QString &text)
{
    status(text);
}

void ProgressPrinter::endProgressLine()
{
    if (m_progressShown) {
        std::fputc('\n', stderr);
        m_progressShown = false;
    }
}

void ProgressPrinter::writeLine(const QString &text)
{
    m_lastLine = text;
    const QByteArray bytes = text.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}
