#pragma once

// The byte pipe to the instrument, as the sweep cycle and the instrument windows use it. The serial
// port (serial_transport.h) is the real one; a test may put any other pipe behind this interface.
//
// Every call runs on the GUI thread and returns at once; received bytes arrive through the
// `received` signal on the same thread. A call that fails says why, in the user's words.

#include <QByteArray>
#include <QObject>
#include <QString>

#include "core/result.h"

namespace corvane {

class LinkTransport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~LinkTransport() override = default;

    // Opens the named device (a path such as /dev/ttyUSB0 or a pseudo-terminal, or a bare name such
    // as ttyUSB0). Opening the device that is already open succeeds without reopening it; another
    // open device is closed first.
    virtual Status open(const QString& name) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The port's short name as the user knows it (ttyUSB0, pts/5, or a full path elsewhere).
    virtual QString portName() const = 0;
    // Discards whatever waits in the input buffer (a stale answer), then writes the line and waits
    // (at most a second) until the system has taken it.
    virtual Status sendLine(const QByteArray& line) = 0;

signals:
    // Bytes from the instrument, in arrival order.
    void received(const QByteArray& bytes);
    // The device failed while open (unplugged, other end closed). The transport has already closed
    // itself when this fires; it fires once per failure.
    void failed(const QString& error);
};

}  // namespace corvane
