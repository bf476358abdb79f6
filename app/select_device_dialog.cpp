/*
 * Filters a device list as the user types and remembers which entry is chosen. Typing refills the
 * list widget, whose current-item signal updates or clears the stored text and index. The Ok
 * button, activating an entry and Enter in the filter all end in the same check of that index
 * before the dialog closes.
 */
#include "app/select_device_dialog.h"

#include "app/Accelerators.h"

#include "ui_select_device_dialog.h"

#include <QKeyEvent>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
// The item data role that holds an entry's position in the device list.
constexpr int kIndexRole = Qt::UserRole;
} // namespace

select_device_dialog::select_device_dialog(const QStringList &devices, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::select_device_dialog>())
    , m_devices(devices)
{
    ui->setupUi(this);
    Accelerators::apply(this);
    ui->ok->setDefault(true);

    filter_devs(QString());
    ui->filter->setFocus();
    ui->filter->installEventFilter(this);
    adjustSize();

    connect(ui->filter, &QLineEdit::textChanged, this, &select_device_dialog::filter_devs);
    connect(ui->devices, &QListWidget::currentItemChanged, this, &select_device_dialog::select_device);
    connect(ui->devices, &QListWidget::itemActivated, this, &select_device_dialog::accepted);
    // Goes through accepted() and not straight to accept(), so Ok without a choice leaves the
    // dialog open.
    connect(ui->ok, &QPushButton::clicked, this, &select_device_dialog::accepted);
    connect(ui->cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
select_device_dialog::~select_device_dialog() = default;

QLineEdit *select_device_dialog::filterEdit() const
{
    return ui->filter;
}

QListWidget *select_device_dialog::listWidget() const
{
    return ui->devices;
}

QPushButton *select_device_dialog::okButton() const
{
    return ui->ok;
}

QPushButton *select_device_dialog::cancelButton() const
{
    return ui->cancel;
}

void select_device_dialog::filter_devs(QString filterdata)
{
    // Clearing drops the current item, so an earlier choice is lost even if its text still
    // matches.
    ui->devices->clear();
    for (int i = 0; i < m_devices.size(); ++i) {
        if (!m_devices.at(i).contains(filterdata, Qt::CaseInsensitive))
            continue;
        auto *item = new QListWidgetItem(m_devices.at(i), ui->devices);
        // Rows shift under a filter: of A1, B2, A3, the filter "a" shows rows 0 and 1, which carry
        // 0 and 2.
        item->setData(kIndexRole, i);
    }
}

void select_device_dialog::select_device(QListWidgetItem *item)
{
    if (!item) {
        // The list was refilled: the choice goes with the items.
        m_chosen_text.clear();
        m_chosen_index = -1;
        return;
    }
    m_chosen_text = item->text();
    m_chosen_index = item->data(kIndexRole).toInt();
}

void select_device_dialog::accepted()
{
    if (m_chosen_index < 0)
        return;
    accept();
}

bool select_device_dialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->filter || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Keypad Enter carries KeypadModifier, so that one is let through; with Shift or Ctrl the key
    // stays with the line edit.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Down:
        if (ui->devices->count() == 0)
            return false;
        // Making a row current also chooses it, through select_device().
        if (!ui->devices->currentItem())
            ui->devices->setCurrentRow(0);
        ui->devices->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // The entry selected in the list, else the first one the filter shows (the only one, often).
        if (!ui->devices->currentItem() && ui->devices->count() > 0)
            ui->devices->setCurrentRow(0);
        // The signal from setCurrentRow() has already set the index by now. With an empty list
        // nothing is accepted, yet the key is still consumed.
        accepted();
        return true;
    default:
        return false;
    }
}
