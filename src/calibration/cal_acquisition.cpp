/*
 * Takes one calibration standard at a time from request to stored readings, as a phase machine
 * driven by two timers and the receiver's signals. A request is noted as pending, handed to the
 * receiver once the port is ready, and its answer is decoded by the poll tick that follows
 * completion. The session carries the sweep range, raw bytes, active sets and standard flags
 * between these stages. beginCalibration() fills the range and step counts that later stages read,
 * so it has to come before measure().
 */
#include "calibration/cal_acquisition.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "calibration/cal_record.h"
#include "calibration/standard_connector.h"
#include "core/messages.h"
#include "link/protocol.h"

namespace corvane {

// An unknown CalSett also comes out as Reflection, so the kind alone does not validate it;
// measure() checks standardFlag() for null as well.
CalKind kindOfCalSett(int calSett) {
    return calSett == kCalSettTraOpen || calSett == kCalSettTraThrough ? CalKind::Transmission : CalKind::Reflection;
}

int calibrationMode(CalKind kind, bool extender) {
    if (kind == CalKind::Reflection) return extender ? kModeReflectionExtender : kModeReflection;
    return extender ? kModeTransmissionExtender : kModeTransmission;
}

int calibrationSteps(const Session& session, CalKind kind) {
    return kind == CalKind::Reflection ? session.CalibStepsR : session.CalibStepsT;
}

bool* standardFlag(Session& session, int calSett) {
    switch (calSett) {
        case kCalSettTraOpen:
            return &session.OpenT;
        case kCalSettTraThrough:
            return &session.ThroughT;
        case kCalSettRefOpen:
            return &session.OpenR;
        case kCalSettRefShort:
            return &session.ShortR;
        case kCalSettRefLoad:
            return &session.LoadR;
        default:
            return nullptr;
    }
}

// Both ends of the range are measured, so 2000 steps make 2001 points: 16008 bytes, or 8004 with
// the extender. A negative step count is treated as 0, which still gives one point.
std::uint32_t expectedCalibrationBytes(int steps, bool extender) {
    const std::uint32_t points = static_cast<std::uint32_t>(std::max(0, steps) + 1);
    return (extender ? 4u : 8u) * points;
}

ChartRange refChartRange(int calSett, bool extender, bool whileMeasuring) {
    if (calSett == kCalSettRefLoad) {
        if (extender) return {31400, 32400};
        return whileMeasuring ? ChartRange{-5000, 5000} : ChartRange{-6000, 6000};
    }
    return extender ? ChartRange{31000, 32800} : ChartRange{-18000, 18000};
}

ChartRange traChartRange() { return {-33000, 33000}; }

// The start and stop frequencies are shared by both kinds, while the step count and flags belong
// to one kind; the other kind's flags are left as they were.
void beginCalibration(Session& session, CalKind kind) {
    session.CalibrationStart = session.SweepStart;
    session.CalibrationStop = session.SweepStop;
    if (kind == CalKind::Reflection) {
        session.CalibStepsR = session.StepsToScan;
        session.OpenR = session.ShortR = session.LoadR = false;
    } else {
        session.CalibStepsT = session.StepsToScan;
        session.OpenT = session.ThroughT = false;
    }
}

QString initialCalComment(Extended sweepStart, Extended sweepStop, int steps, const QLocale& locale) {
    QLocale fixed = locale;
    fixed.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("User calibration file: ") + fixed.toString(static_cast<double>(sweepStart), 'f', 7) +
           QStringLiteral("MHz to ") + fixed.toString(static_cast<double>(sweepStop), 'f', 7) +
           QStringLiteral("MHz --- ") + QString::number(steps) + QStringLiteral(" frequency steps");
}

namespace {

// Target rows of a CalSett in the active sets, and the set's frequency table.
struct StoreTarget {
    CalReIm* readings = nullptr;
    CalArray* freq = nullptr;
};

// An unknown CalSett gives null pointers, which storeCalibrationSweep() tests before it touches
// anything.
StoreTarget targetOf(Session& session, int calSett) {
    switch (calSett) {
        case kCalSettTraOpen:
            return {&session.TraCal.OpenReIm, &session.TraCal.Freq};
        case kCalSettTraThrough:
            return {&session.TraCal.ThroughReIm, &session.TraCal.Freq};
        case kCalSettRefOpen:
            return {&session.RefCal.OpenReIm, &session.RefCal.Freq};
        case kCalSettRefShort:
            return {&session.RefCal.ShortReIm, &session.RefCal.Freq};
        case kCalSettRefLoad:
            return {&session.RefCal.LoadReIm, &session.RefCal.Freq};
        default:
            return {};
    }
}

// A buffer holding N points allows N - 1 steps, because point 0 takes a place too.
int maxCalibrationSteps(bool extender) { return std::min(kRawBytes / (extender ? 4 : 8) - 1, kMaxCalPoints); }

}  // namespace

// Every check comes before the first write, so a refused sweep leaves RawData and the active set
// unchanged. The lower limit of 1 also keeps the division by steps defined.
Status storeCalibrationSweep(Session& session, int calSett, int steps, bool extender, std::uint32_t byteCount) {
    const StoreTarget target = targetOf(session, calSett);
    if (!target.readings) return Status::failure(QStringLiteral("Unknown calibration standard %1.").arg(calSett));
    if (steps < 1 || steps > maxCalibrationSteps(extender))
        return Status::failure(QStringLiteral("The number of calibration steps must be between 1 and %1 (got %2).")
                                   .arg(maxCalibrationSteps(extender))
                                   .arg(steps));
    const std::uint32_t expected = expectedCalibrationBytes(steps, extender);
    if (byteCount < expected)
        return Status::failure(
            QStringLiteral("The calibration sweep is incomplete: %1 of %2 bytes.").arg(byteCount).arg(expected));

    // Only the expected bytes are decoded, even when byteCount is larger.
    protocol::buildRawData(session.tmpRaw, expected, session.RawData);
    const auto& w = session.RawData;
    double f = static_cast<double>(session.CalibrationStart);
    const double df =
        (static_cast<double>(session.CalibrationStop) - static_cast<double>(session.CalibrationStart)) / steps;
    for (int k = 0; k <= steps; ++k) {
        float re = 0;
        float im = 0;
        if (extender) {
            re = static_cast<float>(w[2 * k]);
            im = static_cast<float>(w[2 * k + 1]);
        } else {
            // Point 1 uses words 4 to 7 here, but words 2 and 3 with the extender.
            re = protocol::halfDifference(w[4 * k], w[4 * k + 2]);
            im = protocol::halfDifference(w[4 * k + 1], w[4 * k + 3]);
        }
        (*target.readings)[0][k] = re;
        (*target.readings)[1][k] = im;
        (*target.freq)[k] = static_cast<float>(f);
        f += df;  // accumulated as the instrument steps, not recomputed per point
    }
    return Status::success();
}

// ---- The window's cycle ------------------------------------------------------------------------

CalibrationAcquisition::CalibrationAcquisition(Session& session, Messages& messages, LinkTransport& transport,
                                               Clock& clock, CalKind kind, QObject* parent)
    : QObject(parent),
      m_session(session),
      m_messages(messages),
      m_receiver(session, transport, clock),
      m_kind(kind),
      m_pollTimer(clock),
      m_waitTimer(clock) {
    m_pollTimer.setInterval(kPollIntervalMs);
    // One single-shot timer serves both the wait before opening and the wait after it;
    // onWaitElapsed() tells them apart by the phase.
    m_waitTimer.setSingleShot(true);
    connect(&m_pollTimer, &Timer::timeout, this, &CalibrationAcquisition::ComTimerTimer);
    connect(&m_waitTimer, &Timer::timeout, this, &CalibrationAcquisition::onWaitElapsed);
    connect(&m_receiver, &AnswerReceiver::bytesTaken, this, &CalibrationAcquisition::nrCommAfterReceive);
    connect(&m_receiver, &AnswerReceiver::answerComplete, this, &CalibrationAcquisition::onAnswerComplete);
    connect(&m_receiver, &AnswerReceiver::failed, this, &CalibrationAcquisition::onReceiveFailed);
}

// measuring() depends on m_pendingMode as well as on the phase, so callers update m_pendingMode
// first. That is also why CalibrateSingle() passes the unchanged phase here: a newly pending
// request still has to be announced. Moving from pending to Receiving emits nothing, since
// measuring() is true on both sides.
void CalibrationAcquisition::setPhase(Phase phase) {
    m_phase = phase;
    const bool now = measuring();
    if (now != m_wasMeasuring) {
        m_wasMeasuring = now;
        emit measuringChanged(now);
    }
}

void CalibrationAcquisition::openPort() {
    if (m_phase != Phase::Closed) return;
    setPhase(Phase::PreOpen);
    m_waitTimer.start(kPortSettleMs);
}

void CalibrationAcquisition::onWaitElapsed() {
    if (m_phase == Phase::PreOpen)
        onPreOpenElapsed();
    else if (m_phase == Phase::PortDelay)
        onPortDelayElapsed();
}

// Reached from the wait timer or directly from CalibrateSingle(). If a request is pending, a
// failed opening ends that measurement and emits measurementFailed; otherwise the error is only
// shown.
void CalibrationAcquisition::onPreOpenElapsed() {
    const Status opened = m_receiver.open(m_portName);
    if (!opened) {
        setPhase(Phase::Closed);
        if (m_pendingMode >= 0) {
            failMeasurement(opened.error());
        } else {
            m_messages.show(opened.error(), MessageKind::Error);
        }
        return;
    }
    setPhase(Phase::PortDelay);
    // A negative paDelay counts as no delay.
    m_waitTimer.start(std::max(0, m_session.paDelay));
}

void CalibrationAcquisition::onPortDelayElapsed() {
    setPhase(Phase::Ready);
    if (m_pendingMode >= 0) sendRequest();
}

void CalibrationAcquisition::closePort() {
    m_pollTimer.stop();
    m_waitTimer.stop();
    // Has to run before m_pendingMode and the phase are reset, because measuring() reads both.
    if (measuring()) m_session.Measuring = false;
    m_pendingMode = -1;
    m_receiver.close();
    setProgress(0);
    setPhase(Phase::Closed);
    if (m_standardConnected && m_connector) m_connector->reconnectDeviceUnderTest();
    m_standardConnected = false;
}

void CalibrationAcquisition::measure(int calSett) {
    if (measuring()) return;
    bool* flag = standardFlag(m_session, calSett);
    if (!flag || kindOfCalSett(calSett) != m_kind) return;
    if (m_connector) {
        // Set before the attempt, so closePort() reconnects the device under test even if
        // connecting the standard fails.
        m_standardConnected = true;
        if (const Status connected = m_connector->connectStandard(calSett); !connected) {
            m_messages.show(connected.error(), MessageKind::Error);
            return;
        }
    }
    m_session.Mode = calibrationMode(m_kind, m_session.Extender);
    m_session.CalSett = calSett;
    // Set again only when this standard's readings have been stored.
    *flag = false;
    CalibrateSingle(m_session.Mode, calibrationSteps(m_session, m_kind));
}

void CalibrationAcquisition::CalibrateSingle(int mode, int steps) {
    m_pollTimer.stop();
    m_receiver.abandon();
    m_session.Measuring = true;
    m_session.AntallMottatteTegn = 0;
    // An impossible value makes the next setProgress(0) emit even when the progress was already 0.
    m_progress = -1;
    setProgress(0);
    // The standard, step count and point size are kept here, so the answer is decoded as it was
    // requested even if the session's CalSett or Extender changes meanwhile.
    m_calSett = m_session.CalSett;
    m_steps = steps;
    m_extender = protocol::bytesPerPoint(mode) == 4;
    m_pendingMode = mode;
    m_pendingSteps = steps;
    // A direct call can interrupt a running sweep. Its answer was abandoned above, so the port
    // counts as ready and the new request goes out at once.
    if (m_phase == Phase::Receiving || m_phase == Phase::Complete) m_phase = Phase::Ready;
    switch (m_phase) {
        case Phase::Closed:
            // The port failed or could not be opened when the window was shown: try again now.
            setPhase(Phase::PreOpen);
            // Opens without the 100 ms wait; the paDelay wait still follows before the request is
            // sent.
            onPreOpenElapsed();
            break;
        case Phase::PreOpen:
        case Phase::PortDelay:
            setPhase(m_phase);  // the request waits for the port and is sent when it is ready
            break;
        default:
            sendRequest();
            break;
    }
}

void CalibrationAcquisition::sendRequest() {
    const int mode = m_pendingMode;
    const int steps = m_pendingSteps;
    const protocol::CommandLines command = protocol::calibrationSweepCommand(
        mode, steps, m_session.CalibrationStart, m_session.CalibrationStop, m_session.DDSClockMain);
    // Covers both a command that could not be built and one without lines; m_pendingMode is still
    // set, and failMeasurement() clears it.
    if (!command || command->isEmpty()) {
        failMeasurement(command ? QStringLiteral("Mode %1 is not a sweep mode; nothing was sent.").arg(mode)
                                : command.error());
        return;
    }
    m_pendingMode = -1;
    setPhase(Phase::Receiving);
    m_pollTimer.start();
    // Comes last, so a signal raised from within this call already finds the Receiving phase and
    // is handled as part of the measurement.
    m_receiver.request(*command, expectedCalibrationBytes(steps, m_extender));
}

void CalibrationAcquisition::nrCommAfterReceive(std::uint32_t count) { emit byteCountChanged(count); }

// The session's Measuring drops here, but measuring() stays true until the poll tick has stored
// the readings, so measure() refuses a new standard while the raw bytes are still needed.
void CalibrationAcquisition::onAnswerComplete() {
    if (m_phase != Phase::Receiving) return;
    m_session.Measuring = false;
    setPhase(Phase::Complete);
    // The tick does the storing, so the timer must be running.
    if (!m_pollTimer.isActive()) m_pollTimer.start();
}

void CalibrationAcquisition::onReceiveFailed(AnswerReceiver::Failure, const QString& error) {
    if (measuring()) {
        failMeasurement(error);
    } else {
        // The port failed while no measurement was under way.
        m_pollTimer.stop();
        setPhase(Phase::Closed);
        m_messages.show(error, MessageKind::Error);
    }
}

void CalibrationAcquisition::ComTimerTimer() {
    if (m_phase == Phase::Receiving) {
        setProgress(m_receiver.receivedPercent());
        return;
    }
    if (m_phase == Phase::Complete) finishMeasurement();
}

void CalibrationAcquisition::finishMeasurement() {
    m_pollTimer.stop();
    setProgress(m_receiver.receivedPercent());
    if (const Status stored =
            storeCalibrationSweep(m_session, m_calSett, m_steps, m_extender, m_session.AntallMottatteTegn);
        !stored) {
        failMeasurement(stored.error());
        return;
    }
    if (bool* flag = standardFlag(m_session, m_calSett)) *flag = true;
    // The phase returns to Ready before the signal, so a slot connected to standardStored can call
    // measure() for the next standard without being refused.
    setPhase(Phase::Ready);
    emit standardStored(m_calSett);
}

// Common end of a failed opening, command, transfer or store. The standard's flag, cleared by
// measure(), is not set again.
void CalibrationAcquisition::failMeasurement(const QString& message) {
    m_pollTimer.stop();
    m_receiver.abandon();
    m_pendingMode = -1;
    m_session.Measuring = false;
    setProgress(0);
    // With the port still open the next request is sent directly; if it is closed,
    // CalibrateSingle() tries to open it again.
    setPhase(m_receiver.transport().isOpen() ? Phase::Ready : Phase::Closed);
    emit measurementFailed(m_calSett, message);
    if (!message.isEmpty()) m_messages.show(message, MessageKind::Error);
}

// Repeated values are dropped, so poll ticks without a change in percentage emit nothing.
void CalibrationAcquisition::setProgress(int percent) {
    if (percent == m_progress) return;
    m_progress = percent;
    emit progressChanged(percent);
}

}  // namespace corvane
