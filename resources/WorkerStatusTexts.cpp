/*
 * Gathers Russian status messages as literals marked for translation in the context "usb_handler"
 * and hands them out as a list of strings. The marking matters at extraction time: lupdate reads
 * literals from the source, whereas a message put together or passed around as a QString gives it
 * nothing to find. At run time Qt looks a translation up by context and exact source text, so an
 * entry must match the message shown character for character. The array is the single store;
 * sources() converts it afresh on each call.
 */
#include "resources/WorkerStatusTexts.h"

#include <QCoreApplication>

namespace {

// Four fixed messages come first, then a pair for each named command: for command k, counted from
// 0, the sent text is at index 4 + 2k and the failure text at 5 + 2k. For "Моргнуть габаритами" k
// is 1, which gives 6 and 7. A new command therefore needs both texts, placed where it stands in
// the command order, or the later pairs no longer line up with that order. The durations are
// written out in full because the Russian word changes with the number (3 секунды, 7 секунд) and
// each text is a translation key of its own.
const char *const kTexts[] = {
    // Kept in an array by the loop that serves the commands which restart or clear the tracker.
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда на перезагрузку устройства - устройство отключено"),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда на очистку черного ящика - устройство отключено"),
    QT_TRANSLATE_NOOP("usb_handler",
                      "Отправлена команда на сброс к заводским настройкам - устройство отключено"),
    // Passed on as a QString when a firmware transfer fails.
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка загрузки прошивки"),
    // "Отправлена команда "…"" and "Ошибка выполнения команды "…"" of each named device command,
    // in the order of DeviceCommands::named().
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Сделать фото\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Сделать фото\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Моргнуть габаритами\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Моргнуть габаритами\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открыть двери\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открыть двери\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрыть двери\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрыть двери\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открыть дверь водителя\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открыть дверь водителя\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Клаксон\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Клаксон\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открыть капот\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открыть капот\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Остановить двигатель\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Остановить двигатель\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Запустить двигатель\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Запустить двигатель\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Запустить вебасто\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Запустить вебасто\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Остановить вебасто\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Остановить вебасто\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Эмуляция двери водителя\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Эмуляция двери водителя\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Поворотники + клаксон\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Поворотники + клаксон\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрытие окон 3 секунды\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрытие окон 3 секунды\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрытие окон 7 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрытие окон 7 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрытие окон 11 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрытие окон 11 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрытие окон 15 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрытие окон 15 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрытие окон 19 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрытие окон 19 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрытие окон 23 секунды\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрытие окон 23 секунды\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Закрытие окон 29 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Закрытие окон 29 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открытие окон 3 секунды\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открытие окон 3 секунды\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открытие окон 7 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открытие окон 7 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открытие окон 11 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открытие окон 11 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открытие окон 15 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открытие окон 15 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открытие окон 19 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открытие окон 19 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открытие окон 23 секунды\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открытие окон 23 секунды\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Открытие окон 29 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Открытие окон 29 секунд\""),
    QT_TRANSLATE_NOOP("usb_handler", "Отправлена команда \"Запуск самодиагностики\""),
    QT_TRANSLATE_NOOP("usb_handler", "Ошибка выполнения команды \"Запуск самодиагностики\""),
};

} // namespace

// Returns the untranslated source texts in array order. The macro leaves just the literal in the
// array, so the context is not part of the result: a caller that looks a text up with
// QCoreApplication::translate() has to pass "usb_handler" itself. A text with no translation
// installed comes back from that call as the Russian source.
QStringList WorkerStatusTexts::sources()
{
    QStringList texts;
    // The literals are Cyrillic, so they have to be decoded as UTF-8, which relies on the compiler
    // keeping them in that encoding; a Latin-1 conversion would turn each Cyrillic letter into two
    // wrong characters.
    for (const char *text : kTexts)
        texts.append(QString::fromUtf8(text));
    return texts;
}
