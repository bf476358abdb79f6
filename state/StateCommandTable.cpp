#include "state/StateCommandTable.h"

#include <QtGlobal>

namespace {

constexpr bool kAsk = true;
constexpr bool kAct = false;
using G = ECommandGroup;

constexpr TCommandGroup kGroups[] = {
    {G::Device, QT_TRANSLATE_NOOP("MainWindow", "Управление блоком:"), nullptr},
    // A button without the unit it drives would do nothing.
    {G::Camera, QT_TRANSLATE_NOOP("MainWindow", "Управление фотокамерой:"), &TDeviceProfile::has_camera},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Управление по CAN-шине:"), &TDeviceProfile::has_can},
};

// In the order of the buttons; the window-closing and window-opening commands of 1, 5, 9, 13, 17,
// 21, 25 and 27 seconds have none.
constexpr TStateCommand kCommands[] = {
    {G::Device, QT_TRANSLATE_NOOP("MainWindow", "Рестарт блока"), 1, kAsk},
    {G::Device, QT_TRANSLATE_NOOP("MainWindow", "Очистка черного ящика"), 6, kAsk},
    {G::Device, QT_TRANSLATE_NOOP("MainWindow", "Сброс к заводским настройкам"), 5, kAsk},
    {G::Camera, QT_TRANSLATE_NOOP("MainWindow", "Сделать фото"), 8, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Моргнуть поворотниками"), 9, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Открыть двери"), 11, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Закрыть двери"), 10, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Открыть дверь водителя"), 12, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Клаксон"), 13, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Открыть капот"), 14, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Остановить двигатель"), 15, kAsk},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Запустить двигатель"), 16, kAsk},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Запустить вебасто"), 17, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Остановить вебасто"), 18, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Эмуляция двери водителя"), 19, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Габариты и клаксон"), 20, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Закрытие окон 3 секунды"), 21, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Закрытие окон 7 секунд"), 22, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Закрытие окон 11 секунд"), 23, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Закрытие окон 15 секунд"), 24, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Закрытие окон 19 секунд"), 25, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Закрытие окон 23 секунды"), 26, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Закрытие окон 29 секунд"), 27, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Открытие окон 3 секунды"), 28, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Открытие окон 7 секунд"), 29, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Открытие окон 11 секунд"), 30, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Открытие окон 15 секунд"), 31, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Открытие окон 19 секунд"), 32, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Открытие окон 23 секунды"), 33, kAct},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Открытие окон 29 секунд"), 34, kAct},
};

} // namespace

TCommandGroupTable stateCommandGroups()
{
    return TCommandGroupTable{kGroups, int(sizeof kGroups / sizeof kGroups[0])};
}

TStateCommandTable stateCommands()
{
    return TStateCommandTable{kCommands, int(sizeof kCommands / sizeof kCommands[0])};
}
