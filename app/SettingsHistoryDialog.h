#pragma once

#include "model/SettingsHistory.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class QPushButton;
class QTableWidget;

namespace Ui
{
class SettingsHistoryDialog;
}

// The settings a tracker had before each write, newest first, each with what differs from the
// settings now in the window; the user picks one to load into the window. The widgets come from
// SettingsHistoryDialog.ui.
class SettingsHistoryDialog : public QDialog
{
    Q_OBJECT

public:
    // `english`: the settings are named by their English captions.
    SettingsHistoryDialog(const QString &imei, const SettingsHistory &history, bool english,
                          QWidget *parent = nullptr);
    ~SettingsHistoryDialog() override;

    // The settings file chosen (empty until one is).
    QString chosenFile() const { return m_chosen; }

    QTableWidget *table() const;
    QPushButton *loadButton() const;

private:
    void fill();
    // "3: Caption (key), ..." for what differs between a kept file and the window's settings.
    QString differences(const QString &file) const;

    std::unique_ptr<Ui::SettingsHistoryDialog> ui;
    QList<TSettingsHistoryEntry> m_entries;
    QString m_chosen;
    bool m_english;
};
