#pragma once

// Watches the serial devices present, in place of a device-change message (Linux has none): once a
// second it takes the list of serial ports and checks whether the chosen device exists (a device
// node, a pseudo-terminal or a symbolic link to one). When the chosen device reappears after it had
// gone, `deviceReappeared` fires; connect it to SweepCycle::WMDeviceChange, which reopens the port.

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/clock.h"

namespace corvane {

class DeviceWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultIntervalMs = 1000;

    explicit DeviceWatcher(Clock& clock, QObject* parent = nullptr);

    // The device to watch (as given to the transport). Its present state becomes the reference.
    void setDevice(const QString& name);
    QString device() const { return m_device; }

    void setInterval(int ms) { m_timer.setInterval(ms); }
    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }
    bool isActive() const { return m_timer.isActive(); }

    // One look at the devices; the timer calls it.
    void poll();

    bool devicePresent() const { return m_present; }
    // The serial ports the system lists, by device path.
    QStringList knownPorts() const { return m_ports; }

    // Whether a device of that name exists now: a path that exists (links followed), a bare name
    // under /dev, or a port the system lists.
    static bool isPresent(const QString& name);

signals:
    void devicesChanged(const QStringList& ports);
    // The chosen device came or went (seen by a poll).
    void presenceChanged(bool present);
    void deviceReappeared(const QString& name);

private:
    static QStringList listPorts();

    Timer m_timer;
    QString m_device;
    bool m_present = false;
    QStringList m_ports;
};

}  // namespace corvane
