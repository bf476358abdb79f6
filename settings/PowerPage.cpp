// The power-saving page: when the tracker goes to sleep and what wakes it.
#include "settings/SettingsPages.h"

#include "settings/PageKit.h"

#include <QCoreApplication>
#include <iterator>

namespace
{

// Setting 3201: byte 0 sleep after the ignition goes off, 1 after the vehicle stops (minutes),
// 2..3 after waking up, 4 all conditions (else any), 5 wake on ignition, 6 on movement, 7..8 wake
// after N minutes of sleep (0: off). 3202: wake on CAN-bus activity.
constexpr TCheckRow kPowerRows[] = {
    {QT_TRANSLATE_NOOP("MainWindow", "Засыпать после выключения зажигания через, мин:"), nullptr, 3201, 0, 1,
     true, true, 1, 255, nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Засыпать после остановки через, мин:"), nullptr, 3201, 1, 1, true, true,
     1, 255, &TDeviceProfile::has_accelerometer},
    {QT_TRANSLATE_NOOP("MainWindow", "Засыпать после пробуждения через, мин:"), nullptr, 3201, 2, 2, true,
     true, 1, 65535, nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Засыпать при выполнении всех выбранных условий"),
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то устройство перейдет в спящий режим\n"
                                     "только при одновременном выполнении всех выбранных выше условий.\n"
                                     "Если галочка сброшена, то срабатывание любого из условий приведет к\n"
                                     "переходу в спящий режим"),
     3201, 4, 1, true, false, 0, 1, nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Просыпаться по включению зажигания"),
     QT_TRANSLATE_NOOP("MainWindow",
                       "Если галочка установлена, то устройство проснется при включени зажигания"),
     3201, 5, 1, true, false, 0, 1, nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Просыпаться по движению"),
     QT_TRANSLATE_NOOP("MainWindow",
                       "Если галочка установлена, то устройство проснется при наличии движения"),
     3201, 6, 1, true, false, 0, 1, &TDeviceProfile::has_accelerometer},
    {QT_TRANSLATE_NOOP("MainWindow", "Просыпаться по времени, мин:"),
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то устройство проснется через заданное "
                                     "количество\nминут после перехода в спящий режим, даже если отсутствует "
                                     "движение и зажигание выключено"),
     3201, 7, 2, true, true, 1, 65535, nullptr},
    {QT_TRANSLATE_NOOP("MainWindow", "Просыпаться по активности на CAN-шине"),
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, то устройство проснется при наличии "
                                     "активности на CAN-шине автомобиля"),
     3202, 0, 1, true, false, 0, 1, &TDeviceProfile::has_can},
};

} // namespace

void build_power_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context)
{
    PageKit::flatPage(view, kPowerRows, int(std::size(kPowerRows)), profile, context);
}
