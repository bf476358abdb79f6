#include "settings/SensorSections.h"

#include <QCoreApplication>
#include <iterator>

namespace SensorSections
{

namespace
{

#define ENTRIES(items, translated) {items, int(std::size(items)), translated}

const char *const kInputModes[] = {QT_TRANSLATE_NOOP("MainWindow", "Цифровой"), QT_TRANSLATE_NOOP("MainWindow", "Частотный"), QT_TRANSLATE_NOOP("MainWindow", "Импульсный"), QT_TRANSLATE_NOOP("MainWindow", "Аналоговый")};
const char *const kLevels[] = {QT_TRANSLATE_NOOP("MainWindow", "Низкий"), QT_TRANSLATE_NOOP("MainWindow", "Высокий")};
const char *const kFuelTypes[] = {QT_TRANSLATE_NOOP("MainWindow", "Выключен"), "RS-485"};
const char *const kInterfaces[] = {QT_TRANSLATE_NOOP("MainWindow", "Выключена"), "RS-232", "RS-485"};
const char *const kScalesInterfaces[] = {QT_TRANSLATE_NOOP("MainWindow", "Выключены"), "RS-232", "RS-485"};
const char *const kCameraTypes[] = {"OV528", "QQZM", "QQZM 2", "VC0706"};
const char *const kResolutions[] = {"320x240", "640x480", "1024x768", "1280x1024"};

constexpr TEntries kInputModeEntries = ENTRIES(kInputModes, 4);
constexpr TEntries kLevelEntries = ENTRIES(kLevels, 2);
constexpr TEntries kFuelTypeEntries = ENTRIES(kFuelTypes, 1);
constexpr TEntries kInterfaceEntries = ENTRIES(kInterfaces, 1);
constexpr TEntries kScalesInterfaceEntries = ENTRIES(kScalesInterfaces, 1);
constexpr TEntries kCameraTypeEntries = ENTRIES(kCameraTypes, 0);
constexpr TEntries kResolutionEntries = ENTRIES(kResolutions, 0);

constexpr auto kDigital = &TDeviceProfile::digital_inputs;
constexpr EEditor C = EEditor::Combo;
constexpr EEditor W = EEditor::Check;

const char kUseInput[] = QT_TRANSLATE_NOOP("MainWindow", "Использовать для этого датчика цифровой вход №:");
const char kTypeCaption[] = QT_TRANSLATE_NOOP("MainWindow", "Тип входа:");
const char kTypeTip[] = QT_TRANSLATE_NOOP("MainWindow", "Выберите тип входа");
const char kLevelCaption[] = QT_TRANSLATE_NOOP("MainWindow", "Активный уровень:");
const char kLevelTip[] = QT_TRANSLATE_NOOP("MainWindow", "При подаче на вход активного уровня состояние датчика станет равно 1");
const char kInterfaceCaption[] = QT_TRANSLATE_NOOP("MainWindow", "Интерфейс подключения");
const char kStopTime[] = QT_TRANSLATE_NOOP("MainWindow", "Время, через которое фиксируется остановка, с:");

// kind, id, id + n, subid n, byte, type, check, spin, min, max, max from the profile, entries,
// caption, tool tip
const TEditor kMultifunction[] = {
    {C, 3371, false, true, 0, 1, false, false, 0, 0, nullptr, &kInputModeEntries, kTypeCaption, kTypeTip},
    {C, 3371, false, true, 1, 1, false, false, 0, 0, nullptr, &kLevelEntries, kLevelCaption, kLevelTip},
};
const TEditor kPulse[] = {
    {W, 3351, false, true, 0, 1, true, true, 1, 0, kDigital, nullptr, kUseInput,
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка снята, импульсный датчик выключен")},
};
const TEditor kFrequency[] = {
    {W, 3352, false, true, 0, 1, true, true, 1, 0, kDigital, nullptr, kUseInput,
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка снята, частотный вход выключен")},
};
const TEditor kFrequencyOutput[] = {
    {W, 3353, false, true, 0, 1, true, true, 1, 0, &TDeviceProfile::digital_outputs, nullptr,
     QT_TRANSLATE_NOOP("MainWindow", "Использовать для этого датчика цифровой выход №:"), QT_TRANSLATE_NOOP("MainWindow", "Если галочка снята, частотный выход выключен")},
};
const TEditor kFuel[] = {
    {C, 3354, false, true, 0, 1, false, false, 0, 0, nullptr, &kFuelTypeEntries, QT_TRANSLATE_NOOP("MainWindow", "Тип датчика:"),
     QT_TRANSLATE_NOOP("MainWindow", "выберите тип подключенного датчика")},
    {W, 3354, false, true, 1, 1, false, true, 0, 100, nullptr, nullptr, QT_TRANSLATE_NOOP("MainWindow", "Адрес на шине RS-485:"),
     QT_TRANSLATE_NOOP("MainWindow", "Настройка используется только для варианта датчика \"RS-485\"")},
};
const TEditor kIgnition[] = {
    {W, 3357, false, false, 0, 1, true, true, 1, 4, nullptr, nullptr, kUseInput, QT_TRANSLATE_NOOP("MainWindow", "Если галочка снята, датчик выключен")},
    {W, 3362, false, false, 0, 1, true, false, 0, 1, nullptr, nullptr,
     QT_TRANSLATE_NOOP("MainWindow", "Использовать для этого датчика показания CAN-шины автомобиля:"),
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, для определения подключенного зажигания будут\n использованы даные CAN-шины")},
};
const TEditor kAccelerometer[] = {
    {W, 3359, false, false, 0, 2, false, true, 10, 65535, nullptr, nullptr, kStopTime, nullptr},
};
const TEditor kGpsMotion[] = {
    {W, 3360, false, false, 0, 2, false, true, 10, 65535, nullptr, nullptr, kStopTime, nullptr},
};
const TEditor kAlarm[] = {
    {W, 3361, false, false, 0, 1, true, true, 1, 0, kDigital, nullptr, kUseInput, nullptr},
};
// A stored 0 is "off": a ticked box holds 1 to 255.
const TEditor kAuthorization[] = {
    {W, 3363, false, false, 0, 1, true, true, 1, 255, nullptr, nullptr,
     QT_TRANSLATE_NOOP("MainWindow", "Сбрасывать авторизацию после остановки через, мин.:"), nullptr},
    {W, 3363, false, false, 1, 1, true, false, 0, 1, nullptr, nullptr,
     QT_TRANSLATE_NOOP("MainWindow", "Сбрасывать авторизацию при выключении зажигания"), nullptr},
};
const TEditor kMachineHours[] = {
    {W, 3364, false, false, 0, 1, true, false, 0, 1, nullptr, nullptr, QT_TRANSLATE_NOOP("MainWindow", "Работать по напряжению бортовой сети"),
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка снята, датчик работает по зажиганию")},
};
const TEditor kCamera[] = {
    {C, 3365, false, false, 2, 1, false, false, 0, 0, nullptr, &kInterfaceEntries, kInterfaceCaption,
     QT_TRANSLATE_NOOP("MainWindow", "Если выбрано Выключена - камера не используется")},
    {C, 3366, false, false, 0, 1, false, false, 0, 0, nullptr, &kCameraTypeEntries, QT_TRANSLATE_NOOP("MainWindow", "Тип камеры"), nullptr},
    // A stored 0 is "off": a ticked box holds 1 to 255.
    {W, 3365, false, false, 0, 2, true, true, 1, 255, nullptr, nullptr,
     QT_TRANSLATE_NOOP("MainWindow", "Делать снимки через промежуток времени, мин:"), QT_TRANSLATE_NOOP("MainWindow", "Если галочка снята, снимки по времени делаться не будут")},
    {C, 3365, false, false, 3, 1, false, false, 0, 0, nullptr, &kResolutionEntries, QT_TRANSLATE_NOOP("MainWindow", "Разрешение камеры"), nullptr},
};
const TEditor kDigitalInput[] = {
    {W, 3367, false, true, 0, 1, true, false, 0, 1, nullptr, nullptr, QT_TRANSLATE_NOOP("MainWindow", "Инвертировать"),
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, показания входа инвертируются")},
};
const TEditor kExtensionUnit[] = {
    {C, 5031, false, false, 0, 1, false, false, 0, 0, nullptr, &kInterfaceEntries, kInterfaceCaption,
     QT_TRANSLATE_NOOP("MainWindow", "Если выбрано Выключена - внешняя плата расширения не используется")},
};
const TEditor kExtensionInput[] = {
    {C, 5001, true, false, 0, 1, false, false, 0, 0, nullptr, &kInputModeEntries, kTypeCaption, kTypeTip},
    {C, 5016, true, false, 0, 1, false, false, 0, 0, nullptr, &kLevelEntries, kLevelCaption, kLevelTip},
};
const TEditor kScales[] = {
    {C, 5036, false, false, 0, 1, false, false, 0, 0, nullptr, &kScalesInterfaceEntries, kInterfaceCaption,
     QT_TRANSLATE_NOOP("MainWindow", "Если выбрано Выключена - весы не используются")},
    {W, 5037, false, false, 0, 1, false, true, 1, 159, nullptr, nullptr, QT_TRANSLATE_NOOP("MainWindow", "Адрес весов на интерфейсе"), nullptr},
};

#define EDITORS(editors) editors, int(std::size(editors))
using P = const TDeviceProfile &;

} // namespace

const TSection sections[] = {
    {[](P p) { return p.multifunction_inputs > 0; }, QT_TRANSLATE_NOOP("MainWindow", "Мультифункциональный вход %1"),
     &TDeviceProfile::multifunction_inputs, ESection::Editors, EDITORS(kMultifunction)},
    {[](P p) { return p.multifunction_inputs == 0 && p.pulse_inputs > 0; }, QT_TRANSLATE_NOOP("MainWindow", "Импульстный вход %1"),
     &TDeviceProfile::pulse_inputs, ESection::Editors, EDITORS(kPulse)},
    {[](P p) { return p.multifunction_inputs == 0 && p.frequency_inputs > 0; }, QT_TRANSLATE_NOOP("MainWindow", "Частотный вход %1"),
     &TDeviceProfile::frequency_inputs, ESection::Editors, EDITORS(kFrequency)},
    {[](P p) { return p.frequency_outputs > 0; }, QT_TRANSLATE_NOOP("MainWindow", "Частотный выход %1"), &TDeviceProfile::frequency_outputs,
     ESection::Editors, EDITORS(kFrequencyOutput)},
    {[](P p) { return p.fuel_sensors > 0; }, QT_TRANSLATE_NOOP("MainWindow", "Датчик уровня топлива %1"), &TDeviceProfile::fuel_sensors,
     ESection::Editors, EDITORS(kFuel)},
    {[](P p) { return p.onewire_temp_sensors > 0; }, QT_TRANSLATE_NOOP("MainWindow", "Внешние датчики температуры"), nullptr,
     ESection::TemperatureSlots, nullptr, 0},
    {[](P p) { return p.ignition_needs_can == 0 || p.has_can == 1; }, QT_TRANSLATE_NOOP("MainWindow", "Датчик зажигания"), nullptr,
     ESection::Editors, EDITORS(kIgnition)},
    {[](P p) { return p.has_accelerometer != 0; }, QT_TRANSLATE_NOOP("MainWindow", "Датчик движения акселерометра"), nullptr, ESection::Editors,
     EDITORS(kAccelerometer)},
    {[](P) { return true; }, QT_TRANSLATE_NOOP("MainWindow", "Датчик движения GPS"), nullptr, ESection::Editors, EDITORS(kGpsMotion)},
    {[](P p) { return p.has_alarm_button != 0; }, QT_TRANSLATE_NOOP("MainWindow", "Тревожная кнопка"), nullptr, ESection::Editors,
     EDITORS(kAlarm)},
    {[](P p) { return p.has_authorization != 0; }, QT_TRANSLATE_NOOP("MainWindow", "Датчик авторизации"), nullptr, ESection::Editors,
     EDITORS(kAuthorization)},
    {[](P p) { return p.has_machine_hours != 0; }, QT_TRANSLATE_NOOP("MainWindow", "Датчик моточасов"), nullptr, ESection::Editors,
     EDITORS(kMachineHours)},
    {[](P p) { return p.has_camera != 0; }, QT_TRANSLATE_NOOP("MainWindow", "Фотокамера"), nullptr, ESection::Editors, EDITORS(kCamera)},
    {[](P p) { return p.digital_inputs > 0 && p.multifunction_inputs == 0; }, QT_TRANSLATE_NOOP("MainWindow", "Цифровой вход %1"),
     &TDeviceProfile::digital_inputs, ESection::Editors, EDITORS(kDigitalInput)},
    {[](P p) { return p.has_extension_unit != 0; }, QT_TRANSLATE_NOOP("MainWindow", "Внешняя плата расширения"), nullptr, ESection::Editors,
     EDITORS(kExtensionUnit)},
    {[](P p) { return p.has_extension_unit != 0 && p.ext_inputs > 0; }, QT_TRANSLATE_NOOP("MainWindow", "Внешний мультифункциональный вход %1"),
     &TDeviceProfile::ext_inputs, ESection::Nested, EDITORS(kExtensionInput)},
    {[](P p) { return p.has_tenzo_scales != 0; }, QT_TRANSLATE_NOOP("MainWindow", "Автомобильные весы Тензо-М"), nullptr, ESection::Editors,
     EDITORS(kScales)},
};
const int sectionCount = int(std::size(sections));

} // namespace SensorSections
