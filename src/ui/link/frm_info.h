#pragma once

// "Information" (frmInfo): the instrument's firmware text and battery voltage, read on the window's
// own port when it shows (see DeviceInfoReader); the port closes with the window. Opened with open().

#include <QDialog>

class QLabel;
class QPushButton;

namespace corvane {

class Clock;
class DeviceInfoReader;
class Messages;
class SerialTransport;
class Session;
struct DeviceInfo;

class TfrmInfo : public QDialog {
    Q_OBJECT
public:
    // The port's waits run on `clock`.
    TfrmInfo(Session& session, Messages& messages, Clock& clock, QWidget* parent = nullptr);
    ~TfrmInfo() override;

    void setPortName(const QString& name) { m_portName = name; }
    DeviceInfoReader& reader() { return *m_reader; }

    QLabel* lblFirmware() const { return m_firmware; }
    QLabel* nlBattery() const { return m_battery; }
    QLabel* lblStatus() const { return m_status; }
    QPushButton* btnClose() const { return m_btnClose; }

signals:
    // The reading has ended (shown or failed).
    void readingDone();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void showInfo(const DeviceInfo& info);

    Session& m_session;
    Messages& m_messages;
    SerialTransport* m_transport;
    DeviceInfoReader* m_reader;
    QString m_portName;
    QLabel* m_firmware = nullptr;
    QLabel* m_battery = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_btnClose = nullptr;
};

}  // namespace corvane
