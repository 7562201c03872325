#pragma once

// Takes the instrument's binary answer off the line: one receiver serves the sweep cycle and the
// calibration windows' acquisition alike.
//
// request(lines, expected) sends a command and awaits an answer of `expected` bytes in tmpRaw, counted
// by AntallMottatteTegn from 0:
//   - The command goes out only once the line has been quiet for kQuietLineMs: the rest of an earlier
//     answer still arriving would otherwise be taken as the start of this one. A line that stays busy
//     for silenceTimeout() ms fails the request with kKeepsSendingMessage, nothing sent.
//   - The answer may start while the last line is still being written out; bytes up to the expected
//     length are taken, bytes beyond it are dropped.
//   - Bytes that arrive while no answer is awaited (before the last line, after the answer was complete
//     or given up) are dropped; they restart the quiet-line wait of the next request.
//   - When no byte has come for silenceTimeout() ms after the last line or the last byte, the request
//     fails with kNoAnswerMessage.
//   - A port that fails (unplugged, the other end closed) is closed once and reported once, also when
//     nothing is awaited; its failure comes from inside the port's notification (Failure::PortLost),
//     so the receiver of the signal must not open a modal message box there.
// After a failure or a complete answer nothing is awaited until the next request.
//
// Signals fire on the GUI thread: bytesTaken on every block taken into the answer, linesSent once the
// whole command is out (unless the answer was complete by then), answerComplete when the expected
// bytes are in, failed as above.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>

#include "core/clock.h"
#include "core/result.h"
#include "link/link_transport.h"

namespace corvane {

class Session;

inline const QString kNoAnswerMessage =
    QStringLiteral("No answer from the instrument. Check the cable and the port settings.");
inline const QString kKeepsSendingMessage = QStringLiteral("The instrument keeps sending: no sweep was started.");

class AnswerReceiver : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultSilenceTimeoutMs = 3000;
    // How long the line must have been quiet before a command goes out.
    static constexpr int kQuietLineMs = 30;

    enum class Failure {
        NoAnswer,        // the answer stopped arriving (or never started)
        LineNeverQuiet,  // the line never fell quiet: nothing was sent
        SendFailed,      // a line could not be written
        PortLost,        // the port failed; reported from inside its notification
    };
    Q_ENUM(Failure)

    AnswerReceiver(Session& session, LinkTransport& transport, Clock& clock, QObject* parent = nullptr);

    LinkTransport& transport() { return m_transport; }

    // Opens the named device through the transport (see LinkTransport::open).
    Status open(const QString& name);
    // Gives up what is awaited, without a signal, and closes the port.
    void close();

    // How long an answer may stop arriving, and a line stay busy, before a request fails (3000 ms).
    void setSilenceTimeout(int ms) { m_silenceTimeoutMs = ms; }
    int silenceTimeout() const { return m_silenceTimeoutMs; }

    // Sends `lines` once the line is quiet and awaits `expectedBytes` bytes (at most the 80001 of tmpRaw).
    void request(const QList<QByteArray>& lines, std::uint32_t expectedBytes);
    // Gives up the request in flight without a signal; later bytes are dropped.
    void abandon();

    // Bytes received so far against the expected length, rounded to whole percent.
    int receivedPercent() const;
    // Bytes dropped since construction (beyond the expected length, or not awaited).
    qint64 discardedBytes() const { return m_discardedBytes; }

signals:
    void bytesTaken(std::uint32_t count);
    void linesSent();
    void answerComplete();
    void failed(corvane::AnswerReceiver::Failure failure, const QString& message);

private:
    enum class State { Idle, WaitingForQuiet, Sending, Receiving };

    void sendWhenQuiet();
    void onReceived(const QByteArray& bytes);
    void onSilence();
    void onTransportFailed(const QString& error);
    void fail(Failure failure, const QString& message);
    void stopTimers();

    Session& m_session;
    LinkTransport& m_transport;
    int m_silenceTimeoutMs = kDefaultSilenceTimeoutMs;

    Timer m_quietTimer;
    Timer m_silenceTimer;
    Stopwatch m_sinceStrayBytes;  // restarted by every byte that arrives while no answer is awaited
    Stopwatch m_waitingForQuiet;

    State m_state = State::Idle;
    QList<QByteArray> m_lines;
    std::uint32_t m_expected = 0;
    qint64 m_discardedBytes = 0;
    bool m_lossReported = false;  // the port's failure has been reported; cleared when it is opened again
};

}  // namespace corvane
