/*
 * Keeps a constant table of the device commands that report by name and hands it out whole, row by
 * row by code, or as the status texts of one row. A caller can walk the table through named() or
 * pick a row with find(), and give that row to successText() or errorText() once the outcome is
 * known. The rows and their strings have static storage and do not change, so the pointers
 * returned stay valid for the whole run and must not be freed.
 */
#include "worker/DeviceCommands.h"

#include <QCoreApplication>

namespace
{

// Serving order: photo, blinker, open doors, close doors, then by code from 12 on.
const TDeviceCommand kNamed[] = {
    {8, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Сделать фото\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Сделать фото\"")},
    {9, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Моргнуть габаритами\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Моргнуть габаритами\"")},
    {11, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открыть двери\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открыть двери\"")},
    {10, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрыть двери\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрыть двери\"")},
    {12, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открыть дверь водителя\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открыть дверь водителя\"")},
    {13, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Клаксон\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Клаксон\"")},
    {14, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открыть капот\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открыть капот\"")},
    {15, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Остановить двигатель\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Остановить двигатель\"")},
    {16, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Запустить двигатель\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Запустить двигатель\"")},
    {17, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Запустить вебасто\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Запустить вебасто\"")},
    {18, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Остановить вебасто\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Остановить вебасто\"")},
    {19, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Эмуляция двери водителя\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Эмуляция двери водителя\"")},
    {20, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Поворотники + клаксон\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Поворотники + клаксон\"")},
    {21, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрытие окон 3 секунды\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрытие окон 3 секунды\"")},
    {22, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрытие окон 7 секунд\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрытие окон 7 секунд\"")},
    {23, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрытие окон 11 секунд\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрытие окон 11 секунд\"")},
    {24, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрытие окон 15 секунд\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрытие окон 15 секунд\"")},
    {25, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрытие окон 19 секунд\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрытие окон 19 секунд\"")},
    {26, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрытие окон 23 секунды\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрытие окон 23 секунды\"")},
    {27, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрытие окон 29 секунд\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрытие окон 29 секунд\"")},
    {28, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открытие окон 3 секунды\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открытие окон 3 секунды\"")},
    {29, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открытие окон 7 секунд\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открытие окон 7 секунд\"")},
    {30, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открытие окон 11 секунд\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открытие окон 11 секунд\"")},
    {31, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открытие окон 15 секунд\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открытие окон 15 секунд\"")},
    {32, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открытие окон 19 секунд\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открытие окон 19 секунд\"")},
    {33, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открытие окон 23 секунды\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открытие окон 23 секунды\"")},
    {34, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открытие окон 29 секунд\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открытие окон 29 секунд\"")},
    {35, QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Запуск самодиагностики\""),
     QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Запуск самодиагностики\"")},
};

} // namespace

// The count is worked out from the array itself, so a row added to kNamed needs no second edit;
// the present rows, codes 8 to 35, give 28. count must not be null.
const TDeviceCommand *DeviceCommands::named(int *count)
{
    *count = int(sizeof(kNamed) / sizeof(kNamed[0]));
    // A row's position is its serving order, not its code: row 0 holds code 8, row 2 holds 11 and
    // row 3 holds 10. Read the code from the row; do not compute an index from a code.
    return kNamed;
}

// Searches by comparing codes, so rows can be moved to change the serving order without affecting
// a lookup. Codes must stay unique, since the first match wins.
const TDeviceCommand *DeviceCommands::find(uint8_t code)
{
    // The loop variable has to be a reference: the address returned is that of the table row,
    // while a copy would be gone after the loop step.
    for (const TDeviceCommand &c : kNamed) {
        if (c.code == code)
            return &c;
    }
    // A code without a row is an ordinary case: Reboot (1), FactoryReset (5) and ClearBlackBox (6)
    // end here. Test for null before giving the result to the text methods, which take a
    // reference.
    return nullptr;
}

// QT_TRANSLATE_NOOP only marks the literal for extraction and leaves it unchanged, so the
// translation still has to be looked up, with the context "usb_handler".
QString DeviceCommands::successText(const TDeviceCommand &command)
{
    // The literals hold Cyrillic letters, two bytes each in UTF-8; decoding them as Latin-1 would
    // show two wrong characters per letter.
    return QString::fromUtf8(command.sent);
}

// The row does not record how the command ended, so choosing between this text and successText()
// is up to the caller.
QString DeviceCommands::errorText(const TDeviceCommand &command)
{
    return QString::fromUtf8(command.failed);
}
