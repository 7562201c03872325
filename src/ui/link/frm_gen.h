#pragma once

// "Simple generator" (TfrmGen): two frequencies, "&ON"/"&OFF", "&Update" and "&Close". Each command
// opens the window's own port, waits paDelay, sends and closes the port again:
//   "&ON" (while off): the seven generator lines with both frequencies, phase 0, power code 2 and the
//   amplitude words 512; the button then reads "&OFF". "&OFF": " 99\r". "&Update" while on: the
//   seven lines again. "&Close" (and closing the window any other way): " 99\r", then the window
//   closes. The fields take 0.01 ... 1500 MHz; a frequency the DDS cannot produce with its clock is
//   refused with a message when it is sent.

#include <QDialog>

class QPushButton;

namespace corvane {

class Clock;
class Messages;
class NumIOWidget;
class SerialTransport;
class Session;
class WindowPort;

class TfrmGen : public QDialog {
    Q_OBJECT
public:
    // The port's waits run on `clock`.
    TfrmGen(Session& session, Messages& messages, Clock& clock, QWidget* parent = nullptr);
    ~TfrmGen() override;

    void setPortName(const QString& name);
    WindowPort& port() { return *m_port; }
    bool on_off() const { return m_on; }

    void btnSetFreqClick();
    void btnUpdateClick();
    void btnCloseClick();

    NumIOWidget* numIOFreqDUT() const { return m_freqDUT; }
    NumIOWidget* numIOFreqDET() const { return m_freqDET; }
    QPushButton* btnSetFreq() const { return m_btnSetFreq; }
    QPushButton* btnUpdate() const { return m_btnUpdate; }
    QPushButton* btnClose() const { return m_btnClose; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void sendFrequencies();
    void finishClose();

    Session& m_session;
    Messages& m_messages;
    SerialTransport* m_transport;
    WindowPort* m_port;
    bool m_on = false;
    bool m_closing = false;

    NumIOWidget* m_freqDUT = nullptr;
    NumIOWidget* m_freqDET = nullptr;
    QPushButton* m_btnSetFreq = nullptr;
    QPushButton* m_btnUpdate = nullptr;
    QPushButton* m_btnClose = nullptr;
};

}  // namespace corvane
