#pragma once

// Reading the instrument's firmware text and battery voltage, as the information window does, on
// timers so the interface keeps painting:
//
//   open the window's own port, wait paDelay
//   " 9\r" (input cleared first), wait 200 ms, then up to 50 ms more for the 28 bytes of the text
//   " 8\r", wait 200 ms, then up to 50 ms more for the 2 bytes of the voltage
//   finished: the text as far as it came (ending at the first zero byte), the voltage
//             (b0 + 256 b1) · 6 / 1024 V, or 0 V when the two bytes did not come
//
// The port stays open until stop() (the window closes). A port that cannot be opened or fails ends
// the reading with `failed` and the port's text. The waits run on the clock given (Clock::system() in
// the program).

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include "core/clock.h"

namespace corvane {

class LinkTransport;
class Session;

struct DeviceInfo {
    QString firmware;
    double batteryVolts = 0;
    bool firmwareAnswered = false;  // any byte of the text arrived
    bool batteryAnswered = false;   // both bytes of the voltage arrived
};

class DeviceInfoReader : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnswerDelayMs = 200;
    static constexpr int kAnswerWindowMs = 50;

    DeviceInfoReader(Session& session, LinkTransport& transport, Clock& clock, QObject* parent = nullptr);
    ~DeviceInfoReader() override;

    // Starts a reading on the device (a reading under way is abandoned first).
    void start(const QString& portName);
    // Abandons a reading and closes the port.
    void stop();
    bool running() const { return m_stage != Stage::Idle; }

signals:
    void finished(const DeviceInfo& info);
    void failed(const QString& message);

private:
    enum class Stage { Idle, PortDelay, FirmwareDelay, FirmwareWindow, BatteryDelay, BatteryWindow };

    void onTimer();
    void onReceived(const QByteArray& bytes);
    void ask(const QByteArray& query, Stage delayStage);
    void takeFirmware();
    void takeBattery();
    void fail(const QString& message);

    Session& m_session;
    LinkTransport& m_transport;
    QPointer<LinkTransport> m_transportAlive;  // the owner may destroy the transport first
    Timer m_timer;
    Stage m_stage = Stage::Idle;
    QByteArray m_answer;
    DeviceInfo m_info;
};

}  // namespace corvane
