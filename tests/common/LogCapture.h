#pragma once

#include <QStringList>
#include <QtGlobal>

#include <mutex>

// Collects the debug lines written while it lives (all threads), instead of printing them; only
// those of one logging category when it is given one.
class LogCapture
{
public:
    explicit LogCapture(const char *category = nullptr)
        : m_category(category)
    {
        {
            std::lock_guard<std::mutex> lock(mutex());
            instance() = this;
        }
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        std::lock_guard<std::mutex> lock(mutex());
        instance() = nullptr;
    }

    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(mutex());
        return m_lines;
    }
    bool contains(const QString &line) const { return lines().contains(line); }
    int count(const QString &line) const { return lines().count(line); }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex());
        m_lines.clear();
    }

private:
    // The capture in use and its lines, under one lock: the handler runs in any thread, also while
    // a capture ends.
    static LogCapture *&instance()
    {
        static LogCapture *current = nullptr;
        return current;
    }
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static void handler(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        std::lock_guard<std::mutex> lock(mutex());
        LogCapture *c = instance();
        if (c && (!c->m_category || (context.category && qstrcmp(context.category, c->m_category) == 0)))
            c->m_lines.append(message);
    }

    const char *m_category;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};
