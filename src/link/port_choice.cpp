#include "link/port_choice.h"

#include <QSerialPortInfo>
#include <algorithm>

namespace corvane {

QString choosePortName(const QString& override, const QString& storedDevice, int portNumber,
                       const QStringList& availableDevices) {
    if (!override.isEmpty()) return override;
    if (!storedDevice.isEmpty()) return storedDevice;
    if (portNumber >= 1 && portNumber <= availableDevices.size()) return availableDevices[portNumber - 1];
    return QStringLiteral("/dev/ttyUSB0");
}

QStringList availableSerialDevices() {
    QStringList usb, other;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString path = info.systemLocation();
        (path.contains(QLatin1String("ttyUSB")) || path.contains(QLatin1String("ttyACM")) ? usb : other) << path;
    }
    std::sort(usb.begin(), usb.end());
    std::sort(other.begin(), other.end());
    return usb + other;
}

}  // namespace corvane
