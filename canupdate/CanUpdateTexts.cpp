/*
 * Supplies the user-visible texts of the update. QT_TRANSLATE_NOOP only marks a literal for the
 * translation tools; translated() looks it up when the text is asked for, so a translator
 * installed later takes effect on the next call. Both must name the same context, or the lookup
 * falls back to the source text.
 */
#include "canupdate/CanUpdateTexts.h"

#include <QCoreApplication>

namespace
{

struct TResultText {
    ECanResult result;
    const char *text;
};
// Holds source texts, not translated ones, because the table is built at compile time. A new
// ECanResult needs a row here, or result() returns an empty string for it.
constexpr TResultText kResultTexts[] = {
    {ECanResult::Downloaded, QT_TRANSLATE_NOOP("MainWindow", "Обновление ПО CAN-процессора загружено")},
    {ECanResult::AuthorizationFailed, QT_TRANSLATE_NOOP("MainWindow", "Ошибка авторизации, неправильный логин или пароль")},
    {ECanResult::ProcessorIdError, QT_TRANSLATE_NOOP("MainWindow", "Ошибка ID CAN-процессора")},
    {ECanResult::ConnectionFailed, QT_TRANSLATE_NOOP("MainWindow", "Ошибка подключения к серверу CAN-LOG")},
    {ECanResult::NoUpdates, QT_TRANSLATE_NOOP("MainWindow", "Для данного процессора обновления отсутствуют")},
    {ECanResult::RequestTooLong, QT_TRANSLATE_NOOP("MainWindow", "Ошибка памяти во время обновления")},
    {ECanResult::ShortFile, QT_TRANSLATE_NOOP("MainWindow", "Файл обновления CAN-процессора слишком короткий")},
    {ECanResult::Cancelled, QT_TRANSLATE_NOOP("MainWindow", "Обновление ПО CAN-процессора отменено")},
    {ECanResult::FileTooLarge,
     QT_TRANSLATE_NOOP("MainWindow", "Файл обновления CAN-процессора на сервере CAN-LOG слишком большой для прошивки: "
                                     "трекер не изменён, сообщите об этом поставщику CAN-процессора")},
};

QString translated(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

QString hex2(uint8_t b)
{
    // Two lower-case hex digits with a leading zero: 5 gives "05", 0x1f gives "1f".
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
}

} // namespace

namespace CanUpdateTexts
{

QString result(ECanResult result)
{
    for (const TResultText &t : kResultTexts) {
        if (t.result == result)
            return translated(t.text);
    }
    // Reached only for a value that has no row in the table.
    return QString();
}

QString heading()
{
    return translated(QT_TRANSLATE_NOOP("MainWindow", "Информация о CAN-процессоре:\n"));
}

QString information(const TCan_boot_inf &boot, int percent)
{
    const auto &b = boot.bytes;
    // Each arg() call fills its own line before the lines are joined, so the numbering of the
    // placeholders restarts at %1. The first version field is decimal behind a fixed "X0", the
    // others are hex: 3, 0x1a and 0x05 give "X03-1a-05". The date bytes are printed by their hex
    // digits, from byte 10 down to byte 8, so 0x24 shows as "24".
    return heading() +
           translated(QT_TRANSLATE_NOOP("MainWindow", "Версия процессора: X0%1-%2-%3\n"))
               .arg(QString::number(b[11]), hex2(b[12]), hex2(b[13])) +
           translated(QT_TRANSLATE_NOOP("MainWindow", "Дата прошивки: %1.%2.%3\n")).arg(hex2(b[10]), hex2(b[9]), hex2(b[8])) +
           translated(QT_TRANSLATE_NOOP("MainWindow", "Процент обновления ПО CAN процессора: %1\n")).arg(percent);
}

QString downloading()
{
    return translated(QT_TRANSLATE_NOOP("MainWindow", "Загрузка обновления ПО CAN-процессора с сервера CAN-LOG"));
}

QString accountRefused()
{
    return translated(QT_TRANSLATE_NOOP("MainWindow", "Логин или пароль длиннее допустимого"));
}

QString trackerChanged()
{
    return translated(QT_TRANSLATE_NOOP("MainWindow", "Трекер отключен или заменен: обновление CAN-процессора не передано"));
}

QString updated()
{
    return translated(QT_TRANSLATE_NOOP("MainWindow", "ПО CAN-процессора обновлено"));
}

QString progressTitle()
{
    return translated(QT_TRANSLATE_NOOP("MainWindow", "Обновление ПО CAN-процессора"));
}

QString uploadFailed()
{
    return translated(
        QT_TRANSLATE_NOOP("MainWindow", "ПО CAN-процессора не передано на трекер: проверьте связь с трекером и повторите обновление"));
}

QString stalled()
{
    return translated(QT_TRANSLATE_NOOP("MainWindow", "Обновление ПО CAN-процессора остановилось"));
}

QString settingsDownloaded()
{
    return translated(QT_TRANSLATE_NOOP("MainWindow", "Настройки загружены"));
}

} // namespace CanUpdateTexts
