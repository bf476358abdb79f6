// The power-saving page: when the tracker goes to sleep and what wakes it.
#include "settings/SettingsPages.h"

#include "settings/PageKit.h"

#include <QCoreApplication>
#include <iterator>

namespace
{

// The tool tips of the power fields: when the tracker goes to sleep (0: never), whether all
// conditions are needed (else any), and what wakes it.
constexpr TCheckRow kPowerTips[] = {
    {"power.sleep_all_conditions",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то устройство перейдет в спящий режим\n"
                                     "только при одновременном выполнении всех выбранных выше условий.\n"
                                     "Если галочка сброшена, то срабатывание любого из условий приведет к\n"
                                     "переходу в спящий режим")},
    {"power.wake_on_ignition",
     QT_TRANSLATE_NOOP("MainWindow",
                       "Если галочка установлена, то устройство проснется при включени зажигания")},
    {"power.wake_on_movement",
     QT_TRANSLATE_NOOP("MainWindow",
                       "Если галочка установлена, то устройство проснется при наличии движения")},
    {"power.wake_after_time",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то устройство проснется через заданное "
                                     "количество\nминут после перехода в спящий режим, даже если отсутствует "
                                     "движение и зажигание выключено")},
    {"power.wake_on_can_activity",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то устройство проснется при наличии "
                                     "активности на CAN-шине автомобиля")},
};

} // namespace

void build_power_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context)
{
    PageKit::flatPage(view, "power", kPowerTips, int(std::size(kPowerTips)), profile, context);
}
