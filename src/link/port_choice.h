#pragma once

// Which serial device the program talks to. "Communication"/"Port#" holds a port number, as on
// systems whose ports are numbered; on this system the device's name is stored beside it
// ("Port device"). --port (or the simulator's pseudo-terminal) overrides both.

#include <QString>
#include <QStringList>
#include <optional>

#include "core/result.h"

namespace corvane {

// override when given; else the stored device name; else the portNumber-th (1-based) of the
// available serial devices; else the first USB serial device name, /dev/ttyUSB0.
QString choosePortName(const QString& override, const QString& storedDevice, int portNumber,
                       const QStringList& availableDevices);

// The system's serial devices as full paths, USB adapters first.
QStringList availableSerialDevices();

// The 1-based number of a device in the list, as "Port#" counts it; nullopt when it is not listed
// (a pseudo-terminal, a device not plugged in).
std::optional<int> portNumberOf(const QString& device, const QStringList& availableDevices);

// What the port window stores.
struct PortChoice {
    QString device;      // "Port device"
    int portNumber = 1;  // "Port#"
    int paDelay = 300;   // "Port assignment delay", ms
};
// The choice for a device: its number when listed, else the number stored so far (the device name
// decides, see choosePortName).
PortChoice portChoiceFor(const QString& device, int paDelay, int storedPortNumber, const QStringList& availableDevices);

// Writes "Communication"/"Port#", "Port device" and "Port assignment delay". Refuses an empty device
// name and a delay outside 5 ... 2000 ms; a file that cannot be written is named in the message.
Status storePortChoice(const QString& iniPath, const PortChoice& choice);

}  // namespace corvane
