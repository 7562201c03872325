#pragma once

// One sweep from command to display, without widgets: the main window's handlers DoSerialWork,
// nrCommAfterReceive, ComTimerTimer and WMDeviceChange delegate here, and the command-line tool
// runs the very same cycle.
//
// Cycle: idle -> DoSerialWork (DisplayData and Measuring set, port opened, paDelay wait on a timer)
// -> command lines sent, answer arriving (AntallMottatteTegn grows, ComTimer reports progress every
// 100 ms) -> all bytes in (Measuring false) -> next ComTimer tick decodes into MeasData, hands over
// to the correction (GettingData true) -> idle, all three flags false, progress 0.
//
// The instrument has no error reply and no end marker, so the cycle ends a sweep itself when
//   - no byte has come for silenceTimeout() ms after the last command line or the last byte:
//     "No answer from the instrument. Check the cable and the port settings." (shown once);
//   - the port cannot be opened or fails mid-sweep: the port's error text;
//   - the correction throws (a complex division by zero): the exception's text.
// In each case the flags clear, the progress returns to 0, the stopContinuousSweeping hook runs
// (so the message is not repeated by the next timer tick) and sweepFailed is emitted before the
// message is shown. A port failure's message is shown from the event loop, not from inside the
// port's notification. Bytes beyond the expected length, and bytes arriving while no answer is awaited
// (a late answer after a time-out), are discarded; the command of the next sweep waits until the line
// has been quiet for kQuietLineMs, and when it stays busy for silenceTimeout() ms the sweep ends with
// "The instrument keeps sending: no sweep was started."
//
// Signals fire on the GUI thread: progressChanged on every change of the progress percentage,
// sweepCompleted after the correction and the cable tools have run and the flags are clear,
// sweepFailed as above.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "core/extended.h"
#include "link/link_transport.h"

namespace corvane {

class Messages;
class Session;

// The main window's (or the command-line tool's) part in a sweep. Every member may be left empty.
struct SweepHooks {
    std::function<bool()> transmissionSelected;    // the tbTra button is down
    std::function<bool()> reflectionSelected;      // the tbRef button is down
    std::function<void()> clearMarkers;            // the chart side of "Clear markers" (the tables are reset here)
    std::function<void()> CalcDisplayTra;          // correction and display of a transmission sweep
    std::function<void()> CalcDisplayRef;          // correction and display of a reflection sweep
    std::function<void()> CalcLength;              // cable length, when MeasCableLength is set
    std::function<void()> CalcVelocity;            // velocity factor, when MeasVelocity is set
    std::function<void()> stopContinuousSweeping;  // a sweep failed: stop RunTimer
};

inline const QString kNoAnswerMessage =
    QStringLiteral("No answer from the instrument. Check the cable and the port settings.");
inline const QString kPortReopenedSuffix = QStringLiteral(" port is reopened");
inline const QString kKeepsSendingMessage = QStringLiteral("The instrument keeps sending: no sweep was started.");

class SweepCycle : public QObject {
    Q_OBJECT
public:
    static constexpr int kComTimerIntervalMs = 100;
    static constexpr int kDefaultSilenceTimeoutMs = 3000;
    // The line must have been quiet this long before a sweep command goes out: the rest of an earlier
    // answer still arriving would otherwise be taken as the start of the new one.
    static constexpr int kQuietLineMs = 30;

    enum class Phase {
        Idle,       // no sweep
        PortDelay,  // port open, waiting paDelay before the first line
        Receiving,  // command sent, answer arriving (Measuring)
        Complete,   // all bytes in, waiting for the ComTimer tick that decodes them
    };
    enum class StartOutcome {
        Started,  // the sweep is under way
        Busy,     // a sweep is in flight: ignored, nothing changed
        Failed,   // the sweep ended at once (port or command error, already shown)
    };

    SweepCycle(Session& session, Messages& messages, LinkTransport& transport, QObject* parent = nullptr);

    void setHooks(SweepHooks hooks) { m_hooks = std::move(hooks); }
    const SweepHooks& hooks() const { return m_hooks; }

    // The device to open at the start of a sweep. A different name closes the open port.
    void setPortName(const QString& name);
    QString portName() const { return m_portName; }

    // How long an answer may stop arriving before the sweep is ended (default 3000 ms).
    void setSilenceTimeout(int ms) { m_silenceTimeoutMs = ms; }
    int silenceTimeout() const { return m_silenceTimeoutMs; }

    // While a calibration, generator or information window owns the device, the main port stays
    // closed and the device-change handling must not reopen it.
    void setPortHeldElsewhere(bool held) { m_portHeldElsewhere = held; }
    bool portHeldElsewhere() const { return m_portHeldElsewhere; }
    // Before such a window opens: ends a sweep in flight without a message, closes the main port
    // and marks it held elsewhere. The caller then waits paDelay.
    void releasePort();
    // After the window has closed: reopens the main port (the caller waits paDelay again). The
    // error text when it cannot be opened; the next sweep tries again.
    LinkResult reclaimPort();

    // Measuring, GettingData or DisplayData is set.
    bool busy() const;
    Phase phase() const { return m_phase; }
    // The progress bar's value, 0 ... 100.
    int progress() const { return m_progress; }
    // Bytes thrown away since construction (beyond the expected length, or not awaited).
    qint64 discardedBytes() const { return m_discardedBytes; }

    // What the single sweep does before DoSerialWork: refuses while busy, then resets the byte
    // count, sets Measuring and sends the sweep of StepsToScan, SweepStart,
    // SweepStop in `mode` (0, 1, 6, 7). The range check against the calibration is the caller's.
    StartOutcome startSweep(int mode);

    // Opens the port, sends the sweep command after the paDelay wait and arms ComTimer. Once the
    // command can be formed and the port is open, clears the markers (a refused sweep leaves them).
    // MeasData is cleared (unless KeepS11S21 is on) when the whole answer is in, so a sweep that fails
    // leaves the last sweep's data as it was. Does not check for a sweep in flight: use startSweep.
    void DoSerialWork(int Mode, int StepsToScan, Extended FreqStart, Extended FreqStop);
    // Bytes from the port.
    void nrCommAfterReceive(const QByteArray& bytes);
    // The 100 ms tick: progress while receiving; decoding and hand-off once complete.
    void ComTimerTimer();
    // The chosen device has appeared again: reopens the closed port and says so.
    void WMDeviceChange();

signals:
    void progressChanged(int percent);
    void sweepCompleted();
    void sweepFailed(const QString& message);

private:
    void sendCommand();
    void finishSweep();
    void failSweep(const QString& message, bool deferMessage = false);
    void onSilence();
    void onTransportFailed(const QString& error);
    void setProgress(int percent);
    int receivedPercent() const;
    void stopTimers();

    Session& m_session;
    Messages& m_messages;
    LinkTransport& m_transport;
    SweepHooks m_hooks;
    QString m_portName;
    int m_silenceTimeoutMs = kDefaultSilenceTimeoutMs;
    bool m_portHeldElsewhere = false;

    QTimer m_comTimer;
    QTimer m_delayTimer;
    QElapsedTimer m_sinceStrayBytes;  // restarted by every byte that arrives while no answer is awaited
    QElapsedTimer m_waitingToSend;    // the paDelay wait and any wait for a quiet line after it
    QTimer m_silenceTimer;

    Phase m_phase = Phase::Idle;
    int m_progress = 0;
    qint64 m_discardedBytes = 0;

    // The sweep in flight, as sent.
    int m_mode = 0;
    int m_steps = 0;
    Extended m_freqStart = 0;
    Extended m_freqStop = 0;
    std::int64_t m_stepWord = 0;  // the step tuning word sent, without the extender
    Extended m_commandClock = 0;  // the DDS clock it was formed with
    QList<QByteArray> m_lines;
    std::uint32_t m_expectedBytes = 0;
};

}  // namespace corvane
