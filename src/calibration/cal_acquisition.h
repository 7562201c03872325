#pragma once

// Measuring calibration standards: the calibration windows' own sweep cycle and the rules that turn
// a received sweep into stored readings and a saved set. No widgets here; the windows
// (frm_ref_calib, frm_tra_calib) read their controls and call this.
//
// A calibration window owns its own port component while it is open. Its cycle:
//   openPort():  100 ms, open the device, paDelay ms -> ready (requests made meanwhile wait)
//   measure(CalSett): Mode and CalSett set, the standard's flag cleared, CalibrateSingle(Mode, steps)
//   CalibrateSingle: Measuring set, count reset, the calibration sweep's lines handed to the answer
//   receiver (sent once the line is quiet), 100 ms poll on
//   bytes arriving: appended to tmpRaw; complete at exactly 8 (4 with the extender) bytes per point
//   next poll tick: RawData formed, readings stored into the active set by CalSett, flag set
//
// A standard's flag (OpenR, ShortR, LoadR, OpenT, ThroughT) is set only once its readings are
// stored, so a save never goes through on a standard that was requested but never received.
// The answer is taken by the same receiver as a sweep's (answer_receiver.h): an answer that stops
// arriving for silenceTimeout() ms (3 s by default) ends the measurement with "No answer from the
// instrument. Check the cable and the port settings."; a port that fails ends it with the port's
// error. Either way nothing is stored, the flag stays clear and Measuring drops, so the standard can
// be measured again. Bytes beyond the expected count, and bytes that arrive while no answer is
// awaited, are discarded, and the next standard's command waits for a quiet line: the late rest of
// an answer that timed out is never taken as the next standard.
//
// With a StandardConnector (the simulated instrument), measure() first connects the standard and
// closePort() connects the device under test again.

#include <QByteArray>
#include <QLocale>
#include <QObject>
#include <QString>
#include <cstdint>

#include "calibration/cal_files.h"
#include "core/clock.h"
#include "core/result.h"
#include "core/session.h"
#include "link/answer_receiver.h"
#include "link/link_transport.h"

namespace corvane {

class Messages;
class StandardConnector;

// CalSett: which standard a calibration sweep fills.
constexpr int kCalSettTraOpen = 0;
constexpr int kCalSettTraThrough = 1;
constexpr int kCalSettRefOpen = 2;
constexpr int kCalSettRefShort = 3;
constexpr int kCalSettRefLoad = 4;

inline const QString kDefaultCommentText = QStringLiteral("Please enter a text as comment!");

// The mode kind a CalSett belongs to.
CalKind kindOfCalSett(int calSett);
// Mode of a calibration sweep: reflection 7 with the extender, else 1; transmission 6, else 0.
int calibrationMode(CalKind kind, bool extender);
// CalibStepsR or CalibStepsT.
int calibrationSteps(const Session& session, CalKind kind);
// The flag of a standard (OpenR, ShortR, LoadR, OpenT, ThroughT); nullptr for an unknown CalSett.
bool* standardFlag(Session& session, int calSett);

// Bytes that complete a calibration transfer: 8 * steps + 8, or 4 * steps + 4 with the extender.
std::uint32_t expectedCalibrationBytes(int steps, bool extender);

// Vertical range of a reflection standard's chart. LOAD is shown at +-5000 while it is measured and
// +-6000 when redrawn; with the extender the readings sit around 32000.
struct ChartRange {
    double min = 0;
    double max = 0;
};
ChartRange refChartRange(int calSett, bool extender, bool whileMeasuring);
// The transmission charts' fixed range: wide enough for through readings with and without the
// extender.
ChartRange traChartRange();

// Showing a calibration window: CalibrationStart/Stop from the sweep range, CalibStepsR or
// CalibStepsT from StepsToScan, the window's flags cleared.
void beginCalibration(Session& session, CalKind kind);

// "User calibration file: 0.0100000MHz to 200.0000000MHz --- 2000 frequency steps": start and stop in
// fixed-point with 7 decimals and the locale's decimal separator (no group separators).
QString initialCalComment(Extended sweepStart, Extended sweepStop, int steps, const QLocale& locale = QLocale());

// Forms RawData from the first `byteCount` received bytes and stores the readings of points
// 0 ... steps into the active set's arrays of `calSett` (and the set's Freq), starting at
// CalibrationStart and adding (CalibrationStop - CalibrationStart) / steps per point. Without the
// extender re = (w0 - w2) / 2, im = (w1 - w3) / 2 of words 4k ... 4k + 3; with it re = word 2k and
// im = word 2k + 1 (both windows). Fails, storing nothing, when the byte count does not cover the
// points, steps is out of range or calSett is unknown. (Saving the set: calibration/cal_save.h.)
Status storeCalibrationSweep(Session& session, int calSett, int steps, bool extender, std::uint32_t byteCount);

class CalibrationAcquisition : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollIntervalMs = 100;
    static constexpr int kPortSettleMs = 100;  // before the window's port is opened
    static constexpr int kDefaultSilenceTimeoutMs = AnswerReceiver::kDefaultSilenceTimeoutMs;

    enum class Phase {
        Closed,     // port not open
        PreOpen,    // waiting 100 ms before opening
        PortDelay,  // port open, waiting paDelay
        Ready,      // port open, no measurement
        Receiving,  // sweep handed to the receiver, answer arriving (Measuring)
        Complete,   // all bytes in, waiting for the poll tick that stores them
    };

    // The transport is the window's own port component; it stays owned by the caller.
    CalibrationAcquisition(Session& session, Messages& messages, LinkTransport& transport, Clock& clock, CalKind kind,
                           QObject* parent = nullptr);

    CalKind kind() const { return m_kind; }
    void setPortName(const QString& name) { m_portName = name; }
    QString portName() const { return m_portName; }
    // Connects each standard before it is measured (nullptr: the user does). Must outlive this.
    void setStandardConnector(StandardConnector* connector) { m_connector = connector; }
    void setSilenceTimeout(int ms) { m_receiver.setSilenceTimeout(ms); }
    int silenceTimeout() const { return m_receiver.silenceTimeout(); }

    Phase phase() const { return m_phase; }
    // A measurement is requested or under way.
    bool measuring() const { return m_pendingMode >= 0 || m_phase == Phase::Receiving || m_phase == Phase::Complete; }
    int progress() const { return m_progress; }
    qint64 discardedBytes() const { return m_receiver.discardedBytes(); }

    // The window is shown: 100 ms, open the port, paDelay ms. A failure to open is shown; the next
    // measurement tries again.
    void openPort();
    // The window closes: any measurement is abandoned (Measuring cleared), the port closed and the
    // device under test connected again.
    void closePort();

    // A standard's button: the standard connected (with a connector; its failure is shown and nothing
    // measured), Mode from the kind and Extender, CalSett, the flag cleared, then
    // CalibrateSingle(Mode, CalibStepsR or CalibStepsT). Refused while a measurement is under way.
    void measure(int calSett);
    // Measuring set, count reset, progress 0, the sweep's lines sent (once the port is ready), poll on.
    void CalibrateSingle(int mode, int steps);
    void ComTimerTimer();

signals:
    void progressChanged(int percent);
    void byteCountChanged(std::uint32_t count);  // on every block of bytes taken
    void measuringChanged(bool measuring);
    void standardStored(int calSett);                             // readings stored, flag set, byte count final
    void measurementFailed(int calSett, const QString& message);  // emitted before the message shows

private:
    void onWaitElapsed();
    void onPreOpenElapsed();
    void onPortDelayElapsed();
    void sendRequest();
    void nrCommAfterReceive(std::uint32_t count);
    void onAnswerComplete();
    void onReceiveFailed(AnswerReceiver::Failure failure, const QString& message);
    void finishMeasurement();
    void failMeasurement(const QString& message);
    void setProgress(int percent);
    void setPhase(Phase phase);

    Session& m_session;
    Messages& m_messages;
    AnswerReceiver m_receiver;
    CalKind m_kind;
    QString m_portName;
    StandardConnector* m_connector = nullptr;
    bool m_standardConnected = false;  // the device under test is to be connected again

    Timer m_pollTimer;
    Timer m_waitTimer;

    Phase m_phase = Phase::Closed;
    bool m_wasMeasuring = false;
    int m_progress = 0;

    // The request waiting for the port (mode < 0: none) and the measurement in flight.
    int m_pendingMode = -1;
    int m_pendingSteps = 0;
    int m_calSett = 0;
    int m_steps = 0;
    bool m_extender = false;
};

}  // namespace corvane
