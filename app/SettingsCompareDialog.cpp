/*
 * Lists the differences that a SettingsComparison finds and copies the file's values into the
 * window's settings image on request. Each take runs the same cycle: change the image, emit taken,
 * then compute the list again from the image. Row N of the table is element N of m_changes, and
 * fill renews both together, so a row number is good only until the next fill. Closing accepts the
 * dialog, and what was taken by then stays taken.
 */
#include "app/SettingsCompareDialog.h"

#include "app/Accelerators.h"
#include "app/SettingsChangesDialog.h"

#include "ui_SettingsCompareDialog.h"

#include <QFileInfo>
#include <QHeaderView>

SettingsCompareDialog::SettingsCompareDialog(const SettingsComparison &comparison, const QString &fileName,
                                             const std::function<QString(const QString &)> &pageTitle,
                                             QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::SettingsCompareDialog>()), m_comparison(comparison),
      m_file(fileName), m_page_title(pageTitle)
{
    ui->setupUi(this);
    Accelerators::apply(this);
    ui->entries->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(ui->entries, &QTableWidget::itemSelectionChanged, this,
            [this] { ui->take->setEnabled(!ui->entries->selectedItems().isEmpty()); });
    connect(ui->take, &QPushButton::clicked, this, &SettingsCompareDialog::takeChosen);
    connect(ui->takeAll, &QPushButton::clicked, this, &SettingsCompareDialog::takeEvery);
    connect(ui->close, &QPushButton::clicked, this, &QDialog::accept);
    fill();
}

SettingsCompareDialog::~SettingsCompareDialog() = default;

QTableWidget *SettingsCompareDialog::table() const
{
    return ui->entries;
}

QPushButton *SettingsCompareDialog::takeButton() const
{
    return ui->take;
}

QPushButton *SettingsCompareDialog::takeAllButton() const
{
    return ui->takeAll;
}

void SettingsCompareDialog::fill()
{
    // The list is computed afresh instead of removing the taken row, so it also shows whatever
    // else changed in the image meanwhile.
    m_changes = m_comparison.differences();
    const QString name = QFileInfo(m_file).fileName();
    ui->intro->setText(
        m_changes.isEmpty()
            ? tr("Настройки окна совпадают с файлом %1").arg(name)
            : tr("Настройки окна, которые отличаются от файла %1 (%2):").arg(name).arg(m_changes.size()));
    ui->intro->setToolTip(m_file);
    // This drops the selection along with the items, which is why takeChosen reads its row before
    // calling fill.
    ui->entries->clearContents();
    ui->entries->setRowCount(m_changes.size());
    for (int row = 0; row < m_changes.size(); ++row) {
        const TSettingChange &c = m_changes.at(row);
        const QString texts[] = {
            c.page.isEmpty() ? QString() : m_page_title(c.page), c.caption.isEmpty() ? c.key : c.caption,
            SettingsChangesDialog::valueText(c.before), SettingsChangesDialog::valueText(c.after)};
        for (int column = 0; column < 4; ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            item->setToolTip(c.key);
            ui->entries->setItem(row, column, item);
        }
    }
    // Nothing is selected after a refill; the selection handler enables the button again once a
    // row is.
    ui->take->setEnabled(false);
    ui->takeAll->setEnabled(!m_changes.isEmpty());
}

void SettingsCompareDialog::takeChosen()
{
    const int row = ui->entries->currentRow();
    // A table can keep a current row with nothing selected, so the selection is checked as well as
    // the range.
    if (row < 0 || row >= m_changes.size() || ui->entries->selectedItems().isEmpty())
        return;
    // The signal goes out only when the image was written, and before the list is built again.
    if (m_comparison.take(m_changes.at(row)))
        emit taken();
    fill();
    // The next difference is at hand for the next take.
    if (ui->entries->rowCount() > 0)
        ui->entries->selectRow(qMin(row, ui->entries->rowCount() - 1));
}

void SettingsCompareDialog::takeEvery()
{
    if (m_comparison.takeAll() > 0)
        emit taken();
    fill();
}
