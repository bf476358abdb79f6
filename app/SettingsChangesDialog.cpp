/*
 * Fills a table with one row per pending change and turns the user's answer into the dialog's
 * accept or reject result. All the filling happens in the constructor: the list of changes and the
 * title function are used there and not kept, so the table is a snapshot. The dialog writes
 * nothing itself. valueText is static because the comparison dialog formats its cells with it too.
 */
#include "app/SettingsChangesDialog.h"

#include "app/Accelerators.h"

#include "ui_SettingsChangesDialog.h"

#include <QHeaderView>

SettingsChangesDialog::SettingsChangesDialog(const QList<TSettingChange> &changes, const QString &imei,
                                             const std::function<QString(const QString &)> &pageTitle,
                                             QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::SettingsChangesDialog>())
{
    ui->setupUi(this);
    Accelerators::apply(this);
    ui->intro->setText(tr("В устройство %1 будут записаны изменённые настройки (%2):").arg(imei).arg(changes.size()));
    ui->entries->setRowCount(changes.size());
    for (int row = 0; row < changes.size(); ++row) {
        const TSettingChange &c = changes.at(row);
        // A change without a page gets an empty first cell, and one without a caption falls back
        // to its key.
        const QString texts[] = {c.page.isEmpty() ? QString() : pageTitle(c.page), c.caption.isEmpty() ? c.key : c.caption,
                                 valueText(c.before), valueText(c.after)};
        for (int column = 0; column < 4; ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            item->setToolTip(c.key);
            ui->entries->setItem(row, column, item);
        }
    }
    ui->entries->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(ui->write, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cancel, &QPushButton::clicked, this, &QDialog::reject);
}

SettingsChangesDialog::~SettingsChangesDialog() = default;

QTableWidget *SettingsChangesDialog::table() const
{
    return ui->entries;
}

QPushButton *SettingsChangesDialog::writeButton() const
{
    return ui->write;
}

QString SettingsChangesDialog::valueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? tr("вкл.") : tr("выкл.");
    case QJsonValue::Double:
        // Ten significant digits print any unsigned 32-bit number whole: 4294967295 stays as it
        // is, where the default six would give 4.29497e+09.
        return QString::number(value.toDouble(), 'g', 10);
    case QJsonValue::String:
        return value.toString();
    // Null and undefined end here, and so would an array or an object.
    default:
        return QStringLiteral("\u2014");
    }
}
