/*
 * Puts two questions to the instrument in turn, firmware text and then battery voltage. One
 * single-shot timer drives the reading, and the stage decides what a timeout or an incoming block
 * means. Each question first passes a delay stage and, if the answer is still short, a window
 * stage that ends as soon as enough bytes are in. A failure at any point returns the stage to Idle
 * and closes the port.
 */
#include "link/device_info.h"

#include <algorithm>

#include "core/session.h"
#include "link/link_transport.h"
#include "link/protocol.h"

namespace corvane {

DeviceInfoReader::DeviceInfoReader(Session& session, LinkTransport& transport, Clock& clock, QObject* parent)
    : QObject(parent), m_session(session), m_transport(transport), m_transportAlive(&transport), m_timer(clock) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &Timer::timeout, this, &DeviceInfoReader::onTimer);
    connect(&m_transport, &LinkTransport::received, this, &DeviceInfoReader::onReceived);
    connect(&m_transport, &LinkTransport::failed, this, [this](const QString& error) {
        if (running()) fail(error);
    });
}

DeviceInfoReader::~DeviceInfoReader() {
    // The transport may be gone already. If not, the connections are cut before closing, so the
    // close cannot signal into an object being destroyed.
    if (!m_transportAlive) return;
    m_transport.disconnect(this);
    m_transport.close();
}

void DeviceInfoReader::start(const QString& portName) {
    stop();
    m_info = DeviceInfo();
    // The stage is still Idle here, so the handler of the transport's failed() keeps quiet and a
    // refused port is reported once, below.
    const Status opened = m_transport.open(portName);
    if (!opened.ok()) {
        emit failed(opened.error());
        return;
    }
    m_stage = Stage::PortDelay;
    m_timer.start(std::max(0, m_session.paDelay));
}

void DeviceInfoReader::stop() {
    m_timer.stop();
    m_stage = Stage::Idle;
    m_transport.close();
}

void DeviceInfoReader::ask(const QByteArray& query, Stage delayStage) {
    m_answer.clear();
    const Status sent = m_transport.sendLine(query);
    if (!sent.ok()) {
        fail(sent.error());
        return;
    }
    m_stage = delayStage;
    m_timer.start(kAnswerDelayMs);
}

void DeviceInfoReader::onReceived(const QByteArray& bytes) {
    if (m_stage != Stage::FirmwareDelay && m_stage != Stage::FirmwareWindow && m_stage != Stage::BatteryDelay &&
        m_stage != Stage::BatteryWindow)
        return;  // nothing asked: a stray byte
    m_answer.append(bytes);
    // During the delay stages bytes only collect, and onTimer() judges them; a full answer cuts
    // the wait short only in a window stage.
    if (m_stage == Stage::FirmwareWindow && m_answer.size() >= protocol::kFirmwareAnswerLength) {
        m_timer.stop();
        takeFirmware();
    } else if (m_stage == Stage::BatteryWindow && m_answer.size() >= protocol::kBatteryAnswerLength) {
        m_timer.stop();
        takeBattery();
    }
}

void DeviceInfoReader::onTimer() {
    switch (m_stage) {
        case Stage::PortDelay:
            ask(protocol::firmwareQuery(), Stage::FirmwareDelay);
            break;
        case Stage::FirmwareDelay:
            if (m_answer.size() >= protocol::kFirmwareAnswerLength) {
                takeFirmware();
            } else {
                m_stage = Stage::FirmwareWindow;
                m_timer.start(kAnswerWindowMs);
            }
            break;
        case Stage::FirmwareWindow:
            // The window ran out: the text is taken as far as it came, and the battery is asked
            // about even if nothing arrived.
            takeFirmware();
            break;
        case Stage::BatteryDelay:
            if (m_answer.size() >= protocol::kBatteryAnswerLength) {
                takeBattery();
            } else {
                m_stage = Stage::BatteryWindow;
                m_timer.start(kAnswerWindowMs);
            }
            break;
        case Stage::BatteryWindow:
            takeBattery();
            break;
        case Stage::Idle:
            break;
    }
}

void DeviceInfoReader::takeFirmware() {
    m_info.firmwareAnswered = !m_answer.isEmpty();
    m_info.firmware = protocol::decodeFirmwareText(m_answer);
    ask(protocol::batteryQuery(), Stage::BatteryDelay);
}

void DeviceInfoReader::takeBattery() {
    m_info.batteryAnswered = m_answer.size() >= protocol::kBatteryAnswerLength;
    // Bytes beyond the expected length are cut off. The bytes 0 and 5 make 1280, and 1280 · 6 /
    // 1024 is 7.5 V.
    m_info.batteryVolts = protocol::decodeBatteryVoltage(m_answer.left(protocol::kBatteryAnswerLength));
    m_stage = Stage::Idle;
    emit finished(m_info);
}

void DeviceInfoReader::fail(const QString& message) {
    m_timer.stop();
    // Idle comes before the close, so a failure signalled while closing is not reported a second
    // time.
    m_stage = Stage::Idle;
    m_transport.close();
    emit failed(message);
}

}  // namespace corvane
