// Frame building and parsing throughput, for a 16-byte and a 485-byte payload.
// Prints frames per second and how that compares with what the serial link can carry
// (921600 baud, 8N1: 92,160 bytes/s).

#include "link/Frame.h"
#include "link/FrameAccumulator.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <cstdio>

namespace {

constexpr double kLinkBytesPerSecond = 92160.0;

template <typename Fn> double framesPerSecond(int iterations, Fn fn)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < iterations; ++i)
        fn(i);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    return iterations / seconds;
}

void report(const char *what, int payload, double fps)
{
    const double linkFps = kLinkBytesPerSecond / double(payload + Frame::kOverhead);
    std::printf("%-28s payload %4d B: %12.0f frames/s (%8.1f MB/s), %7.0fx the serial link's %6.0f frames/s\n", what,
                payload, fps, fps * (payload + Frame::kOverhead) / 1e6, fps / linkFps, linkFps);
}

} // namespace

int main()
{
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.link.debug=false"));
    const int iterations = 200000;
    volatile uint32_t sink = 0;

    for (int payloadSize : {16, 485}) {
        const QByteArray payload(payloadSize, '\x5A');

        report("build", payloadSize, framesPerSecond(iterations, [&](int i) {
                   QByteArray f = Frame::build(uint8_t(1 + (i & 1)), payload);
                   sink = sink + uint32_t(f.size());
               }));

        const QByteArray frame = Frame::build(2, payload);
        report("parseHeader", payloadSize, framesPerSecond(iterations, [&](int) {
                   sink = sink + uint32_t(Frame::parseHeader(frame));
               }));

        // A stream of 64 frames arriving in 100-byte reads, taken out one by one.
        QByteArray stream;
        for (int i = 0; i < 64; ++i)
            stream.append(frame);
        const double streams = framesPerSecond(iterations / 64, [&](int) {
            FrameAccumulator acc;
            QByteArray out;
            for (int pos = 0; pos < stream.size(); pos += 100) {
                acc.append(stream.mid(pos, 100));
                while (acc.take(&out) == FrameAccumulator::Taken)
                    sink = sink + uint32_t(out.size());
            }
        });
        report("accumulate (100-byte reads)", payloadSize, streams * 64);
    }
    return sink == 0xFFFFFFFFu ? 1 : 0;
}
