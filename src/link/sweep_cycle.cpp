#include "link/sweep_cycle.h"

#include <QMetaMethod>
#include <algorithm>

#include "core/messages.h"
#include "core/session.h"
#include "link/device_watcher.h"
#include "link/protocol.h"

namespace corvane {

SweepCycle::SweepCycle(Session& session, Messages& messages, LinkTransport& transport, Clock& clock, QObject* parent)
    : QObject(parent),
      m_session(session),
      m_messages(messages),
      m_clock(clock),
      m_receiver(session, transport, clock),
      m_comTimer(clock),
      m_delayTimer(clock),
      m_reopenRetry(clock),
      m_finishTimer(clock) {
    m_reopenRetry.setSingleShot(true);
    connect(&m_reopenRetry, &Timer::timeout, this, &SweepCycle::WMDeviceChange);
    m_comTimer.setInterval(kComTimerIntervalMs);
    m_delayTimer.setSingleShot(true);
    m_finishTimer.setSingleShot(true);
    connect(&m_comTimer, &Timer::timeout, this, &SweepCycle::ComTimerTimer);
    connect(&m_finishTimer, &Timer::timeout, this, &SweepCycle::ComTimerTimer);
    connect(&m_delayTimer, &Timer::timeout, this, &SweepCycle::sendCommand);
    connect(&m_receiver, &AnswerReceiver::linesSent, this, &SweepCycle::onLinesSent);
    connect(&m_receiver, &AnswerReceiver::bytesTaken, this, &SweepCycle::onBytesTaken);
    connect(&m_receiver, &AnswerReceiver::answerComplete, this, &SweepCycle::onAnswerComplete);
    connect(&m_receiver, &AnswerReceiver::failed, this, &SweepCycle::onReceiveFailed);
}

void SweepCycle::setPortName(const QString& name) {
    if (name == m_portName) return;
    m_portName = name;
    if (m_receiver.transport().isOpen()) m_receiver.close();
}

bool SweepCycle::busy() const { return m_session.Measuring || m_session.GettingData || m_session.DisplayData; }

bool SweepCycle::hasSweepConsumer() const {
    return isSignalConnected(QMetaMethod::fromSignal(&SweepCycle::sweepDecoded));
}

SweepCycle::StartOutcome SweepCycle::startSweep(int mode) {
    if (busy() || m_phase != Phase::Idle) return StartOutcome::Busy;
    m_session.AntallMottatteTegn = 0;
    m_session.Measuring = true;
    DoSerialWork(mode, m_session.StepsToScan, m_session.SweepStart, m_session.SweepStop);
    return m_phase == Phase::Idle ? StartOutcome::Failed : StartOutcome::Started;
}

void SweepCycle::DoSerialWork(int Mode, int StepsToScan, Extended FreqStart, Extended FreqStop) {
    // The last sweep's port failure is told before anything of this one happens.
    showPendingMessage();
    stopTimers();
    m_receiver.abandon();
    m_session.DisplayData = true;
    // This sweep's count starts from zero whoever called: no byte of an earlier answer is kept.
    m_session.Measuring = true;
    m_session.AntallMottatteTegn = 0;

    // A sweep that cannot be sent is refused before the last sweep's data and markers are cleared.
    const protocol::CommandLines command =
        protocol::sweepCommand(Mode, StepsToScan, FreqStart, FreqStop, m_session.DDSClockMain);
    if (!command) {
        failSweep(command.error());
        return;
    }
    if (command->isEmpty()) {
        failSweep(QStringLiteral("Mode %1 is not a sweep mode; nothing was sent.").arg(Mode));
        return;
    }
    // The port gets paDelay to settle after it is opened, and the line after a sweep that failed (the
    // rest of a stalled answer may still come). A sweep that follows a completed one on the open port
    // needs no wait, so sweeps follow one another at the line's speed.
    const bool settled = m_lastSweepCompleted && m_receiver.transport().isOpen();
    m_lastSweepCompleted = false;
    if (const Status opened = m_receiver.open(m_portName); !opened) {
        // Its message is the failed sweep's; a reopen of the same loss says nothing more.
        m_reopenFailureShown = true;
        setConnection(true, m_unanswered);
        failSweep(opened.error());
        return;
    }
    portOpened();

    m_session.resetMarkers();
    m_mode = Mode;
    m_steps = StepsToScan;
    m_freqStart = FreqStart;
    m_freqStop = FreqStop;
    // Without the extender each point is filed where the step word sent puts it, with the clock the
    // word was formed with (the command above was formed from the same values, so the word exists).
    m_commandClock = m_session.DDSClockMain;
    m_stepWord = protocol::bytesPerPoint(Mode) == 8 ? protocol::stepTuningWord(FreqStart, FreqStop, StepsToScan + 1,
                                                                               protocol::ddsClockFactor(m_commandClock))
                                                          .value_or(0)
                                                    : 0;
    m_lines = *command;
    m_phase = Phase::PortDelay;
    emit sweepStarted();
    if (m_phase != Phase::PortDelay) return;
    m_delayTimer.start(settled ? 0 : std::max(0, m_session.paDelay));
}

void SweepCycle::sendCommand() {
    if (m_phase != Phase::PortDelay) return;
    const auto expected = static_cast<std::uint32_t>(std::max(0, protocol::expectedAnswerLength(m_mode, m_steps)));
    m_receiver.request(m_lines, expected);
}

void SweepCycle::onLinesSent() {
    if (m_phase != Phase::PortDelay) return;
    m_phase = Phase::Receiving;
    m_comTimer.start();
}

void SweepCycle::onBytesTaken(std::uint32_t) { m_session.FirstSweepDone = true; }

void SweepCycle::onAnswerComplete() {
    if (m_phase != Phase::PortDelay && m_phase != Phase::Receiving) return;
    m_session.Measuring = false;
    m_phase = Phase::Complete;
    setProgress(m_receiver.receivedPercent());
    // Decoded as soon as the event loop is back, outside the port's notification: the next sweep
    // need not wait for a ComTimer tick.
    m_finishTimer.start(0);
}

void SweepCycle::onReceiveFailed(AnswerReceiver::Failure failure, const QString& message) {
    if (failure == AnswerReceiver::Failure::PortLost || !m_receiver.transport().isOpen()) {
        m_reopenFailureShown = false;  // a new loss: its first failed reopen may be told
        setConnection(true, m_unanswered);
    } else if (failure == AnswerReceiver::Failure::NoAnswer || failure == AnswerReceiver::Failure::LineNeverQuiet) {
        setConnection(m_portLost, true);
    }
    failSweep(message, failure == AnswerReceiver::Failure::PortLost);
}

void SweepCycle::ComTimerTimer() {
    if (m_phase == Phase::Receiving) {
        setProgress(m_receiver.receivedPercent());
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
    setProgress(m_receiver.receivedPercent());
    if (const Status decoded =
            protocol::decodeSweep(m_session.RawData, m_mode, m_steps, m_freqStart, m_freqStop, m_session.MeasData);
        !decoded) {
        failSweep(decoded.error());
        return;
    }
    // Each point where the step word sent puts it (with the clock the word was formed with).
    if (protocol::bytesPerPoint(m_mode) == 8)
        for (int i = 0; i <= m_steps; ++i)
            m_session.MeasData.Freq[i] = protocol::sweptPointFrequency(m_freqStart, m_stepWord, i, m_commandClock);
    m_session.DisplayData = true;
    DecodedSweep sweep;
    emit sweepDecoded(&sweep);
    m_session.DisplayData = false;
    setProgress(0);
    if (sweep.failed()) {
        // A correction that cannot be computed ends this sweep only.
        failSweep(sweep.message());
        return;
    }
    m_session.GettingData = false;
    m_phase = Phase::Idle;
    setConnection(false, false);
    m_lastSweepCompleted = true;
    emit sweepCompleted();
    emit sweepEnded();
}

void SweepCycle::failSweep(const QString& message, bool fromPortNotification) {
    m_lastSweepCompleted = false;
    stopTimers();
    m_receiver.abandon();
    m_phase = Phase::Idle;
    m_session.Measuring = false;
    m_session.GettingData = false;
    m_session.DisplayData = false;
    setProgress(0);
    emit sweepFailed(message);
    if (message.isEmpty()) {
        emit sweepEnded();
        return;
    }
    if (fromPortNotification) {
        // A modal box must not run inside the serial port's own notification.
        m_pendingMessage = message;
        m_messagePending = true;
        QMetaObject::invokeMethod(this, &SweepCycle::showPendingMessage, Qt::QueuedConnection);
        return;
    }
    m_messages.show(message, MessageKind::Error);
    emit sweepEnded();
}

void SweepCycle::showPendingMessage() {
    if (!m_messagePending) return;
    m_messagePending = false;
    m_messages.show(m_pendingMessage, MessageKind::Error);
    emit sweepEnded();
}

void SweepCycle::releasePort() {
    m_lastSweepCompleted = false;
    if (m_phase != Phase::Idle || busy()) failSweep(QString());
    m_portHeldElsewhere = true;
    m_receiver.close();
}

Status SweepCycle::reclaimPort() {
    m_portHeldElsewhere = false;
    m_lastSweepCompleted = false;
    Status opened = m_receiver.open(m_portName);
    if (opened)
        portOpened();
    else
        setConnection(true, m_unanswered);  // the caller shows why
    return opened;
}

void SweepCycle::WMDeviceChange() {
    if (m_portName.isEmpty() || m_portHeldElsewhere || m_receiver.transport().isOpen() || m_phase != Phase::Idle)
        return;
    m_lastSweepCompleted = false;  // the port opened anew gets its paDelay before the next sweep
    const Status opened = m_receiver.open(m_portName);
    if (opened) {
        portOpened();
        m_messages.show(m_receiver.transport().portName() + kPortReopenedSuffix);
        return;
    }
    // The device may have gone again (a node that comes and goes): only a device that is there and
    // cannot be opened is worth a message, and only the first time for this loss.
    if (!DeviceWatcher::isPresent(m_portName)) return;
    m_reopenRetry.start(kReopenRetryMs);
    if (m_reopenFailureShown) return;
    m_reopenFailureShown = true;
    m_messages.show(opened.error(), MessageKind::Error);
}

void SweepCycle::portOpened() {
    m_reopenRetry.stop();
    m_reopenFailureShown = false;
    setConnection(false, m_unanswered);
}

void SweepCycle::setConnection(bool portLost, bool unanswered) {
    if (portLost == m_portLost && unanswered == m_unanswered) return;
    m_portLost = portLost;
    m_unanswered = unanswered;
    emit connectionChanged();
}

void SweepCycle::setProgress(int percent) {
    if (percent == m_progress) return;
    m_progress = percent;
    emit progressChanged(percent);
}

void SweepCycle::stopTimers() {
    m_comTimer.stop();
    m_delayTimer.stop();
    m_finishTimer.stop();
}

}  // namespace corvane
