// libFuzzer harness: the strict reader of the update server's HTTP responses, fed in pieces. The
// first byte chooses the piece size; a response read twice in different pieces reads the same.
#include "canupdate/HttpResponseReader.h"

#include <cstddef>
#include <cstdint>

namespace
{

constexpr qint64 kHeaderCap = 4096;
constexpr qint64 kBodyCap = 65536;

HttpResponseReader read(const QByteArray &bytes, int piece)
{
    HttpResponseReader reader(kHeaderCap, kBodyCap);
    for (int at = 0; at < bytes.size(); at += piece)
        reader.feed(bytes.mid(at, piece));
    reader.closed();
    return reader;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int piece = 1 + data[0] % 64;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const HttpResponseReader pieces = read(bytes, piece);
    const HttpResponseReader whole = read(bytes, bytes.size() + 1);
    if (pieces.state() != whole.state() || pieces.body() != whole.body() || pieces.status() != whole.status())
        __builtin_trap();
    if (pieces.body().size() > kBodyCap)
        __builtin_trap();
    return 0;
}
