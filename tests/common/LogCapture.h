#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Collects the debug lines written while it lives (all threads), instead of printing them; only
// those of one logging category when it is given one.
class LogCapture
{
public:
    explicit LogCapture(const char *category = nullptr)
        : m_category(category)
    {
        instance() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        instance() = nullptr;
    }

    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    bool contains(const QString &line) const { return lines().contains(line); }
    int count(const QString &line) const { return lines().count(line); }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_lines.clear();
    }

private:
    static LogCapture *&instance()
    {
        static LogCapture *current = nullptr;
        return current;
    }
    static void handler(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        LogCapture *c = instance();
        if (c && (!c->m_category || (context.category && qstrcmp(context.category, c->m_category) == 0))) {
            QMutexLocker lock(&c->m_mutex);
            c->m_lines.append(message);
        }
    }

    const char *m_category;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};
