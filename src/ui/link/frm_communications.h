#pragma once

// "Communications" (frmCommunications): the serial device the instrument is on and the port
// assignment delay. The list holds the serial devices present, USB adapters first (their place in the
// list is the number "Port#" stores); any other device path, a pseudo-terminal for one, can be typed.
// "&Save" stores "Port#", "Port device" and "Port assignment delay", sets paDelay and closes the
// window with OK (portChosen tells the main window to re-open its connection on the device);
// "&Close" closes it without OK. A device that is not present is stored only when the user says so.

#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;

namespace corvane {

class Messages;
class NumIOWidget;
class Session;

class TfrmCommunications : public QDialog {
    Q_OBJECT
public:
    TfrmCommunications(Session& session, Messages& messages, QString iniPath, QWidget* parent = nullptr);

    // The device the main window uses now (selected when the window shows).
    void setCurrentDevice(const QString& device) { m_currentDevice = device; }
    // Where the device list comes from (availableSerialDevices by default; tests give their own).
    void setDeviceLister(std::function<QStringList()> lister) { m_lister = std::move(lister); }

    void btnSaveClick();
    // The list and the delay as a show sets them.
    void refresh();

    QComboBox* lbPorts() const { return m_ports; }
    NumIOWidget* niopaDelay() const { return m_delay; }
    QPushButton* btnSave() const { return m_btnSave; }
    QPushButton* btnClose() const { return m_btnClose; }

signals:
    void portChosen(const QString& device);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& m_session;
    Messages& m_messages;
    QString m_iniPath;
    QString m_currentDevice;
    std::function<QStringList()> m_lister;
    QStringList m_listed;

    QComboBox* m_ports = nullptr;
    NumIOWidget* m_delay = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnClose = nullptr;
};

}  // namespace corvane
