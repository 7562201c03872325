/*
 * Polls the system's serial ports on a timer and reports what differs from the last look. Each
 * poll compares the fresh port list and the chosen device's presence with the kept values, so only
 * transitions are signalled. Choosing a device takes its current presence as the new reference and
 * signals nothing.
 */
#include "link/device_watcher.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

namespace corvane {

DeviceWatcher::DeviceWatcher(Clock& clock, QObject* parent) : QObject(parent), m_timer(clock) {
    m_timer.setInterval(kDefaultIntervalMs);
    connect(&m_timer, &Timer::timeout, this, &DeviceWatcher::poll);
    m_ports = listPorts();
}

void DeviceWatcher::setDevice(const QString& name) {
    m_device = name;
    m_present = !name.isEmpty() && isPresent(name);
}

void DeviceWatcher::poll() {
    const QStringList ports = listPorts();
    if (ports != m_ports) {
        m_ports = ports;
        emit devicesChanged(m_ports);
    }
    if (m_device.isEmpty()) return;
    const bool present = isPresent(m_device);
    const bool reappeared = present && !m_present;
    const bool changed = present != m_present;
    // Stored before the signals go out, so a directly connected slot that reads devicePresent()
    // sees the new state.
    m_present = present;
    if (changed) emit presenceChanged(present);
    if (reappeared) emit deviceReappeared(m_device);
}

bool DeviceWatcher::isPresent(const QString& name) {
    if (name.isEmpty()) return false;
    const QString path = name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
    if (QFileInfo::exists(path)) return true;
    const auto ports = QSerialPortInfo::availablePorts();
    return std::any_of(ports.begin(), ports.end(), [&](const QSerialPortInfo& info) {
        return info.portName() == name || info.systemLocation() == name;
    });
}

QStringList DeviceWatcher::listPorts() {
    QStringList out;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) out << info.systemLocation();
    // Sorted so that a different enumeration order alone does not count as a change in poll().
    out.sort();
    return out;
}

}  // namespace corvane
