// libFuzzer harness: the Windows-1251 texts of the settings image and the state buffer. The input is
// read as a field's bytes and as UTF-16 text to encode.
//
// Checked: a field decodes up to its first zero byte, one character per byte, and encodes back to
// the same bytes (every byte value, the code page's unassigned one too); any text encodes to at
// most one byte per UTF-16 unit, none of them zero unless the text held one, and what it encodes
// to decodes and encodes again to the same bytes.
#include "model/Cp1251.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray field(reinterpret_cast<const char *>(data), int(size));
    const QString decoded = Cp1251::decodeField(field);
    const int end = field.indexOf('\0');
    const QByteArray text = end < 0 ? field : field.left(end);
    if (decoded.size() != text.size())
        __builtin_trap();
    if (Cp1251::encode(decoded) != text)
        __builtin_trap();

    const QString unicode = QString(reinterpret_cast<const QChar *>(data), int(size / 2));
    const QByteArray encoded = Cp1251::encode(unicode);
    if (encoded.size() > unicode.size() || (encoded.contains('\0') && !unicode.contains(QChar(0))))
        __builtin_trap();
    const int nul = encoded.indexOf('\0');
    if (Cp1251::encode(Cp1251::decodeField(encoded)) != (nul < 0 ? encoded : encoded.left(nul)))
        __builtin_trap();
    return 0;
}
