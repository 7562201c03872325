#include "link/serial_transport.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/native_path.h"

namespace corvane {

namespace {
constexpr int kWriteTimeoutMs = 1000;

// The device's path: a bare name such as ttyUSB0 lives under /dev.
QString devicePath(const QString& name) {
    return name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
}

// The group that owns the device; dialout (the group of serial adapters) when it cannot be told or
// is root's own.
QString deviceGroup(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return QStringLiteral("dialout");
    const struct group* g = ::getgrgid(st.st_gid);
    if (!g || st.st_gid == 0) return QStringLiteral("dialout");
    return QString::fromLocal8Bit(g->gr_name);
}

// Errors after which the open port is of no more use.
bool isFatal(QSerialPort::SerialPortError error) {
    return error == QSerialPort::ReadError || error == QSerialPort::ResourceError ||
           error == QSerialPort::PermissionError || error == QSerialPort::WriteError;
}
}  // namespace

SerialTransport::SerialTransport(QObject* parent) : LinkTransport(parent), m_port(new QSerialPort(this)) {
    connect(m_port, &QSerialPort::readyRead, this, &SerialTransport::onReadyRead);
    connect(m_port, &QSerialPort::errorOccurred, this, &SerialTransport::onErrorOccurred);
}

SerialTransport::~SerialTransport() {
    // Closing emits nothing we want to hear about while being destroyed.
    m_port->disconnect(this);
    m_port->close();
}

Status SerialTransport::open(const QString& name) {
    if (m_port->isOpen()) {
        if (name == m_openedName) return Status::success();
        m_port->close();
    }
    if (name.trimmed().isEmpty()) return Status::failure(QStringLiteral("No serial port is selected."));

    m_port->setPortName(name);
    m_port->setBaudRate(kBaudRate);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);

    m_opening = true;
    const bool opened = m_port->open(QIODevice::ReadWrite);
    if (opened) {
        // USB serial devices often wait for DTR before they talk; a pseudo-terminal has no control
        // lines and refuses, which is harmless.
        m_port->setDataTerminalReady(true);
        m_port->clear(QSerialPort::AllDirections);
    }
    m_opening = false;

    if (!opened) {
        const QString text = openFailureText(name, m_port->error(), m_port->errorString());
        m_port->clearError();
        return Status::failure(text);
    }
    m_openedName = name;
    m_port->clearError();
    return Status::success();
}

void SerialTransport::close() {
    if (m_port->isOpen()) m_port->close();
}

bool SerialTransport::isOpen() const { return m_port->isOpen(); }

QString SerialTransport::portName() const { return m_port->portName(); }

Status SerialTransport::sendLine(const QByteArray& line) {
    if (!m_port->isOpen()) {
        const QString name = m_openedName.isEmpty() ? m_port->portName() : m_openedName;
        return Status::failure(QStringLiteral("%1: the port is not open.").arg(name));
    }
    // Stale input (the rest of an earlier answer) goes. The output side is not cleared: every line has
    // been handed to the driver before sendLine returns, and discarding the driver's queue would throw
    // away earlier lines the device has not taken yet (a pseudo-terminal's reader, a slow USB link).
    // Nor does this wait for the driver to drain: a device that stopped reading would hang the GUI.
    m_port->clear(QSerialPort::Input);
    if (m_port->write(line) != line.size()) return Status::failure(errorText());
    m_port->flush();
    while (m_port->isOpen() && m_port->bytesToWrite() > 0) {
        if (!m_port->waitForBytesWritten(kWriteTimeoutMs)) return Status::failure(errorText());
    }
    if (!m_port->isOpen()) return Status::failure(errorText());
    m_bytesHandedOver += line.size();
    return Status::success();
}

void SerialTransport::onReadyRead() {
    const QByteArray bytes = m_port->readAll();
    if (!bytes.isEmpty()) emit received(bytes);
}

void SerialTransport::onErrorOccurred(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError) return;
    ++m_portErrorSignals;
    // Errors while opening are returned by open(); others on a closed port have no consequence.
    if (m_opening || !m_port->isOpen() || !isFatal(error)) return;
    // The system's text alone can mislead (a hang-up may read as "Resource temporarily unavailable").
    const QString name = m_openedName.isEmpty() ? m_port->portName() : m_openedName;
    const QString text =
        QStringLiteral("The connection to the instrument on %1 was lost: %2").arg(name, m_port->errorString());
    m_port->close();
    emit failed(text);
}

QString permissionDeniedText(const QString& name, const QString& group) {
    return QStringLiteral(
               "You may not use the serial device %1. On Linux, serial devices belong to the group \"%2\": add "
               "yourself to it with \"sudo usermod -a -G %2 $USER\", then log out and back in.")
        .arg(name, group);
}

QString openFailureText(const QString& name, QSerialPort::SerialPortError error, const QString& systemText) {
    if (error == QSerialPort::PermissionError) {
        const QByteArray path = nativePath(devicePath(name));
        errno = 0;
        if (::access(path.constData(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM))
            return permissionDeniedText(name, deviceGroup(path));
        return QStringLiteral("%1 is in use by another program: %2").arg(name, systemText);
    }
    return QStringLiteral("%1: %2").arg(name, systemText);
}

QString SerialTransport::errorText() const {
    const QString name = m_openedName.isEmpty() ? m_port->portName() : m_openedName;
    return QStringLiteral("%1: %2").arg(name, m_port->errorString());
}

}  // namespace corvane
