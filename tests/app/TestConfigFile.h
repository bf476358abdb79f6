/*
 * Writes the given ini bytes to a file in a temporary folder and points ZARVO_CONFIG at it until
 * destruction, when the earlier value, or its absence, is put back.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A configuration file of the test's own, named by ZARVO_CONFIG while the object lives.
class TestConfigFile
{
public:
    explicit TestConfigFile(const QByteArray &ini)
    {
        m_path = m_dir.path() + QStringLiteral("/configurator.ini");
        QFile f(m_path);
        if (f.open(QIODevice::WriteOnly))
            f.write(ini);
        m_previous = qgetenv("ZARVO_CONFIG");
        // qgetenv gives an empty array for an unset variable and for an empty one alike; this flag
        // tells them apart.
        m_hadPrevious = qEnvironmentVariableIsSet("ZARVO_CONFIG");
        qputenv("ZARVO_CONFIG", m_path.toLocal8Bit());
    }
    ~TestConfigFile()
    {
        if (m_hadPrevious)
            qputenv("ZARVO_CONFIG", m_previous);
        else
            qunsetenv("ZARVO_CONFIG");
    }
    TestConfigFile(const TestConfigFile &) = delete;
    TestConfigFile &operator=(const TestConfigFile &) = delete;

    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};
