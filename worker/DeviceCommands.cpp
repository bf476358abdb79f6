#include "worker/DeviceCommands.h"

namespace {

// Serving order: photo, blinker, open doors, close doors, then by code from 12 on.
const TDeviceCommand kNamed[] = {
    {8, "Сделать фото"},
    {9, "Моргнуть габаритами"},
    {11, "Открыть двери"},
    {10, "Закрыть двери"},
    {12, "Открыть дверь водителя"},
    {13, "Клаксон"},
    {14, "Открыть капот"},
    {15, "Остановить двигатель"},
    {16, "Запустить двигатель"},
    {17, "Запустить вебасто"},
    {18, "Остановить вебасто"},
    {19, "Эмуляция двери водителя"},
    {20, "Поворотники + клаксон"},
    {21, "Закрытие окон 3 секунды"},
    {22, "Закрытие окон 7 секунд"},
    {23, "Закрытие окон 11 секунд"},
    {24, "Закрытие окон 15 секунд"},
    {25, "Закрытие окон 19 секунд"},
    {26, "Закрытие окон 23 секунды"},
    {27, "Закрытие окон 29 секунд"},
    {28, "Открытие окон 3 секунды"},
    {29, "Открытие окон 7 секунд"},
    {30, "Открытие окон 11 секунд"},
    {31, "Открытие окон 15 секунд"},
    {32, "Открытие окон 19 секунд"},
    {33, "Открытие окон 23 секунды"},
    {34, "Открытие окон 29 секунд"},
    {35, "Запуск самодиагностики"},
};

} // namespace

const TDeviceCommand *DeviceCommands::named(int *count)
{
    *count = int(sizeof(kNamed) / sizeof(kNamed[0]));
    return kNamed;
}

const TDeviceCommand *DeviceCommands::find(uint8_t code)
{
    for (const TDeviceCommand &c : kNamed) {
        if (c.code == code)
            return &c;
    }
    return nullptr;
}

QString DeviceCommands::successText(const TDeviceCommand &command)
{
    return QStringLiteral("Отправлена команда \"%1\"").arg(QString::fromUtf8(command.action));
}

QString DeviceCommands::errorText(const TDeviceCommand &command)
{
    return QStringLiteral("Ошибка выполнения команды \"%1\"").arg(QString::fromUtf8(command.action));
}
