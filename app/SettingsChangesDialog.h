#pragma once

#include "model/SettingChanges.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QPushButton;
class QTableWidget;

namespace Ui {
class SettingsChangesDialog;
}

// What a settings write will change, before it is made: each setting that differs from the
// tracker's last download, by page and caption, old value and new; the user writes or cancels.
// The widgets come from SettingsChangesDialog.ui.
class SettingsChangesDialog : public QDialog
{
    Q_OBJECT

public:
    // `pageTitle` gives the title of a settings page by its key ("track").
    SettingsChangesDialog(const QList<TSettingChange> &changes, const QString &imei,
                          const std::function<QString(const QString &)> &pageTitle, QWidget *parent = nullptr);
    ~SettingsChangesDialog() override;

    QTableWidget *table() const;
    QPushButton *writeButton() const;

    // A value as a person reads it: a number, a text, on or off; "—" for none.
    static QString valueText(const QJsonValue &value);

private:
    std::unique_ptr<Ui::SettingsChangesDialog> ui;
};
