#include "link/sweep_cycle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "core/messages.h"
#include "core/session.h"
#include "link/protocol.h"

namespace corvane {

SweepCycle::SweepCycle(Session& session, Messages& messages, LinkTransport& transport, QObject* parent)
    : QObject(parent), m_session(session), m_messages(messages), m_transport(transport) {
    m_comTimer.setInterval(kComTimerIntervalMs);
    m_delayTimer.setSingleShot(true);
    m_silenceTimer.setSingleShot(true);
    connect(&m_comTimer, &QTimer::timeout, this, &SweepCycle::ComTimerTimer);
    connect(&m_delayTimer, &QTimer::timeout, this, &SweepCycle::sendCommand);
    connect(&m_silenceTimer, &QTimer::timeout, this, &SweepCycle::onSilence);
    connect(&m_transport, &LinkTransport::received, this, &SweepCycle::nrCommAfterReceive);
    connect(&m_transport, &LinkTransport::failed, this, &SweepCycle::onTransportFailed);
}

void SweepCycle::setPortName(const QString& name) {
    if (name == m_portName) return;
    m_portName = name;
    if (m_transport.isOpen()) m_transport.close();
}

bool SweepCycle::busy() const { return m_session.Measuring || m_session.GettingData || m_session.DisplayData; }

SweepCycle::StartOutcome SweepCycle::startSweep(int mode) {
    if (busy() || m_phase != Phase::Idle) return StartOutcome::Busy;
    m_session.AntallMottatteTegn = 0;
    m_session.Measuring = true;
    DoSerialWork(mode, m_session.StepsToScan, m_session.SweepStart, m_session.SweepStop);
    return m_phase == Phase::Idle ? StartOutcome::Failed : StartOutcome::Started;
}

void SweepCycle::DoSerialWork(int Mode, int StepsToScan, Extended FreqStart, Extended FreqStop) {
    stopTimers();
    m_session.DisplayData = true;
    // This sweep's count starts from zero whoever called: no byte of an earlier answer is kept.
    m_session.Measuring = true;
    m_session.AntallMottatteTegn = 0;

    // A sweep that cannot be sent is refused before the last sweep's data and markers are cleared.
    const protocol::CommandLines command =
        protocol::sweepCommand(Mode, StepsToScan, FreqStart, FreqStop, m_session.DDSClockMain);
    if (!command.ok()) {
        failSweep(command.error);
        return;
    }
    if (command.lines.isEmpty()) {
        failSweep(QStringLiteral("Mode %1 is not a sweep mode; nothing was sent.").arg(Mode));
        return;
    }
    const LinkResult opened = m_transport.open(m_portName);
    if (!opened.ok()) {
        failSweep(opened.error);
        return;
    }

    m_session.resetMarkers();
    if (m_hooks.clearMarkers) m_hooks.clearMarkers();

    m_mode = Mode;
    m_steps = StepsToScan;
    m_freqStart = FreqStart;
    m_freqStop = FreqStop;
    m_stepWord = command.stepWord;
    m_commandClock = m_session.DDSClockMain;
    m_lines = command.lines;
    m_expectedBytes = static_cast<std::uint32_t>(
        std::min(protocol::expectedAnswerLength(Mode, StepsToScan), static_cast<int>(kRawBytes)));
    m_phase = Phase::PortDelay;
    m_waitingToSend.start();
    m_delayTimer.start(std::max(0, m_session.paDelay));
}

void SweepCycle::sendCommand() {
    if (m_phase != Phase::PortDelay) return;
    if (m_sinceStrayBytes.isValid() && m_sinceStrayBytes.elapsed() < kQuietLineMs) {
        if (m_waitingToSend.elapsed() - std::max(0, m_session.paDelay) >= m_silenceTimeoutMs) {
            failSweep(kKeepsSendingMessage);
            return;
        }
        m_delayTimer.start(kQuietLineMs);
        return;
    }
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // The answer may start while the last line is still being written out.
        if (i == m_lines.size() - 1) m_phase = Phase::Receiving;
        const LinkResult sent = m_transport.sendLine(m_lines[i]);
        if (m_phase == Phase::Idle) return;  // the port failed and the sweep has been ended
        if (!sent.ok()) {
            failSweep(sent.error);
            return;
        }
    }
    if (m_phase != Phase::Receiving) return;  // the whole answer came while the last line was sent
    m_silenceTimer.start(m_silenceTimeoutMs);
    m_comTimer.start();
}

void SweepCycle::nrCommAfterReceive(const QByteArray& bytes) {
    if (m_phase != Phase::Receiving) {
        m_discardedBytes += bytes.size();
        m_sinceStrayBytes.start();
        return;
    }
    const std::uint32_t have = std::min(m_session.AntallMottatteTegn, m_expectedBytes);
    const std::uint32_t room = m_expectedBytes > have ? m_expectedBytes - have : 0;
    const std::uint32_t take = std::min<std::uint32_t>(room, static_cast<std::uint32_t>(bytes.size()));
    std::memcpy(m_session.tmpRaw.data() + have, bytes.constData(), take);
    m_session.AntallMottatteTegn = have + take;
    m_discardedBytes += bytes.size() - take;
    m_session.FirstSweepDone = true;

    if (m_session.AntallMottatteTegn >= m_expectedBytes) {
        m_session.Measuring = false;
        m_phase = Phase::Complete;
        m_silenceTimer.stop();
        setProgress(receivedPercent());
        if (!m_comTimer.isActive()) m_comTimer.start();
    } else {
        m_silenceTimer.start(m_silenceTimeoutMs);
    }
}

void SweepCycle::ComTimerTimer() {
    if (m_phase == Phase::Receiving) {
        setProgress(receivedPercent());
        return;
    }
    if (m_phase != Phase::Complete) return;
    finishSweep();
}

void SweepCycle::finishSweep() {
    stopTimers();
    m_session.GettingData = true;
    // The last sweep's data goes only now that the whole answer is in: a sweep that fails on the way
    // leaves it as it was.
    if (!m_session.KeepS11S21) m_session.MeasData.clear();
    m_session.MeasData.Header.Steps = m_steps;
    m_session.MeasData.Header.Mode = m_mode;
    protocol::buildRawData(m_session.tmpRaw, m_session.AntallMottatteTegn, m_session.RawData);
    setProgress(receivedPercent());
    const QString decodeError =
        protocol::decodeSweep(m_session.RawData, m_mode, m_steps, m_freqStart, m_freqStop, m_session.MeasData);
    if (!decodeError.isEmpty()) {
        failSweep(decodeError);
        return;
    }
    // Each point where the step word sent puts it (with the clock the word was formed with).
    if (protocol::bytesPerPoint(m_mode) == 8)
        for (int i = 0; i <= m_steps; ++i)
            m_session.MeasData.Freq[i] = protocol::sweptPointFrequency(m_freqStart, m_stepWord, i, m_commandClock);
    try {
        m_session.DisplayData = true;
        if (m_hooks.transmissionSelected && m_hooks.transmissionSelected() && m_hooks.CalcDisplayTra)
            m_hooks.CalcDisplayTra();
        if (m_hooks.reflectionSelected && m_hooks.reflectionSelected() && m_hooks.CalcDisplayRef)
            m_hooks.CalcDisplayRef();
        m_session.DisplayData = false;
        setProgress(0);
        if (m_session.MeasCableLength && m_hooks.CalcLength) m_hooks.CalcLength();
        if (m_session.MeasVelocity && m_hooks.CalcVelocity) m_hooks.CalcVelocity();
    } catch (const std::exception& e) {
        // A correction that cannot be computed (division by zero) ends this sweep only.
        failSweep(QString::fromUtf8(e.what()));
        return;
    }
    m_session.GettingData = false;
    m_phase = Phase::Idle;
    emit sweepCompleted();
}

void SweepCycle::failSweep(const QString& message, bool deferMessage) {
    stopTimers();
    m_phase = Phase::Idle;
    m_session.Measuring = false;
    m_session.GettingData = false;
    m_session.DisplayData = false;
    setProgress(0);
    if (m_hooks.stopContinuousSweeping) m_hooks.stopContinuousSweeping();
    emit sweepFailed(message);
    if (message.isEmpty()) return;
    if (deferMessage) {
        // Called from inside the serial port's own notification: a modal box must not run there.
        QMetaObject::invokeMethod(
            this, [this, message] { m_messages.show(message, MessageKind::Error); }, Qt::QueuedConnection);
    } else {
        m_messages.show(message, MessageKind::Error);
    }
}

void SweepCycle::onSilence() {
    if (m_phase == Phase::Receiving) failSweep(kNoAnswerMessage);
}

void SweepCycle::onTransportFailed(const QString& error) { failSweep(error, true); }

void SweepCycle::releasePort() {
    if (m_phase != Phase::Idle || busy()) failSweep(QString());
    m_portHeldElsewhere = true;
    m_transport.close();
}

LinkResult SweepCycle::reclaimPort() {
    m_portHeldElsewhere = false;
    return m_transport.open(m_portName);
}

void SweepCycle::WMDeviceChange() {
    if (m_portName.isEmpty() || m_portHeldElsewhere || m_transport.isOpen() || m_phase != Phase::Idle) return;
    const LinkResult opened = m_transport.open(m_portName);
    if (opened.ok())
        m_messages.show(m_transport.portName() + kPortReopenedSuffix);
    else
        m_messages.show(opened.error, MessageKind::Error);
}

void SweepCycle::setProgress(int percent) {
    if (percent == m_progress) return;
    m_progress = percent;
    emit progressChanged(percent);
}

int SweepCycle::receivedPercent() const {
    if (m_expectedBytes == 0) return 0;
    return static_cast<int>(std::lround(m_session.AntallMottatteTegn * 100.0 / m_expectedBytes));
}

void SweepCycle::stopTimers() {
    m_comTimer.stop();
    m_delayTimer.stop();
    m_silenceTimer.stop();
}

}  // namespace corvane
