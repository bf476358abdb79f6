/*
 * Lists the kept settings files of one tracker and hands back the path of the one the user picks.
 * The constructor reads the entries once, and fill opens each file to compare it with the settings
 * image as it is at that moment, so the texts are not refreshed while the dialog is open. Loading
 * is left to the caller: the dialog only stores the path and accepts, while closing rejects and
 * leaves the path empty.
 */
#include "app/SettingsHistoryDialog.h"

#include "app/Accelerators.h"

#include "model/DeviceProfileStore.h"
#include "model/SettingChanges.h"
#include "model/SettingRecords.h"
#include "model/SettingsImage.h"
#include "model/SettingsPayload.h"
#include "ui_SettingsHistoryDialog.h"

#include <QFile>
#include <QHeaderView>
#include <QLocale>

SettingsHistoryDialog::SettingsHistoryDialog(const QString &imei, const SettingsHistory &history,
                                             bool english, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::SettingsHistoryDialog>()), m_entries(history.entries(imei)),
      m_english(english)
{
    ui->setupUi(this);
    Accelerators::apply(this);
    ui->intro->setText(
        m_entries.isEmpty()
            ? tr("Для устройства %1 ещё нет сохранённых настроек: они сохраняются перед каждой записью.")
                  .arg(imei)
            : tr("Настройки устройства %1 перед каждой записью. Выбранные настройки загружаются в "
                 "окно; на устройство их записывает кнопка «Сохранить».")
                  .arg(imei));
    ui->entries->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    fill();
    ui->load->setEnabled(false);
    connect(ui->entries, &QTableWidget::itemSelectionChanged, this,
            [this] { ui->load->setEnabled(!ui->entries->selectedItems().isEmpty()); });
    // A double click goes through the button, so it has the same checks, and does nothing while
    // the button is disabled.
    connect(ui->entries, &QTableWidget::cellDoubleClicked, this, [this] { ui->load->click(); });
    connect(ui->load, &QPushButton::clicked, this, [this] {
        // The row number serves as the index into m_entries, which holds as long as the table
        // keeps the order fill gave it.
        const int row = ui->entries->currentRow();
        if (row < 0 || row >= m_entries.size())
            return;
        // The path is set before accept, so it is already there for whoever reacts to the dialog
        // finishing.
        m_chosen = m_entries.at(row).path;
        accept();
    });
    connect(ui->close, &QPushButton::clicked, this, &QDialog::reject);
}

SettingsHistoryDialog::~SettingsHistoryDialog() = default;

QTableWidget *SettingsHistoryDialog::table() const
{
    return ui->entries;
}

QPushButton *SettingsHistoryDialog::loadButton() const
{
    return ui->load;
}

void SettingsHistoryDialog::fill()
{
    ui->entries->setRowCount(m_entries.size());
    for (int row = 0; row < m_entries.size(); ++row) {
        const TSettingsHistoryEntry &e = m_entries.at(row);
        auto *time = new QTableWidgetItem(
            QLocale().toString(e.time.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        time->setToolTip(e.path);
        ui->entries->setItem(row, 0, time);
        // A file that cannot be read or compared still gets its row, with the reason in place of
        // the differences.
        ui->entries->setItem(row, 1, new QTableWidgetItem(differences(e.path)));
    }
}

QString SettingsHistoryDialog::differences(const QString &file) const
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return tr("Файл не читается");
    // The read is capped, so an overlong file does not come into memory whole.
    const QByteArray payload = f.read(SettingsPayload::MaxSize + 1);
    if (!SettingsPayload::hasHeader(payload))
        return tr("Файл не является файлом настроек");
    const TDeviceProfile profile = current_device_profile();
    // The window's settings are the "before" side and the file's the "after" side, as in the
    // comparison dialog. The records start after the payload's header, so the header is cut off
    // first.
    const QList<TSettingChange> changes =
        SettingChanges::between(SettingRecords::build(profile, settings_image().snapshot()),
                                payload.mid(SettingsPayload::RecordsOffset), profile, m_english);
    if (changes.isEmpty())
        return tr("Совпадают с текущими");
    // The number counts all the differences, however many names follow it. The names are put in
    // last, so a percent sign in a caption is not taken for a place marker.
    return QStringLiteral("%1: %2").arg(changes.size()).arg(SettingChanges::names(changes, 3));
}
