/*
 * Carries one request at a time from the wait for a quiet line through sending to collecting the
 * answer in the session's buffer. The state decides what an incoming block means: part of the
 * answer while Receiving, stray otherwise. The quiet timer calls sendWhenQuiet() again until the
 * line allows sending, and the silence timer guards the gaps in the answer. The transport can
 * signal from within sendLine(), so the state is looked at again after each line.
 */
#include "link/answer_receiver.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/session.h"

namespace corvane {

AnswerReceiver::AnswerReceiver(Session& session, LinkTransport& transport, Clock& clock, QObject* parent)
    : QObject(parent),
      m_session(session),
      m_transport(transport),
      m_quietTimer(clock),
      m_silenceTimer(clock),
      m_sinceStrayBytes(clock),
      m_waitingForQuiet(clock) {
    m_quietTimer.setSingleShot(true);
    m_silenceTimer.setSingleShot(true);
    connect(&m_quietTimer, &Timer::timeout, this, &AnswerReceiver::sendWhenQuiet);
    connect(&m_silenceTimer, &Timer::timeout, this, &AnswerReceiver::onSilence);
    connect(&m_transport, &LinkTransport::received, this, &AnswerReceiver::onReceived);
    connect(&m_transport, &LinkTransport::failed, this, &AnswerReceiver::onTransportFailed);
}

Status AnswerReceiver::open(const QString& name) {
    const Status opened = m_transport.open(name);
    if (opened) m_lossReported = false;
    return opened;
}

void AnswerReceiver::close() {
    abandon();
    m_transport.close();
}

void AnswerReceiver::request(const QList<QByteArray>& lines, std::uint32_t expectedBytes) {
    stopTimers();
    // A port that is open again after a loss reports its next loss.
    if (m_transport.isOpen()) m_lossReported = false;
    m_lines = lines;
    // The cap keeps the copy in onReceived() inside tmpRaw, whatever length is asked for.
    m_expected = std::min<std::uint32_t>(expectedBytes, kRawBytes);
    m_session.AntallMottatteTegn = 0;
    m_state = State::WaitingForQuiet;
    m_waitingForQuiet.start();
    sendWhenQuiet();
}

void AnswerReceiver::sendWhenQuiet() {
    if (m_state != State::WaitingForQuiet) return;
    if (m_sinceStrayBytes.isValid()) {
        const qint64 quietFor = m_sinceStrayBytes.elapsed();
        if (quietFor < kQuietLineMs) {
            // Looked at only while the line is busy, so a line that has fallen quiet still gets
            // its command after a long wait.
            if (m_waitingForQuiet.elapsed() >= m_silenceTimeoutMs) {
                fail(Failure::LineNeverQuiet, kKeepsSendingMessage);
                return;
            }
            // With the last stray byte 12 ms ago the timer runs for 18 ms; bytes arriving
            // meanwhile restart the stopwatch, so the check is then made afresh.
            m_quietTimer.start(static_cast<int>(kQuietLineMs - quietFor));
            return;
        }
    }
    m_state = State::Sending;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // The answer may start while the last line is still being written out.
        if (i == m_lines.size() - 1) m_state = State::Receiving;
        const Status sent = m_transport.sendLine(m_lines[i]);
        if (m_state == State::Idle) return;  // the port failed (reported), or the whole answer came in
        if (!sent) {
            fail(Failure::SendFailed, sent.error());
            return;
        }
    }
    // Bytes may already have started this timer during the last line; it now counts anew from the
    // end of the command.
    m_silenceTimer.start(m_silenceTimeoutMs);
    emit linesSent();
}

void AnswerReceiver::onReceived(const QByteArray& bytes) {
    if (m_state != State::Receiving) {
        m_discardedBytes += bytes.size();
        m_sinceStrayBytes.start();
        return;
    }
    const std::uint32_t have = std::min(m_session.AntallMottatteTegn, m_expected);
    // The unsigned subtraction cannot wrap, since have is capped at m_expected. With 100 expected,
    // 96 held and a block of 10, 4 bytes are copied and 6 counted as discarded.
    const std::uint32_t take = std::min<std::uint32_t>(m_expected - have, static_cast<std::uint32_t>(bytes.size()));
    std::memcpy(m_session.tmpRaw.data() + have, bytes.constData(), take);
    m_session.AntallMottatteTegn = have + take;
    m_discardedBytes += bytes.size() - take;
    if (m_session.AntallMottatteTegn >= m_expected) {
        stopTimers();
        // Set before the signals; it also tells a send loop further up the stack that the answer
        // is complete.
        m_state = State::Idle;
        emit bytesTaken(m_session.AntallMottatteTegn);
        emit answerComplete();
        return;
    }
    m_silenceTimer.start(m_silenceTimeoutMs);
    emit bytesTaken(m_session.AntallMottatteTegn);
}

void AnswerReceiver::onSilence() {
    if (m_state == State::Receiving) fail(Failure::NoAnswer, kNoAnswerMessage);
}

void AnswerReceiver::onTransportFailed(const QString& error) {
    m_transport.close();
    if (m_lossReported) return;
    // Set before the signal goes out, so a repeated failure notice only closes the port.
    m_lossReported = true;
    fail(Failure::PortLost, error);
}

void AnswerReceiver::fail(Failure failure, const QString& message) {
    abandon();
    emit failed(failure, message);
}

void AnswerReceiver::abandon() {
    stopTimers();
    m_state = State::Idle;
}

int AnswerReceiver::receivedPercent() const {
    if (m_expected == 0) return 0;
    // 20000 of 80001 bytes is 24.9997 percent and gives 25.
    return static_cast<int>(std::lround(m_session.AntallMottatteTegn * 100.0 / m_expected));
}

void AnswerReceiver::stopTimers() {
    m_quietTimer.stop();
    m_silenceTimer.stop();
}

}  // namespace corvane
