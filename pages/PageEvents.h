#pragma once

#include <QObject>

// What the pages of one assembly hear from the window and what they ask of the tracker. The window
// owns one PageEvents, emits the two notifications and forwards every request to the worker; a
// page knows only this object, never the window or the worker.
class PageEvents : public QObject
{
    Q_OBJECT

public:
    // Counters of the tracker that a state view can reset.
    enum ECounter {
        CounterOdometer,
        CounterTrip,
        CounterMachineHours,
        CounterTraffic1,
        CounterTraffic2,
        CounterTraffic3,
        CounterTraffic4,
    };
    Q_ENUM(ECounter)

    using QObject::QObject;

signals:
    // Notifications from the window.
    // New state values are in the state buffer: views repaint their items.
    void stateRefreshed();
    // The settings image was replaced or changed as a whole: editors re-read their fields. Only the
    // pages of the current assembly hear it (DevicePages drops the listeners of one it discards).
    void settingsReloaded();
    // A tracker was connected (true) or the connection ended (false); the connected flag of the
    // page context already says so.
    void connectionChanged(bool connected);

    // Requests to the tracker, served by the worker in its own order.
    // A device command by its code (reboot, photo, vehicle commands, self-diagnostics, ...).
    void commandRequested(int code);
    void counterResetRequested(PageEvents::ECounter counter);
    // Digital output `number` (from 1) on or off; the extension unit's outputs likewise.
    void outputRequested(int number, bool on);
    void extensionOutputRequested(int number, bool on);
    // The learning modes of the 1-Wire keys and temperature sensors (the window asks the user).
    void keyLearningRequested();
    void sensorLearningRequested();
    // The user asked for the CAN processor's firmware update (the window runs it).
    void canUpdateRequested();
    // The state read in progress is to stop, so that a request just made is served at once.
    void interruptRequested();
};
