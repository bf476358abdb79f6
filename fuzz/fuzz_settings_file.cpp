// libFuzzer harness: the settings-file reader, on a file in a temporary folder. Byte 0 chooses the
// device profile (bits 0-3), how the file is read (bits 4-5: without a MAC key; with a key, a
// mismatch accepted; declined; asked of nobody) and whether the rest is given a correct MAC first
// (bit 6); the rest is the file.
//
// Checked: a file longer than a payload or without the header is refused, as is one whose MAC does
// not match unless that is accepted; a refused file leaves the settings image as it was; a read
// file changes the image exactly as its records applied to it do.
#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingsFile.h"
#include "model/SettingsImage.h"
#include "model/SettingsPayload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

constexpr TMacKey kKey{{0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u}};

// The file lives in memory where the system offers it: rewritten on disk for every input, it
// would be flushed each time.
const QString &filePath()
{
    static const QFileInfo shared(QStringLiteral("/dev/shm"));
    static QTemporaryDir folder((shared.isDir() && shared.isWritable() ? shared.filePath() : QDir::tempPath()) +
                                QStringLiteral("/fuzz_settings_file-XXXXXX"));
    static const QString path = folder.isValid() ? folder.filePath(QStringLiteral("fuzz.zsf")) : QString();
    if (path.isEmpty())
        std::abort();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t how = data[0];
    const quint8 code = device_profile_table[(how & 0x0F) % device_profile_count].code;
    const int mode = (how >> 4) & 3;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    if (how & 0x40)
        bytes = PayloadMac::prepend(bytes, kKey);

    {
        QFile file(filePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    if (!apply_device_profile(code))
        __builtin_trap();
    SettingsImage::Bytes start;
    start.fill(0x5A);
    settings_image().replace(start);

    bool asked = false;
    const auto confirm = [&asked, mode] {
        asked = true;
        return mode == 1;
    };
    TSettingsFileResult result;
    if (mode == 0)
        result = SettingsFile::readUnverified(filePath());
    else
        result = SettingsFile::read(filePath(), kKey, mode == 3 ? std::function<bool()>() : confirm);
    const SettingsImage::Bytes after = settings_image().snapshot();

    const bool payload = bytes.size() <= SettingsPayload::MaxSize && SettingsPayload::hasHeader(bytes);
    const bool macGood = PayloadMac::verify(bytes, kKey);
    const bool accepted = payload && (mode == 0 || macGood || mode == 1);
    if (result.ok() != accepted || asked != (payload && mode != 0 && mode != 3 && !macGood) ||
        result.macMismatch != (accepted && mode != 0 && !macGood))
        __builtin_trap();
    if (!payload && result.status != ESettingsFileStatus::NotSettingsFile)
        __builtin_trap();
    if (payload && !accepted && result.status != ESettingsFileStatus::MacMismatch)
        __builtin_trap();
    if (!accepted) {
        if (after != start)
            __builtin_trap();
        return 0;
    }

    SettingsImage::Bytes expected = start;
    const TRecordsResult records =
        SettingRecords::applyTo(expected, bytes.mid(SettingsPayload::RecordsOffset), current_device_profile(),
                                ERecordSource::SettingsFile);
    if (after != expected || records.applied != result.records.applied || records.skipped != result.records.skipped ||
        records.truncated != result.records.truncated)
        __builtin_trap();
    return 0;
}
