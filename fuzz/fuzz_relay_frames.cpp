// libFuzzer harness: the relay server's frames (device list, connect result) and the device list's
// entries. The input is read both as a whole frame as received and as the payload of a device list
// frame built around it.
//
// Checked: a list holds as many entries as declared but never more than the payload holds, each the
// payload's bytes unchanged; an entry's texts stay inside their fields, and an entry made of the
// texts decodes to the same texts cut to their fields; the connect request carries the entry as is.
#include "link/Frame.h"
#include "link/RelayFrames.h"
#include "link/TDeviceToConfigInfo.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

namespace
{

void checkEntry(const TDeviceToConfigInfo &e)
{
    const QString first = e.firstText();
    const QString second = e.secondText();
    if (first.size() > TDeviceToConfigInfo::kFirstTextSize || second.size() > TDeviceToConfigInfo::kSecondTextSize ||
        e.displayText() != first + QStringLiteral(": ") + second)
        __builtin_trap();
    if (TDeviceToConfigInfo::fromBytes(e.toByteArray()) != e)
        __builtin_trap();

    const QByteArray request = RelayFrames::connectRequest(e);
    if (!Frame::parseHeader(request) || Frame::type(request) != Frame::ConnectRequest ||
        request.mid(3, TDeviceToConfigInfo::kSize) != e.toByteArray())
        __builtin_trap();

    // Made of its own texts, an entry keeps them (cut to the room a field leaves for its NUL).
    const TDeviceToConfigInfo made = TDeviceToConfigInfo::fromTexts(first, second);
    if (made.firstText() != first.left(TDeviceToConfigInfo::kFirstTextSize - 1) ||
        made.secondText() != second.left(TDeviceToConfigInfo::kSecondTextSize - 1))
        __builtin_trap();
}

void readDeviceList(const QByteArray &frame)
{
    int declared = -1;
    const QList<TDeviceToConfigInfo> list = RelayFrames::parseDeviceList(frame, &declared);
    const int n = Frame::payloadLength(frame);
    const bool whole = n >= 2 && frame.size() >= n + Frame::kOverhead;
    const int present = whole ? (n - 2) / TDeviceToConfigInfo::kSize : 0;
    if (declared < 0 || (!whole && (declared != 0 || !list.isEmpty())) || list.size() != qMin(declared, present))
        __builtin_trap();
    for (int k = 0; k < list.size(); ++k) {
        if (list.at(k).toByteArray() != frame.mid(5 + k * TDeviceToConfigInfo::kSize, TDeviceToConfigInfo::kSize))
            __builtin_trap();
        checkEntry(list.at(k));
    }

    uint8_t result = 0xAA;
    const bool has = RelayFrames::parseConnectResult(frame, &result);
    const bool expected = n >= 1 && frame.size() >= n + Frame::kOverhead;
    if (has != expected || (has && result != uint8_t(frame.at(3))))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    readDeviceList(bytes);
    if (bytes.size() <= Frame::kMaxPayload)
        readDeviceList(Frame::build(Frame::DeviceList, bytes));
    checkEntry(TDeviceToConfigInfo::fromBytes(bytes));
    return 0;
}
