#include "calibration/cal_acquisition.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "calibration/cal_record.h"
#include "core/messages.h"
#include "link/protocol.h"
#include "link/sweep_cycle.h"

namespace corvane {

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

int maxCalibrationSteps(bool extender) { return std::min(kRawBytes / (extender ? 4 : 8) - 1, kMaxCalPoints); }

}  // namespace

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
            re = protocol::halfDifference(w[4 * k], w[4 * k + 2]);
            im = protocol::halfDifference(w[4 * k + 1], w[4 * k + 3]);
        }
        (*target.readings)[0][k] = re;
        (*target.readings)[1][k] = im;
        (*target.freq)[k] = static_cast<float>(f);
        f += df;  // accumulated as the instrument steps, not recomputed per point
    }
    return {};
}

// ---- The window's cycle ------------------------------------------------------------------------

CalibrationAcquisition::CalibrationAcquisition(Session& session, Messages& messages, LinkTransport& transport,
                                               CalKind kind, QObject* parent)
    : QObject(parent), m_session(session), m_messages(messages), m_transport(transport), m_kind(kind) {
    m_pollTimer.setInterval(kPollIntervalMs);
    m_waitTimer.setSingleShot(true);
    m_silenceTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &CalibrationAcquisition::ComTimerTimer);
    connect(&m_waitTimer, &QTimer::timeout, this, [this] {
        if (m_phase == Phase::PreOpen)
            onPreOpenElapsed();
        else if (m_phase == Phase::PortDelay)
            onPortDelayElapsed();
    });
    connect(&m_silenceTimer, &QTimer::timeout, this, &CalibrationAcquisition::onSilence);
    connect(&m_transport, &LinkTransport::received, this, &CalibrationAcquisition::nrCommAfterReceive);
    connect(&m_transport, &LinkTransport::failed, this, &CalibrationAcquisition::onTransportFailed);
}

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

void CalibrationAcquisition::onPreOpenElapsed() {
    const LinkResult opened = m_transport.open(m_portName);
    if (!opened.ok()) {
        setPhase(Phase::Closed);
        if (m_pendingMode >= 0) {
            failMeasurement(opened.error);
        } else {
            m_messages.show(opened.error, MessageKind::Error);
        }
        return;
    }
    setPhase(Phase::PortDelay);
    m_waitTimer.start(std::max(0, m_session.paDelay));
}

void CalibrationAcquisition::onPortDelayElapsed() {
    setPhase(Phase::Ready);
    if (m_pendingMode >= 0) sendRequest();
}

void CalibrationAcquisition::closePort() {
    stopTimers();
    m_waitTimer.stop();
    if (measuring()) m_session.Measuring = false;
    m_pendingMode = -1;
    m_transport.close();
    setProgress(0);
    setPhase(Phase::Closed);
}

void CalibrationAcquisition::measure(int calSett) {
    if (measuring()) return;
    bool* flag = standardFlag(m_session, calSett);
    if (!flag || kindOfCalSett(calSett) != m_kind) return;
    m_session.Mode = calibrationMode(m_kind, m_session.Extender);
    m_session.CalSett = calSett;
    // Set again only when this standard's readings have been stored.
    *flag = false;
    CalibrateSingle(m_session.Mode, calibrationSteps(m_session, m_kind));
}

void CalibrationAcquisition::CalibrateSingle(int mode, int steps) {
    stopTimers();
    m_session.Measuring = true;
    m_session.AntallMottatteTegn = 0;
    m_progress = -1;
    setProgress(0);
    m_calSett = m_session.CalSett;
    m_steps = steps;
    m_extender = protocol::bytesPerPoint(mode) == 4;
    m_expectedBytes = expectedCalibrationBytes(steps, m_extender);
    m_pendingMode = mode;
    m_pendingSteps = steps;
    if (m_phase == Phase::Receiving || m_phase == Phase::Complete) m_phase = Phase::Ready;
    switch (m_phase) {
        case Phase::Closed:
            // The port failed or could not be opened when the window was shown: try again now.
            setPhase(Phase::PreOpen);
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
    if (!command.ok() || command.lines.isEmpty()) {
        failMeasurement(command.ok() ? QStringLiteral("Mode %1 is not a sweep mode; nothing was sent.").arg(mode)
                                     : command.error);
        return;
    }
    m_pendingMode = -1;
    setPhase(Phase::Receiving);
    for (const QByteArray& line : command.lines) {
        const LinkResult sent = m_transport.sendLine(line);
        // The whole answer may arrive while the last line is still being written out.
        if (m_phase != Phase::Receiving) return;
        if (!sent.ok()) {
            failMeasurement(sent.error);
            return;
        }
    }
    m_silenceTimer.start(m_silenceTimeoutMs);
    m_pollTimer.start();
}

void CalibrationAcquisition::nrCommAfterReceive(const QByteArray& bytes) {
    if (m_phase != Phase::Receiving) {
        m_discardedBytes += bytes.size();
        return;
    }
    const std::uint32_t room = std::min<std::uint32_t>(m_expectedBytes, kRawBytes);
    const std::uint32_t have = m_session.AntallMottatteTegn;
    const std::uint32_t take =
        std::min<std::uint32_t>(room > have ? room - have : 0, static_cast<std::uint32_t>(bytes.size()));
    std::memcpy(m_session.tmpRaw.data() + have, bytes.constData(), take);
    m_session.AntallMottatteTegn = have + take;
    m_discardedBytes += bytes.size() - take;
    emit byteCountChanged(m_session.AntallMottatteTegn);

    if (m_session.AntallMottatteTegn >= m_expectedBytes) {
        m_session.Measuring = false;
        m_silenceTimer.stop();
        setPhase(Phase::Complete);
        if (!m_pollTimer.isActive()) m_pollTimer.start();
    } else {
        m_silenceTimer.start(m_silenceTimeoutMs);
    }
}

void CalibrationAcquisition::ComTimerTimer() {
    if (m_phase == Phase::Receiving) {
        setProgress(receivedPercent());
        return;
    }
    if (m_phase == Phase::Complete) finishMeasurement();
}

void CalibrationAcquisition::finishMeasurement() {
    stopTimers();
    setProgress(receivedPercent());
    const Status stored =
        storeCalibrationSweep(m_session, m_calSett, m_steps, m_extender, m_session.AntallMottatteTegn);
    if (!stored) {
        failMeasurement(stored.error());
        return;
    }
    if (bool* flag = standardFlag(m_session, m_calSett)) *flag = true;
    setPhase(Phase::Ready);
    emit standardStored(m_calSett);
}

void CalibrationAcquisition::failMeasurement(const QString& message) {
    stopTimers();
    m_pendingMode = -1;
    m_session.Measuring = false;
    setProgress(0);
    setPhase(m_transport.isOpen() ? Phase::Ready : Phase::Closed);
    emit measurementFailed(m_calSett, message);
    if (!message.isEmpty()) m_messages.show(message, MessageKind::Error);
}

void CalibrationAcquisition::onSilence() {
    if (m_phase == Phase::Receiving) failMeasurement(kNoAnswerMessage);
}

void CalibrationAcquisition::onTransportFailed(const QString& error) {
    if (measuring()) {
        failMeasurement(error);
    } else {
        stopTimers();
        setPhase(Phase::Closed);
        m_messages.show(error, MessageKind::Error);
    }
}

void CalibrationAcquisition::setProgress(int percent) {
    if (percent == m_progress) return;
    m_progress = percent;
    emit progressChanged(percent);
}

int CalibrationAcquisition::receivedPercent() const {
    if (m_expectedBytes == 0) return 0;
    return static_cast<int>(std::lround(m_session.AntallMottatteTegn * 100.0 / m_expectedBytes));
}

void CalibrationAcquisition::stopTimers() {
    m_pollTimer.stop();
    m_silenceTimer.stop();
    // The port-opening waits keep running: a measurement requested meanwhile still needs them.
    if (m_phase != Phase::PreOpen && m_phase != Phase::PortDelay) m_waitTimer.stop();
}

}  // namespace corvane
