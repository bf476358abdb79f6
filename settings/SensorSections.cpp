/*
 * Describes the sensor settings as constant data: which sections a device profile gets and which
 * editors stand in each. A row of sections joins a condition on the profile, a caption, a pointer
 * to the profile member that counts the instances, the kind of section and an editor list. The
 * lists name fields by key, with "{n}" for the instance, so a key must exist in the setting field
 * table. No widget is made and no text translated here.
 */
#include "settings/SensorSections.h"

#include <QCoreApplication>
#include <iterator>

namespace SensorSections
{

namespace
{

constexpr EEditor C = EEditor::Combo;
constexpr EEditor W = EEditor::Check;

// QT_TRANSLATE_NOOP only marks the literal for the translation tools and leaves the source text in
// the array, so it has to be translated in the MainWindow context when shown.
const char kTypeTip[] = QT_TRANSLATE_NOOP("MainWindow", "Выберите тип входа");
const char kLevelTip[] =
    QT_TRANSLATE_NOOP("MainWindow", "При подаче на вход активного уровня состояние датчика станет равно 1");

// kind, the field's key in the setting field table, tool tip
const TEditor kMultifunction[] = {
    {C, "multifunction_input{n}.mode", kTypeTip},
    {C, "multifunction_input{n}.active_level", kLevelTip},
};
// Serves only profiles without multifunction inputs: with 2 of those and 3 pulse inputs, the
// condition of the pulse section is false. The same holds for kFrequency and kDigitalInput.
const TEditor kPulse[] = {
    {W, "pulse_input{n}.digital_input",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка снята, импульсный датчик выключен")},
};
const TEditor kFrequency[] = {
    {W, "frequency_input{n}.digital_input",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка снята, частотный вход выключен")},
};
const TEditor kFrequencyOutput[] = {
    {W, "frequency_output{n}.digital_output",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка снята, частотный выход выключен")},
};
// The address entry stays in the list whatever sensor type is selected, since the list is constant
// and cannot follow the combo box.
const TEditor kFuel[] = {
    {C, "fuel_sensor{n}.type", QT_TRANSLATE_NOOP("MainWindow", "выберите тип подключенного датчика")},
    {W, "fuel_sensor{n}.rs485_address",
     QT_TRANSLATE_NOOP("MainWindow", "Настройка используется только для варианта датчика \"RS-485\"")},
};
// Keys without "{n}" belong to sections with a null counter. This section is offered if
// ignition_needs_can is 0 or has_can is exactly 1, so 1 and 0 hide it.
const TEditor kIgnition[] = {
    {W, "ignition.digital_input", QT_TRANSLATE_NOOP("MainWindow", "Если галочка снята, датчик выключен")},
    {W, "ignition.use_can",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, для определения подключенного зажигания "
                                     "будут\n использованы даные CAN-шины")},
};
const TEditor kAccelerometer[] = {
    {W, "accelerometer_motion.stop_time", nullptr},
};
// The condition of this section is constantly true, so it is the one section every profile gets.
const TEditor kGpsMotion[] = {
    {W, "gps_motion.stop_time", nullptr},
};
const TEditor kAlarm[] = {
    {W, "alarm_button.digital_input", nullptr},
};
const TEditor kAuthorization[] = {
    {W, "authorization.reset_after_stop", nullptr},
    {W, "authorization.reset_on_ignition_off", nullptr},
};
const TEditor kMachineHours[] = {
    {W, "machine_hours.by_supply_voltage",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка снята, датчик работает по зажиганию")},
};
const TEditor kCamera[] = {
    {C, "camera.interface",
     QT_TRANSLATE_NOOP("MainWindow", "Если выбрано Выключена - камера не используется")},
    {C, "camera.type", nullptr},
    {W, "camera.photo_interval",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка снята, снимки по времени делаться не будут")},
    {C, "camera.resolution", nullptr},
};
const TEditor kDigitalInput[] = {
    {W, "digital_input{n}.invert",
     QT_TRANSLATE_NOOP("MainWindow", "Если галочка установлена, показания входа инвертируются")},
};
const TEditor kExtensionUnit[] = {
    {C, "extension_unit.interface",
     QT_TRANSLATE_NOOP("MainWindow", "Если выбрано Выключена - внешняя плата расширения не используется")},
};
// Needs both an extension unit and ext_inputs above 0, and is the one list used with
// ESection::Nested instead of ESection::Editors.
const TEditor kExtensionInput[] = {
    {C, "extension_input{n}.mode", kTypeTip},
    {C, "extension_input{n}.active_level", kLevelTip},
};
const TEditor kScales[] = {
    {C, "tenzo_scales.interface",
     QT_TRANSLATE_NOOP("MainWindow", "Если выбрано Выключена - весы не используются")},
    {W, "tenzo_scales.address", nullptr},
};

// Expands to two initialisers, the array and its length, so EDITORS(kCamera) becomes kCamera, 4.
// std::size needs a real array; a plain pointer would not compile.
#define EDITORS(editors) editors, int(std::size(editors))
using P = const TDeviceProfile &;

} // namespace

// The conditions are lambdas without captures, so the choice of sections depends only on the
// profile passed in. Where a counter is given, the condition also requires it to be above 0, so a
// numbered section has at least one instance. The temperature row has a null counter, a null list
// and length 0, although its condition tests onewire_temp_sensors: code that walks the table must
// look at the kind before using the list.
const TSection sections[] = {
    {[](P p) { return p.multifunction_inputs > 0; },
     QT_TRANSLATE_NOOP("MainWindow", "Мультифункциональный вход %1"), &TDeviceProfile::multifunction_inputs,
     ESection::Editors, EDITORS(kMultifunction)},
    {[](P p) { return p.multifunction_inputs == 0 && p.pulse_inputs > 0; },
     QT_TRANSLATE_NOOP("MainWindow", "Импульстный вход %1"), &TDeviceProfile::pulse_inputs, ESection::Editors,
     EDITORS(kPulse)},
    {[](P p) { return p.multifunction_inputs == 0 && p.frequency_inputs > 0; },
     QT_TRANSLATE_NOOP("MainWindow", "Частотный вход %1"), &TDeviceProfile::frequency_inputs,
     ESection::Editors, EDITORS(kFrequency)},
    {[](P p) { return p.frequency_outputs > 0; }, QT_TRANSLATE_NOOP("MainWindow", "Частотный выход %1"),
     &TDeviceProfile::frequency_outputs, ESection::Editors, EDITORS(kFrequencyOutput)},
    {[](P p) { return p.fuel_sensors > 0; }, QT_TRANSLATE_NOOP("MainWindow", "Датчик уровня топлива %1"),
     &TDeviceProfile::fuel_sensors, ESection::Editors, EDITORS(kFuel)},
    {[](P p) { return p.onewire_temp_sensors > 0; },
     QT_TRANSLATE_NOOP("MainWindow", "Внешние датчики температуры"), nullptr, ESection::TemperatureSlots,
     nullptr, 0},
    {[](P p) { return p.ignition_needs_can == 0 || p.has_can == 1; },
     QT_TRANSLATE_NOOP("MainWindow", "Датчик зажигания"), nullptr, ESection::Editors, EDITORS(kIgnition)},
    {[](P p) { return p.has_accelerometer != 0; },
     QT_TRANSLATE_NOOP("MainWindow", "Датчик движения акселерометра"), nullptr, ESection::Editors,
     EDITORS(kAccelerometer)},
    {[](P) { return true; }, QT_TRANSLATE_NOOP("MainWindow", "Датчик движения GPS"), nullptr,
     ESection::Editors, EDITORS(kGpsMotion)},
    {[](P p) { return p.has_alarm_button != 0; }, QT_TRANSLATE_NOOP("MainWindow", "Тревожная кнопка"),
     nullptr, ESection::Editors, EDITORS(kAlarm)},
    {[](P p) { return p.has_authorization != 0; }, QT_TRANSLATE_NOOP("MainWindow", "Датчик авторизации"),
     nullptr, ESection::Editors, EDITORS(kAuthorization)},
    {[](P p) { return p.has_machine_hours != 0; }, QT_TRANSLATE_NOOP("MainWindow", "Датчик моточасов"),
     nullptr, ESection::Editors, EDITORS(kMachineHours)},
    {[](P p) { return p.has_camera != 0; }, QT_TRANSLATE_NOOP("MainWindow", "Фотокамера"), nullptr,
     ESection::Editors, EDITORS(kCamera)},
    {[](P p) { return p.digital_inputs > 0 && p.multifunction_inputs == 0; },
     QT_TRANSLATE_NOOP("MainWindow", "Цифровой вход %1"), &TDeviceProfile::digital_inputs, ESection::Editors,
     EDITORS(kDigitalInput)},
    {[](P p) { return p.has_extension_unit != 0; },
     QT_TRANSLATE_NOOP("MainWindow", "Внешняя плата расширения"), nullptr, ESection::Editors,
     EDITORS(kExtensionUnit)},
    {[](P p) { return p.has_extension_unit != 0 && p.ext_inputs > 0; },
     QT_TRANSLATE_NOOP("MainWindow", "Внешний мультифункциональный вход %1"), &TDeviceProfile::ext_inputs,
     ESection::Nested, EDITORS(kExtensionInput)},
    {[](P p) { return p.has_tenzo_scales != 0; },
     QT_TRANSLATE_NOOP("MainWindow", "Автомобильные весы Тензо-М"), nullptr, ESection::Editors,
     EDITORS(kScales)},
};
// Taken from the array, so a new row is counted without a second edit.
const int sectionCount = int(std::size(sections));

} // namespace SensorSections
