#pragma once

// The instrument's serial port: QSerialPort at 115200 baud, 8 data bits, no parity, one stop bit,
// no flow control, received on the GUI thread.
//
// Control-line settings a port cannot carry out (a pseudo-terminal has no DTR) are not errors.
// A read, resource or permission error on an open port (the device was unplugged, the other end of
// a pseudo-terminal closed) closes the port at once and is reported once through `failed`:
// QSerialPort would otherwise keep signalling the same error in a tight loop.
//
// A device the user may not read and write is refused with one message that says how a Linux user
// gets access (the device's group, dialout for USB serial adapters), not the system's bare text.

#include <QSerialPort>

#include "link/link_transport.h"

namespace corvane {

// The message for a device that could not be opened: the permission text when the user may not
// read and write it, "... is in use by another program" when it is locked, else "<name>: <system text>".
QString openFailureText(const QString& name, QSerialPort::SerialPortError error, const QString& systemText);
// The permission text alone, naming the device's group.
QString permissionDeniedText(const QString& name, const QString& group);

class SerialTransport : public LinkTransport {
    Q_OBJECT
public:
    static constexpr int kBaudRate = 115200;

    explicit SerialTransport(QObject* parent = nullptr);
    ~SerialTransport() override;

    Status open(const QString& name) override;
    void close() override;
    bool isOpen() const override;
    QString portName() const override;
    Status sendLine(const QByteArray& line) override;

    // Error signals QSerialPort has raised (other than "no error") since construction; lets a test
    // check that a dead line stays quiet.
    int portErrorSignals() const { return m_portErrorSignals; }
    // Bytes of the lines sendLine has handed to the system in full since construction. QSerialPort's
    // bytesWritten signal comes from the event loop and never for a line the port is closed right
    // after, so a test that counts the bytes on the line counts these.
    qint64 bytesHandedOver() const { return m_bytesHandedOver; }

private:
    void onReadyRead();
    void onErrorOccurred(QSerialPort::SerialPortError error);
    QString errorText() const;

    QSerialPort* m_port;
    QString m_openedName;  // the name open() was given, kept for messages
    bool m_opening = false;
    int m_portErrorSignals = 0;
    qint64 m_bytesHandedOver = 0;
};

}  // namespace corvane
