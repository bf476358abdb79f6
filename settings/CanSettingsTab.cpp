// The "CAN" settings tab: the CAN processor's program number and the interval of its data frames,
// the button that starts the CAN processor's firmware update, and the label that shows the CAN
// processor's information (the window finds it by its object name and writes it).
#include "settings/SettingsPages.h"

#include "settings/PageKit.h"
#include "settings/check_edit_widget.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

namespace
{

constexpr int kTabPageMargin = 9;

// Setting 3370: bytes 0..1 the CAN program number (the vehicle program of the CAN processor),
// byte 2 the interval between CAN data frames in seconds; the bytes after it are not the tab's.
constexpr TCheckRow kCanRows[] = {
    {QT_TRANSLATE_NOOP("MainWindow", "Номер программы CAN:"), nullptr, 3370, 0, 2, false, true, 0, 65535, nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Интервал времени между кадрами CAN, сек.:"),
     QT_TRANSLATE_NOOP("MainWindow", "Данные с CAN-шины автомобиля будут выдаваться с этим интервалом"), 3370, 2, 1,
     false, true, 0, 255, nullptr},
};

} // namespace

QWidget *build_can_settings_tab(const TDeviceProfile &profile, const PageContext &context)
{
    auto *page = new QWidget(context.widgets);
    page->setObjectName(QStringLiteral("CanSettingsTab"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(kTabPageMargin, kTabPageMargin, kTabPageMargin, kTabPageMargin);
    for (const TCheckRow &row : kCanRows)
        layout->addWidget(PageKit::checkRow(row, profile, context, page), 0, Qt::AlignLeft);

    auto *update = new QPushButton(PageKit::text(QT_TRANSLATE_NOOP("MainWindow", "Обновить ПО CAN-процессора")), page);
    update->setObjectName(QStringLiteral("UpdateCanFirmware"));
    QObject::connect(update, &QPushButton::clicked, context.events, &PageEvents::canUpdateRequested);
    layout->addWidget(update);

    auto *info = new QLabel(PageKit::text(QT_TRANSLATE_NOOP("MainWindow", "Информация о CAN-процессоре:\n")), page);
    info->setObjectName(QStringLiteral("can_info_label"));
    layout->addWidget(info, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}
