#include "app/select_device_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The item data role that holds an entry's position in the device list.
constexpr int kIndexRole = Qt::UserRole;
} // namespace

select_device_dialog::select_device_dialog(const QStringList &devices, QWidget *parent)
    : QDialog(parent)
    , m_devices(devices)
{
    setObjectName(QStringLiteral("select_device_dialog"));
    setWindowTitle(tr("Выберите устройство"));

    auto *layout = new QVBoxLayout(this);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("filter"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("devices"));
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel = new QPushButton(tr("Отмена"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    auto *buttons = new QHBoxLayout();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addWidget(m_filter);
    layout->addWidget(m_list);
    layout->addLayout(buttons);

    filter_devs(QString());
    m_filter->setFocus();
    adjustSize();

    connect(m_filter, &QLineEdit::textChanged, this, &select_device_dialog::filter_devs);
    connect(m_list, &QListWidget::currentItemChanged, this, &select_device_dialog::select_device);
    connect(m_ok, &QPushButton::clicked, this, &select_device_dialog::accepted);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void select_device_dialog::filter_devs(QString filterdata)
{
    m_list->clear();
    for (int i = 0; i < m_devices.size(); ++i) {
        if (!m_devices.at(i).contains(filterdata, Qt::CaseInsensitive))
            continue;
        auto *item = new QListWidgetItem(m_devices.at(i), m_list);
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
