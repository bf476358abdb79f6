/*
 * Describes, as constant data, what the state views list: captions, state-table parameters, units
 * or on/off texts, and buttons. The builder calls fill constexpr arrays, and the accessors at the
 * end hand out each array with its length, for StateRowFiller to turn into model items. No array
 * depends on a device: a row names a TDeviceProfile count or flag by member pointer, and its value
 * is looked up in a profile only when a view is built. Order matters, since rows are appended in
 * array order and inGroup() rows belong to the heading above them. Captions are kept as source
 * texts and translated later.
 */
#include "state/StateRowTables.h"

#include <QtGlobal>

namespace {

using P = TDeviceProfile;
using E = PageEvents;
// The two modes differ in what the caption must look like. Captions given with kStem have no
// placeholder and end in a space, so that a number can follow.
constexpr ECaptionNumber kStem = ECaptionNumber::Stem;
// A caption given with kArgument must contain %1 where the number goes, as "Трафик сервер %1:"
// does. Change the caption and the mode together.
constexpr ECaptionNumber kArgument = ECaptionNumber::Argument;
// Second argument of in() for units that are not wrapped in QT_TRANSLATE_NOOP: "UTC", "g" and "%".
// Captions without the macro are flagged with asIs() instead.
constexpr bool kAsIs = false;

// Texts several rows share.
constexpr const char *kOn = QT_TRANSLATE_NOOP("MainWindow", "вкл.");
constexpr const char *kOff = QT_TRANSLATE_NOOP("MainWindow", "выкл.");
constexpr const char *kMoving = QT_TRANSLATE_NOOP("MainWindow", "движение");
constexpr const char *kResting = QT_TRANSLATE_NOOP("MainWindow", "стоянка");
constexpr const char *kNormal = QT_TRANSLATE_NOOP("MainWindow", "норма");
// QT_TRANSLATE_NOOP leaves the literal unchanged and only marks it for extraction. The source text
// is also the lookup key, so rewording one here loses its translation until the translation files
// are updated.
constexpr const char *kVolts = QT_TRANSLATE_NOOP("MainWindow", "В");
constexpr const char *kHertz = QT_TRANSLATE_NOOP("MainWindow", "Гц");
constexpr const char *kPulses = QT_TRANSLATE_NOOP("MainWindow", "имп.");
constexpr const char *kDegrees = QT_TRANSLATE_NOOP("MainWindow", "град.");
constexpr const char *kPieces = QT_TRANSLATE_NOOP("MainWindow", "шт.");
constexpr const char *kKilobytes = QT_TRANSLATE_NOOP("MainWindow", "кБ");
// The trailing space is part of the text and therefore of the translation key; translations have
// to keep it too, or caption and number run together.
constexpr const char *kServer = QT_TRANSLATE_NOOP("MainWindow", "Сервер ");
constexpr const char *kAnalogInput = QT_TRANSLATE_NOOP("MainWindow", "Аналоговый вход ");
constexpr const char *kDigitalInput = QT_TRANSLATE_NOOP("MainWindow", "Цифровой вход ");
constexpr const char *kDigitalOutput = QT_TRANSLATE_NOOP("MainWindow", "Цифровой выход ");
constexpr const char *kFrequencyInput = QT_TRANSLATE_NOOP("MainWindow", "Частотный вход ");
// Degrees of latitude and longitude: the sixth decimal is about 0.1 m.
constexpr uint8_t kCoordinateDecimals = 6;

// Both groups repeat the caption kServer over the same profile count, so only the heading tells
// the record counts (from 12) from the connection states (from 16). Keep each heading directly
// above its inGroup() row; swapping the headings alone would mislabel both lists.
constexpr TStateRow kSystem[] = {
    stateValueRow("IMEI:", 5).asIs().text(15),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Версия прошивки:"), 2).text(49),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Версия прошивки модема:"), 3).text(35),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Версия прошивки GPS приемника:"), 4).text(49),
    // The tracker's clock is UTC and is shown unshifted.
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Текущее время:"), 10, KindDateTime).in("UTC", kAsIs),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Время с последней перезагрузки:"), 9)
        .in(QT_TRANSLATE_NOOP("MainWindow", "сек.")),
    stateGroupRow(QT_TRANSLATE_NOOP("MainWindow", "Количество записей в черных ящиках:")),
    stateValueRow(kServer, 12).numbered(&P::servers, kStem).in(kPieces).inGroup(),
    stateGroupRow(QT_TRANSLATE_NOOP("MainWindow", "Состояние соединений:")),
    stateValueRow(kServer, 16)
        .numbered(&P::servers, kStem)
        .onOff(QT_TRANSLATE_NOOP("MainWindow", "на связи"), QT_TRANSLATE_NOOP("MainWindow", "нет соединения"))
        .inGroup(),
};

// Each reset button names its counter separately from the parameter shown: 113 goes with
// CounterOdometer and 115 with CounterTrip. When copying such a row, change both, or the button
// will act on a counter other than the one beside it. In onOff() the text for a true value comes
// first, so a geozone reads "внутри" when its value is true.
constexpr TStateRow kNavigation[] = {
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Широта:"), 101).upToDecimals(kCoordinateDecimals),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Долгота:"), 102).upToDecimals(kCoordinateDecimals),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Скорость:"), 103),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Курс:"), 104).in(kDegrees),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Высота:"), 105).in(QT_TRANSLATE_NOOP("MainWindow", "м.")),
    stateValueRow("HDOP:", 106).asIs(),
    stateValueRow("PDOP:", 107).asIs(),
    stateValueRow("VDOP:", 108).asIs(),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Видимых спутников GPS:"), 109).in(kPieces),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Видимых спутников ГЛОНАСС:"), 110).in(kPieces),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Используемых спутников:"), 112).in(kPieces),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Одометр GPS:"), 113)
        .in(QT_TRANSLATE_NOOP("MainWindow", "км."))
        .withButtons(EStateRowButtons::Reset, E::CounterOdometer),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Датчик движения GPS:"), 114).onOff(kMoving, kResting),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Счетчик поездок:"), 115)
        .in(kPieces)
        .withButtons(EStateRowButtons::Reset, E::CounterTrip),
    stateGroupRow(QT_TRANSLATE_NOOP("MainWindow", "Геозоны:")),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Геозона "), 116)
        .numbered(&P::geozones, kStem)
        .onOff(QT_TRANSLATE_NOOP("MainWindow", "внутри"), QT_TRANSLATE_NOOP("MainWindow", "снаружи"))
        .inGroup(),
};

// Families of numbered inputs and outputs: the state table has rows for fewer instances than some
// profiles count (2 digital outputs, 2 pulse and 2 frequency inputs, no analog outputs); the
// instances beyond get no row.
constexpr TStateRow kIo[] = {
    stateValueRow(kAnalogInput, 1000).numbered(&P::analog_inputs).in(kVolts),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Аналоговый выход "), 1020).numbered(&P::analog_outputs).in(kVolts),
    stateValueRow(kDigitalInput, 1040).numbered(&P::digital_inputs).onOff(kOn, kOff),
    stateValueRow(kDigitalOutput, 1060)
        .numbered(&P::digital_outputs)
        .onOff(kOn, kOff)
        .withButtons(EStateRowButtons::Outputs),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Импульсный вход "), 1080).numbered(&P::pulse_inputs).in(kPulses),
    stateValueRow(kFrequencyInput, 1100).numbered(&P::frequency_inputs).in(kHertz),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Частотный выход "), 1120).numbered(&P::frequency_outputs).in(kHertz),
    stateGroupRow(QT_TRANSLATE_NOOP("MainWindow", "Датчики уровня топлива:")).when(&P::fuel_sensors),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Датчик уровня топлива "), 1140)
        .numbered(&P::fuel_sensors)
        .in(QT_TRANSLATE_NOOP("MainWindow", "польз. код"))
        .inGroup(),
    stateGroupRow(QT_TRANSLATE_NOOP("MainWindow", "Датчики температуры 1-Wire:")).when(&P::onewire_temp_sensors),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Датчик температуры "), 1180)
        .numbered(&P::onewire_temp_sensors)
        .in(kDegrees)
        .inGroup(),
    stateGroupRow(QT_TRANSLATE_NOOP("MainWindow", "Датчики вскрытия корпуса:")).when(&P::tamper_sensors),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Датчик вскрытия "), 1200)
        .numbered(&P::tamper_sensors)
        .onOff(QT_TRANSLATE_NOOP("MainWindow", "вскрытие"), kNormal)
        .inGroup(),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Зажигание:"), 1241).onOff(kOn, kOff),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Текущий ключ 1-Wire:"), 1259).text(16).when(&P::onewire_key_reader),
    // The Х of the X axis is Cyrillic.
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Ось акселерометра Х:"), 1243).in("g", kAsIs).when(&P::has_accelerometer),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Ось акселерометра Y:"), 1244).in("g", kAsIs).when(&P::has_accelerometer),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Ось акселерометра Z:"), 1245).in("g", kAsIs).when(&P::has_accelerometer),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Датчик движения акселерометра:"), 1249)
        .onOff(kMoving, kResting)
        .when(&P::has_accelerometer),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Датчик температуры внутренний:"), 1250).in(kDegrees),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Тревожная кнопка:"), 1251)
        .onOff(QT_TRANSLATE_NOOP("MainWindow", "тревога"), kNormal)
        .when(&P::has_alarm_button),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Напряжение бортовой сети:"), 1252).in(kVolts),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Напряжение встроенного аккумулятора:"), 1253)
        .in(kVolts)
        .when(&P::has_battery_voltage),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Заряд встроенного аккумулятора:"), 1255)
        .in("%", kAsIs)
        .when(&P::has_battery_charge),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Датчик авторизации:"), 1256)
        .onOff(QT_TRANSLATE_NOOP("MainWindow", "пройдена"), QT_TRANSLATE_NOOP("MainWindow", "не пройдена"))
        .when(&P::has_authorization),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Текущий авторизованный ключ:"), 1257)
        .text(17)
        .when(&P::has_authorization),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Моточасы:"), 1258)
        .in(QT_TRANSLATE_NOOP("MainWindow", "ч"))
        .withButtons(EStateRowButtons::Reset, E::CounterMachineHours)
        .when(&P::has_machine_hours),
};

// Here the heading is numbered and its rows are not. It is repeated for every server of the
// profile, and the sent and received rows take their server from the enclosing group, which
// StateRowFiller passes down as groupNumber. With two servers there are two headings, each with
// its own pair of rows. Numbering the inner rows as well would make them count through the servers
// again under each heading.
constexpr TStateRow kNetwork[] = {
    stateValueRow("MCC:", 2001).asIs(),
    stateValueRow("MNC:", 2002).asIs(),
    stateValueRow("LAC:", 2003).asIs(),
    stateValueRow("CELLID:", 2004).asIs(),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Уровень сигнала:"), 2005),
    stateGroupRow(QT_TRANSLATE_NOOP("MainWindow", "Трафик сервер %1:")).numbered(&P::servers, kArgument),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Отправлено:"), 2007).in(kKilobytes).inGroup(),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Принято:"), 2011).in(kKilobytes).inGroup(),
    stateResetRow(E::CounterTraffic1),
};

// The four input families are all numbered by the single count ext_inputs, because one set of
// inputs is shown as voltage, level, pulses and frequency; outputs have their own count. The
// captions of four families are shared with the tracker's own inputs and outputs, so their
// parameters are what sets them apart: analog inputs start at 1260 here and at 1000 in kIo. The
// output buttons are ExtensionOutputs rather than Outputs for the same reason.
constexpr TStateRow kExtension[] = {
    stateValueRow("Плата расширения:", 1260, KindLinkState).asIs(),
    stateValueRow(kAnalogInput, 1260).numbered(&P::ext_inputs).in(kVolts),
    stateValueRow(kDigitalInput, 1320).numbered(&P::ext_inputs).onOff(kOn, kOff),
    stateValueRow(QT_TRANSLATE_NOOP("MainWindow", "Импульсные вход "), 1300).numbered(&P::ext_inputs).in(kPulses),
    stateValueRow(kFrequencyInput, 1280).numbered(&P::ext_inputs).in(kHertz),
    stateValueRow(kDigitalOutput, 1340)
        .numbered(&P::ext_outputs)
        .onOff(kOn, kOff)
        .withButtons(EStateRowButtons::ExtensionOutputs),
};

// Takes the array by reference so that N is deduced from its type; passed as a pointer it would
// lose its length. Rows can thus be added or removed above without a count to maintain.
template <size_t N>
TStateRowTable table(const TStateRow (&rows)[N])
{
    // For kExtension, with six rows, this gives the array and 6. The arrays have static storage
    // duration, so the rows remain valid for the whole run and callers have nothing to free.
    return TStateRowTable{rows, int(N)};
}

} // namespace

// Holds no command groups; those come from another table, so a complete system view needs both.
TStateRowTable systemStateRows()
{
    return table(kSystem);
}

TStateRowTable navigationStateRows()
{
    return table(kNavigation);
}

// Returns the full list for any device, including rows for hardware it lacks. Sensor headings
// carry a when() on the same field that numbers their children, so a count of 0 rules out heading
// and children together.
TStateRowTable ioStateRows()
{
    return table(kIo);
}

TStateRowTable networkStateRows()
{
    return table(kNetwork);
}

// Like the other accessors it takes no profile, so the caller decides whether a device gets this
// view at all.
TStateRowTable extensionStateRows()
{
    return table(kExtension);
}
