#pragma once

// Pieces the scenario tests share: where a scenario record lies and its bytes, and a way to answer
// a modal dialog from inside its exec().

#include "model/DeviceProfileTable.h"
#include "model/SettingMap.h"
#include "model/SettingsImage.h"
#include "scenarios/ScenarioRecord.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QTimer>
#include <QtEndian>

#include <cstring>
#include <functional>

namespace ScenarioTestKit
{

inline TDeviceProfile profileOf(int code)
{
    return *find_device_profile(quint8(code));
}

// The image offset of byte `byte` of scenario `index`.
inline int recordOffset(int index, int byte = 0)
{
    return resolve_setting(ScenarioRecord::kSetting, quint16(index), profileOf(36)).offset + byte;
}

inline QByteArray u16(quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 2);
}

inline QByteArray floatBytes(float value)
{
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    return QByteArray(bytes, 4);
}

inline float floatAt(int offset)
{
    const QByteArray bytes = settings_image().read(offset, 4);
    float value;
    std::memcpy(&value, bytes.constData(), 4);
    return value;
}

// Runs `act` on the modal dialog as soon as exec() shows it (from the dialog's own event loop).
inline void whenModal(std::function<void(QDialog *)> act)
{
    QTimer::singleShot(0, qApp, [act] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            act(dialog);
    });
}

} // namespace ScenarioTestKit
