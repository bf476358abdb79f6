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

// The tool tips of the CAN fields: the CAN program number (the vehicle program of the CAN
// processor) and the interval between CAN data frames in seconds.
constexpr TCheckRow kCanTips[] = {
    {"can.frame_interval",
     QT_TRANSLATE_NOOP("MainWindow", "Данные с CAN-шины автомобиля будут выдаваться с этим интервалом")},
};

} // namespace

QWidget *build_can_settings_tab(const TDeviceProfile &profile, const PageContext &context)
{
    auto *page = new QWidget(context.widgets);
    page->setObjectName(QStringLiteral("CanSettingsTab"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(kTabPageMargin, kTabPageMargin, kTabPageMargin, kTabPageMargin);
    for (const TSettingFieldRow *field : PageKit::pageFields("can")) {
        const TCheckRow row{field->key, PageKit::tip(field->key, kCanTips, int(std::size(kCanTips)))};
        if (check_edit_widget *editor = PageKit::checkRow(row, profile, context, page))
            layout->addWidget(editor, 0, Qt::AlignLeft);
    }

    auto *update =
        new QPushButton(PageKit::text(QT_TRANSLATE_NOOP("MainWindow", "Обновить ПО CAN-процессора")), page);
    update->setObjectName(QStringLiteral("UpdateCanFirmware"));
    QObject::connect(update, &QPushButton::clicked, context.events, &PageEvents::canUpdateRequested);
    layout->addWidget(update);

    auto *info =
        new QLabel(PageKit::text(QT_TRANSLATE_NOOP("MainWindow", "Информация о CAN-процессоре:\n")), page);
    info->setObjectName(QStringLiteral("can_info_label"));
    layout->addWidget(info, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}
