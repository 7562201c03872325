#pragma once

// Which serial device the program talks to. "Communication"/"Port#" holds a port number, as on
// systems whose ports are numbered; on this system the device's name is stored beside it
// ("Port device"). --port (or the simulator's pseudo-terminal) overrides both.

#include <QString>
#include <QStringList>

namespace corvane {

// override when given; else the stored device name; else the portNumber-th (1-based) of the
// available serial devices; else the first USB serial device name, /dev/ttyUSB0.
QString choosePortName(const QString& override, const QString& storedDevice, int portNumber,
                       const QStringList& availableDevices);

// The system's serial devices as full paths, USB adapters first.
QStringList availableSerialDevices();

}  // namespace corvane
