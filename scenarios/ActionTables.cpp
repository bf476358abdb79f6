#include "scenarios/ActionTables.h"

#include <QCoreApplication>

namespace ActionTables
{

using ScenarioRecord::EField;

namespace
{

const char *const kOnFor = QT_TRANSLATE_NOOP("action_dialog", "На время, с:");

} // namespace

const TActionRow kActionRows[12] = {
    {EField::Call, EEditor::CheckSpin, QT_TRANSLATE_NOOP("action_dialog", "Звонок на авторизованный номер"),
     nullptr, 1, 10, nullptr, &TDeviceProfile::has_voice_call, false},
    {EField::OutputOn, EEditor::CheckSpin, QT_TRANSLATE_NOOP("action_dialog", "Включить цифровой выход:"), nullptr,
     1, 0, &TDeviceProfile::digital_outputs, &TDeviceProfile::digital_outputs, false},
    {EField::OutputOnTime, EEditor::CheckSpin, kOnFor, nullptr, 1, 255, nullptr, &TDeviceProfile::digital_outputs,
     true},
    {EField::OutputOff, EEditor::CheckSpin, QT_TRANSLATE_NOOP("action_dialog", "Выключить цифровой выход:"),
     nullptr, 1, 0, &TDeviceProfile::digital_outputs, &TDeviceProfile::digital_outputs, false},
    {EField::OutputOffTime, EEditor::CheckSpin, kOnFor, nullptr, 1, 255, nullptr, &TDeviceProfile::digital_outputs,
     true},
    {EField::ExtOutputOn, EEditor::CheckSpin, QT_TRANSLATE_NOOP("action_dialog", "Включить внешний цифровой выход:"),
     nullptr, 1, 0, &TDeviceProfile::ext_outputs, &TDeviceProfile::ext_outputs, false},
    {EField::ExtOutputOnTime, EEditor::CheckSpin, kOnFor, nullptr, 1, 255, nullptr, &TDeviceProfile::ext_outputs,
     true},
    {EField::ExtOutputOff, EEditor::CheckSpin,
     QT_TRANSLATE_NOOP("action_dialog", "Выключить внешний цифровой выход:"), nullptr, 1, 0,
     &TDeviceProfile::ext_outputs, &TDeviceProfile::ext_outputs, false},
    {EField::ExtOutputOffTime, EEditor::CheckSpin, kOnFor, nullptr, 1, 255, nullptr, &TDeviceProfile::ext_outputs,
     true},
    {EField::SmsNumber, EEditor::Combo, QT_TRANSLATE_NOOP("action_dialog", "Отправить СМС на номер"),
     QT_TRANSLATE_NOOP("action_dialog", "Отправка СМС на один из авторизованных телефонных номеров"), 0, 0, nullptr,
     &TDeviceProfile::phone_numbers, false},
    {EField::SmsText, EEditor::Text, QT_TRANSLATE_NOOP("action_dialog", "Текст СМС:"), nullptr, 0, 0, nullptr,
     &TDeviceProfile::phone_numbers, false},
    {EField::Photo, EEditor::CheckOnly, QT_TRANSLATE_NOOP("action_dialog", "Сделать фото"), nullptr, 0, 1, nullptr,
     &TDeviceProfile::has_camera, false},
};

const TCanCommand kCanCommands[26] = {
    {QT_TRANSLATE_NOOP("action_dialog", "Вспышка поворотников"), 46, 0},
    {QT_TRANSLATE_NOOP("action_dialog", "Закрыть все двери"), 46, 1},
    {QT_TRANSLATE_NOOP("action_dialog", "Открыть все двери"), 46, 2},
    {QT_TRANSLATE_NOOP("action_dialog", "Открыть дверь водителя"), 46, 3},
    {QT_TRANSLATE_NOOP("action_dialog", "Подать сигнал клаксона"), 46, 4},
    {QT_TRANSLATE_NOOP("action_dialog", "Открыть капот"), 46, 5},
    // The start and stop bits are the reverse of the boxes' order, as the tracker's command codes
    // are (start 16, stop 15).
    {QT_TRANSLATE_NOOP("action_dialog", "Запустить двигатель"), 46, 7},
    {QT_TRANSLATE_NOOP("action_dialog", "Остановить двигатель"), 46, 6},
    {QT_TRANSLATE_NOOP("action_dialog", "Запустить webasto"), 47, 0},
    {QT_TRANSLATE_NOOP("action_dialog", "Остановить webasto"), 47, 1},
    {QT_TRANSLATE_NOOP("action_dialog", "Эмуляция открытия двери водителя"), 47, 2},
    {QT_TRANSLATE_NOOP("action_dialog", "Вспышка поворотникоов и клаксон"), 47, 3},
    {QT_TRANSLATE_NOOP("action_dialog", "Закрытие окон 3 секунды"), 47, 4},
    {QT_TRANSLATE_NOOP("action_dialog", "Закрытие окон 7 секунд"), 47, 5},
    {QT_TRANSLATE_NOOP("action_dialog", "Закрытие окон 11 секунд"), 47, 6},
    {QT_TRANSLATE_NOOP("action_dialog", "Закрытие окон 15 секунд"), 47, 7},
    {QT_TRANSLATE_NOOP("action_dialog", "Закрытие окон 19 секунд"), 48, 0},
    {QT_TRANSLATE_NOOP("action_dialog", "Закрытие окон 23 секунды"), 48, 1},
    {QT_TRANSLATE_NOOP("action_dialog", "Закрытие окон 29 секунд"), 48, 2},
    {QT_TRANSLATE_NOOP("action_dialog", "Открытие окон 3 секунды"), 48, 3},
    {QT_TRANSLATE_NOOP("action_dialog", "Открытие окон 7 секунд"), 48, 4},
    {QT_TRANSLATE_NOOP("action_dialog", "Открытие окон 11 секунд"), 48, 5},
    {QT_TRANSLATE_NOOP("action_dialog", "Открытие окон 15 секунд"), 48, 6},
    {QT_TRANSLATE_NOOP("action_dialog", "Открытие окон 19 секунд"), 48, 7},
    {QT_TRANSLATE_NOOP("action_dialog", "Открытие окон 23 секунды"), 49, 0},
    {QT_TRANSLATE_NOOP("action_dialog", "Открытие окон 29 секунд"), 49, 1},
};

} // namespace ActionTables
