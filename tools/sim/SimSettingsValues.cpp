/*
 * Empties the tracker's settings store, fills it from the enumeration of its device type's
 * profile, and then sets a generated log. A type without a profile keeps an empty store but still
 * gets the log.
 */
#include "tools/sim/SimSettingsValues.h"

#include "link/Frame.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingMap.h"
#include "tools/sim/SimTracker.h"

#include <QTextCodec>

void SimSettingsValues::install(SimTracker *tracker)
{
    tracker->clearSettings();
    if (const TDeviceProfile *profile = find_device_profile(tracker->deviceType())) {
        for (int i = 0; i < setting_enum_limit; ++i) {
            const TSettingEntry e = enumerate_setting(i, *profile);
            if (e.kind == ESettingEnum::End)
                break;
            if (e.kind != ESettingEnum::Setting || !e.place.inSettingsImage())
                continue;
            QByteArray value(e.place.size, '\0');
            // For id 300 and subid 2 the first byte is (300 + 14) & 0xFF = 58, then 59, 60 and so
            // on.
            for (int k = 0; k < value.size(); ++k)
                value[k] = char((e.id + e.subid * 7 + k) & 0xFF);
            tracker->setSetting(e.id, e.subid, value);
        }
        // Set after the loop so that it replaces a generated value for this setting.
        tracker->setSetting(3251, 0, QByteArray("1234") + QByteArray(1, '\0'));
    }

    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    QByteArray log;
    // Whole lines are added until the log holds at least 3000 bytes, so it ends with a complete
    // line.
    for (int i = 0; log.size() < 3000; ++i) {
        const QString line = QStringLiteral("%1 Событие %2: напряжение питания %3 В, спутников %4\r\n")
                                 .arg(QStringLiteral("2026-12-15 08:%1:%2").arg(i / 60 % 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')))
                                 .arg(i + 1)
                                 .arg(12.0 + (i % 7) * 0.1, 0, 'f', 1)
                                 .arg(6 + i % 9);
        log.append(codec ? codec->fromUnicode(line) : line.toUtf8());
    }
    tracker->setLog(log);
}
