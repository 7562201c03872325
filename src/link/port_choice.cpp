/*
 * Decides which serial device to use, numbers devices by their place in the list of available
 * ones, and saves the choice in the settings file. A number is only a position and can shift when
 * devices are plugged in or removed, so a stored device name takes precedence over it.
 * portChoiceFor prepares a choice, and storePortChoice validates it and writes it.
 */
#include "link/port_choice.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

#include "core/data_folder_lock.h"
#include "core/ini_file.h"
#include "core/startup_settings.h"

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
    // Sorted as text, so ttyUSB10 stands before ttyUSB2. The order matters because port numbers
    // are counted in this list.
    std::sort(usb.begin(), usb.end());
    std::sort(other.begin(), other.end());
    return usb + other;
}

std::optional<int> portNumberOf(const QString& device, const QStringList& availableDevices) {
    const qsizetype i = availableDevices.indexOf(device);
    // A device listed beyond the highest storable number is treated like one that is not listed.
    if (i < 0 || i + 1 > kPortNumberHighest) return std::nullopt;
    return static_cast<int>(i + 1);
}

PortChoice portChoiceFor(const QString& device, int paDelay, int storedPortNumber,
                         const QStringList& availableDevices) {
    PortChoice c;
    c.device = device.trimmed();
    c.paDelay = paDelay;
    c.portNumber = portNumberOf(c.device, availableDevices).value_or(storedPortNumber);
    return c;
}

Status storePortChoice(const QString& iniPath, const PortChoice& choice) {
    // Both refusals come before the lock is taken and leave the file untouched. The port number is
    // clamped further down instead of refused.
    if (choice.device.trimmed().isEmpty()) return Status::failure(QStringLiteral("No serial port is selected."));
    if (choice.paDelay < kPortDelayLowestMs || choice.paDelay > kPortDelayHighestMs)
        return Status::failure(QStringLiteral("The port assignment delay must lie within %1 ... %2 ms.")
                                   .arg(kPortDelayLowestMs)
                                   .arg(kPortDelayHighestMs));
    const QString section = QStringLiteral("Communication");
    // The settings file lies in the data folder, whose lock guards its changes.
    Result<DataFolderLock> lock = DataFolderLock::acquire(QFileInfo(iniPath).absolutePath());
    if (!lock) return Status::failure(lock.error());
    // Loaded only once the lock is held, so that a change saved by the previous holder is not
    // overwritten from an older copy.
    IniFile ini = IniFile::load(iniPath);
    ini.writeInt(section, QStringLiteral("Port#"),
                 std::clamp(choice.portNumber, kPortNumberLowest, kPortNumberHighest));
    ini.setValue(section, QStringLiteral("Port device"), choice.device.trimmed());
    ini.writeInt(section, QStringLiteral("Port assignment delay"), choice.paDelay);
    const Status saved = ini.save();
    // Released before the result is examined, so a failed save gives up the lock as well.
    lock->release();
    if (!saved)
        return Status::failure(QStringLiteral("The settings could not be saved to %1: %2").arg(iniPath, saved.error()));
    return Status::success();
}

}  // namespace corvane
