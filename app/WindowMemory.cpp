/*
 * Keeps the window's remembered values in an INI file through one QSettings object, with a fixed
 * key for each value and a computed one for the tabs. Integers are read through number(), which
 * turns whatever is unusable into -1, so callers need a single check. Setters store values
 * unchecked; the checks happen on reading.
 */
#include "app/WindowMemory.h"

#include <QSettings>
#include <QStandardPaths>

namespace
{

const QString kLanguage = QStringLiteral("window/language");
const QString kGeometry = QStringLiteral("window/geometry");
const QString kState = QStringLiteral("window/state");
const QString kSection = QStringLiteral("window/section");
const QString kSerialPort = QStringLiteral("connection/serialPort");

// Gives each section its own key: section 2 is kept under "window/tab2".
QString tabKey(int section)
{
    return QStringLiteral("window/tab%1").arg(section);
}

// A missing key or text such as "abc" fails the conversion and a stored -3 fails the range check,
// so all three read as -1, while "0" stays a valid 0.
int number(const QSettings &s, const QString &key)
{
    bool ok = false;
    const int value = s.value(key).toInt(&ok);
    return ok && value >= 0 ? value : -1;
}

} // namespace

WindowMemory::WindowMemory(const QString &path)
    : m_settings(std::make_unique<QSettings>(path.isEmpty() ? standardPath() : path, QSettings::IniFormat))
{
}

// Defined here because the header only forward-declares QSettings, and unique_ptr needs the
// complete type to delete it; QSettings writes pending changes out when destroyed.
WindowMemory::~WindowMemory() = default;

QString WindowMemory::standardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QLatin1Char('/') +
           QLatin1String(kFileName);
}

QString WindowMemory::fileName() const
{
    return m_settings->fileName();
}

int WindowMemory::language() const
{
    const int language = number(*m_settings, kLanguage);
    // Only the upper bound is left to check: a stored 2 becomes -1, and number()'s own -1 passes
    // through.
    return language <= 1 ? language : -1;
}

void WindowMemory::setLanguage(int language)
{
    m_settings->setValue(kLanguage, language);
}

QByteArray WindowMemory::geometry() const
{
    return m_settings->value(kGeometry).toByteArray();
}

void WindowMemory::setGeometry(const QByteArray &geometry)
{
    m_settings->setValue(kGeometry, geometry);
}

QByteArray WindowMemory::windowState() const
{
    return m_settings->value(kState).toByteArray();
}

void WindowMemory::setWindowState(const QByteArray &state)
{
    m_settings->setValue(kState, state);
}

int WindowMemory::section() const
{
    return number(*m_settings, kSection);
}

void WindowMemory::setSection(int section)
{
    m_settings->setValue(kSection, section);
}

int WindowMemory::tab(int section) const
{
    return number(*m_settings, tabKey(section));
}

void WindowMemory::setTab(int section, int tab)
{
    m_settings->setValue(tabKey(section), tab);
}

QString WindowMemory::serialPort() const
{
    return m_settings->value(kSerialPort).toString();
}

void WindowMemory::setSerialPort(const QString &port)
{
    m_settings->setValue(kSerialPort, port);
}
