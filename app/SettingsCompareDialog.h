#pragma once

#include "app/SettingsComparison.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QPushButton;
class QTableWidget;

namespace Ui
{
class SettingsCompareDialog;
}

// The settings that differ between the window and a settings file (or a kept configuration), by
// page and caption, the window's value against the file's; the user takes the file's value of the
// chosen setting, or of all of them, into the window. The list follows what is taken. The widgets
// come from SettingsCompareDialog.ui.
class SettingsCompareDialog : public QDialog
{
    Q_OBJECT

public:
    // `pageTitle` gives the title of a settings page by its key ("track").
    SettingsCompareDialog(const SettingsComparison &comparison, const QString &fileName,
                          const std::function<QString(const QString &)> &pageTitle,
                          QWidget *parent = nullptr);
    ~SettingsCompareDialog() override;

    QTableWidget *table() const;
    QPushButton *takeButton() const;
    QPushButton *takeAllButton() const;
    // The differences listed, row by row.
    const QList<TSettingChange> &differences() const { return m_changes; }

signals:
    // Values of the file were put into the settings image: the editors re-read them.
    void taken();

private:
    void fill();
    void takeChosen();
    void takeEvery();

    std::unique_ptr<Ui::SettingsCompareDialog> ui;
    SettingsComparison m_comparison;
    QString m_file;
    std::function<QString(const QString &)> m_page_title;
    QList<TSettingChange> m_changes;
};
