#pragma once

// The window against a simulated tracker on a pseudo-terminal of its own: connecting, the status
// texts shown, and what the tests read from the frames the tracker received.

#include "TestWindow.h"

#include "app/MainWindow.h"
#include "app/connection_window.h"
#include "link/Frame.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"

#include <QStatusBar>
#include <QStringList>

#include <memory>

struct SerialTracker {
    Simulator sim;
    SimTracker *tracker;
    QString path;
    SerialTracker(int type, const QString &model, const QString &pin,
                  const QString &imei = QStringLiteral("860000000000017"))
        : tracker(sim.addTracker(imei, uint8_t(type), model, pin))
        , path(sim.startSerial(tracker))
    {
    }
};

// Frame type of a whole frame: 16-bit length, then the type byte.
inline int frameType(const QByteArray &frame)
{
    return frame.size() > 2 ? quint8(frame.at(2)) : -1;
}

// The requests a tracker was sent (frame type 1) other than state reads: the command byte and, for
// a write (2), the id (bytes 9 and 10, after the data length).
inline QStringList requestsSent(SimTracker *tracker)
{
    QStringList requests;
    for (const QByteArray &f : tracker->received()) {
        if (frameType(f) != 1 || f.size() < 12)
            continue;
        const int command = quint8(f.at(7));
        if (command == 3)
            continue; // state reads go on all the time
        requests.append(command == 2 ? QStringLiteral("write %1").arg(Frame::u16(f, 9))
                                     : QStringLiteral("command %1").arg(command));
    }
    return requests;
}

// Records every status text the window shows.
inline std::shared_ptr<QStringList> recordStatus(MainWindow *w)
{
    auto texts = std::make_shared<QStringList>();
    QObject::connect(child<QStatusBar>(w, "statusBar"), &QStatusBar::messageChanged, w, [texts](const QString &t) {
        if (!t.isEmpty())
            texts->append(t);
    });
    return texts;
}

inline void connectSerial(MainWindow *w, const QString &path)
{
    w->connectionWindow()->setSerialPortName(path);
    emit w->connectionWindow()->start_connection(TDeviceToConnect::serial(path));
}
