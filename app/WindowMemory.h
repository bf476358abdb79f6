#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSettings;

// What the window remembers of the way a person left it, kept between runs in "window.ini" of the
// application's configuration folder (beside the relay server's "settings.cfg"): the language, the
// main window's geometry and state, the section and the tab of each section shown last, and the
// serial port chosen last. The device type is not kept: the tracker decides it. Nothing secret is.
//
// Values are written when set; a value never written reads as "none" (-1 or empty).
class WindowMemory
{
public:
    static constexpr const char *kFileName = "window.ini";

    // The file of the configuration folder, or `path` when one is given (a test's own).
    explicit WindowMemory(const QString &path = QString());
    ~WindowMemory();

    static QString standardPath();
    QString fileName() const;

    // Interface language: 0 Russian, 1 English.
    int language() const;
    void setLanguage(int language);

    // QWidget::saveGeometry() and QMainWindow::saveState() of the main window.
    QByteArray geometry() const;
    void setGeometry(const QByteArray &geometry);
    QByteArray windowState() const;
    void setWindowState(const QByteArray &state);

    // The page of the section stack shown last, and the tab of that section's tab widget.
    int section() const;
    void setSection(int section);
    int tab(int section) const;
    void setTab(int section, int tab);

    // The serial port of the last connection over USB.
    QString serialPort() const;
    void setSerialPort(const QString &port);

private:
    std::unique_ptr<QSettings> m_settings;
};
