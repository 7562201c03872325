#pragma once

// One sweep from command to display, without widgets: the main window's handlers DoSerialWork,
// nrCommAfterReceive, ComTimerTimer and WMDeviceChange delegate here, and the command-line tool
// runs the very same cycle.
//
// Cycle: idle -> DoSerialWork (DisplayData and Measuring set, port opened and paDelay waited; no wait
// when the sweep before completed on the port that is still open) -> the answer receiver sends the command once the
// line is quiet and takes the answer (AntallMottatteTegn grows, ComTimer reports progress every 100 ms) -> all bytes in
// (Measuring false) -> as soon as the event loop is back (not at the next ComTimer tick) the answer is decoded into
// MeasData and handed over (GettingData true) -> idle, all three flags false, progress 0. A sweep started from
// sweepEnded thus follows at the speed of the line.
//
// Events, all on the GUI thread:
//   sweepStarted    the command can be formed and the port is open; the markers have been cleared
//                   (the chart clears its side of them)
//   sweepDecoded    MeasData holds the decoded readings, GettingData and DisplayData are set: the
//                   correction and the display take them. A correction that cannot be computed calls
//                   DecodedSweep::fail() with its message and the sweep ends as failed.
//   sweepCompleted  the sweep was decoded and taken, the flags are clear
//   sweepFailed     the sweep ended on the way, the flags are clear: at once, before its message is
//                   shown (continuous sweeping stops here, so the message is not repeated)
//   sweepEnded      after sweepCompleted, or after sweepFailed once its message has been shown
//   progressChanged on every change of the progress percentage
//
// The instrument has no error reply and no end marker, so a sweep fails when
//   - the answer stops arriving, or the line never falls quiet (see answer_receiver.h);
//   - the port cannot be opened, a line cannot be sent, or the port fails mid-sweep: the port's
//     error text. A port failure is reported from inside the port's notification, where no modal
//     message box may open: its message is shown from the event loop, before sweepEnded; a new
//     sweep started meanwhile shows it first;
//   - the correction fails (a complex division by zero): its text.
// A failed sweep leaves the last sweep's data as it was.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>

#include "core/clock.h"
#include "core/extended.h"
#include "core/result.h"
#include "link/answer_receiver.h"
#include "link/link_transport.h"

namespace corvane {

class Messages;
class Session;

inline const QString kPortReopenedSuffix = QStringLiteral(" port is reopened");

// The decoded sweep as the receivers of SweepCycle::sweepDecoded see it (MeasData holds it).
class DecodedSweep {
public:
    // The sweep cannot be taken (the correction failed): it ends as failed with this message. The
    // first message counts.
    void fail(const QString& message) {
        if (!m_failed) m_message = message;
        m_failed = true;
    }
    bool failed() const { return m_failed; }
    const QString& message() const { return m_message; }

private:
    bool m_failed = false;
    QString m_message;
};

class SweepCycle : public QObject {
    Q_OBJECT
public:
    static constexpr int kComTimerIntervalMs = 100;
    static constexpr int kDefaultSilenceTimeoutMs = AnswerReceiver::kDefaultSilenceTimeoutMs;

    enum class Phase {
        Idle,       // no sweep
        PortDelay,  // port open, waiting paDelay and then a quiet line before the command
        Receiving,  // command sent, answer arriving (Measuring)
        Complete,   // all bytes in, the decoding about to run from the event loop
    };
    enum class StartOutcome {
        Started,  // the sweep is under way
        Busy,     // a sweep is in flight: ignored, nothing changed
        Failed,   // the sweep ended at once (port or command error, already shown)
    };

    SweepCycle(Session& session, Messages& messages, LinkTransport& transport, Clock& clock, QObject* parent = nullptr);

    Clock& clock() { return m_clock; }

    // The device to open at the start of a sweep. A different name closes the open port.
    void setPortName(const QString& name);
    QString portName() const { return m_portName; }

    // How long an answer may stop arriving before the sweep is ended (default 3000 ms).
    void setSilenceTimeout(int ms) { m_receiver.setSilenceTimeout(ms); }
    int silenceTimeout() const { return m_receiver.silenceTimeout(); }

    // While a calibration, generator or information window owns the device, the main port stays
    // closed and the device-change handling must not reopen it.
    void setPortHeldElsewhere(bool held) { m_portHeldElsewhere = held; }
    bool portHeldElsewhere() const { return m_portHeldElsewhere; }
    // Before such a window opens: ends a sweep in flight without a message, closes the main port
    // and marks it held elsewhere. The caller then waits paDelay.
    void releasePort();
    // After the window has closed: reopens the main port (the caller waits paDelay again). Fails
    // when it cannot be opened; the next sweep tries again.
    Status reclaimPort();

    // Measuring, GettingData or DisplayData is set.
    bool busy() const;
    Phase phase() const { return m_phase; }
    // The progress bar's value, 0 ... 100.
    int progress() const { return m_progress; }
    // Bytes thrown away since construction (beyond the expected length, or not awaited).
    qint64 discardedBytes() const { return m_receiver.discardedBytes(); }
    // Whether anything takes the decoded sweeps: checked when the program is put together.
    bool hasSweepConsumer() const;

    // What the single sweep does before DoSerialWork: refuses while busy, then resets the byte
    // count, sets Measuring and sends the sweep of StepsToScan, SweepStart,
    // SweepStop in `mode` (0, 1, 6, 7). The range check against the calibration is the caller's.
    StartOutcome startSweep(int mode);

    // Opens the port, sends the sweep command after the paDelay wait and arms ComTimer. Once the
    // command can be formed and the port is open, clears the markers (a refused sweep leaves them).
    // MeasData is cleared (unless KeepS11S21 is on) when the whole answer is in, so a sweep that fails
    // leaves the last sweep's data as it was. Does not check for a sweep in flight: use startSweep.
    void DoSerialWork(int Mode, int StepsToScan, Extended FreqStart, Extended FreqStop);
    // The 100 ms tick: progress while receiving; decoding and hand-off once complete.
    void ComTimerTimer();
    // The chosen device has appeared again: reopens the closed port and says so (" port is
    // reopened"). A reopen that fails is told at most once per lost port, and only while the device
    // is there: a device that comes and goes while it is away says nothing until it can be opened.
    // A device that is there but cannot be opened yet (its permissions not set up yet) is tried again
    // every kReopenRetryMs, silently, until it opens or goes.
    void WMDeviceChange();
    static constexpr int kReopenRetryMs = 1000;

    // The port failed (or could not be opened) and has not been open since.
    bool portLost() const { return m_portLost; }
    // The last sweep ended without its answer (the instrument did not answer in time).
    bool unanswered() const { return m_unanswered; }

signals:
    void sweepStarted();
    void sweepDecoded(corvane::DecodedSweep* sweep);
    void sweepCompleted();
    void sweepFailed(const QString& message);
    void sweepEnded();
    void progressChanged(int percent);
    // portLost() or unanswered() changed.
    void connectionChanged();

private:
    void sendCommand();
    void onLinesSent();
    void onBytesTaken(std::uint32_t count);
    void onAnswerComplete();
    void onReceiveFailed(AnswerReceiver::Failure failure, const QString& message);
    void finishSweep();
    void failSweep(const QString& message, bool fromPortNotification = false);
    void showPendingMessage();
    void setProgress(int percent);
    void stopTimers();
    void setConnection(bool portLost, bool unanswered);
    void portOpened();

    Session& m_session;
    Messages& m_messages;
    Clock& m_clock;
    AnswerReceiver m_receiver;
    QString m_portName;
    bool m_portHeldElsewhere = false;
    bool m_portLost = false;
    bool m_unanswered = false;
    bool m_reopenFailureShown = false;  // since the port was last open

    Timer m_comTimer;
    Timer m_delayTimer;
    Timer m_reopenRetry;
    Timer m_finishTimer;  // the decoding, at once when the whole answer is in
    // The last sweep on the open port completed: the next needs no paDelay wait.
    bool m_lastSweepCompleted = false;

    Phase m_phase = Phase::Idle;
    int m_progress = 0;
    // A port failure's message, waiting for the event loop (see above).
    QString m_pendingMessage;
    bool m_messagePending = false;

    // The sweep in flight, as sent.
    int m_mode = 0;
    int m_steps = 0;
    Extended m_freqStart = 0;
    Extended m_freqStop = 0;
    std::int64_t m_stepWord = 0;  // the step tuning word sent, without the extender
    Extended m_commandClock = 0;  // the DDS clock it was formed with
    QList<QByteArray> m_lines;
};

}  // namespace corvane
