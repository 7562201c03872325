/*
 * Runs queued commands one at a time on a single-shot timer, so no wait blocks the event loop. A
 * command passes from the queue into m_current, waits before opening if the port is closed, waits
 * again after opening, and is then written in one go. Success moves on to the next command, while
 * an error empties the queue. m_active marks a command in progress and keeps a second one from
 * starting.
 */
#include "link/window_port.h"

#include <algorithm>

#include "core/session.h"
#include "link/link_transport.h"

namespace corvane {

WindowPort::WindowPort(Session& session, LinkTransport& transport, Clock& clock, QObject* parent)
    : QObject(parent),
      m_session(session),
      m_transport(transport),
      m_transportAlive(&transport),
      m_wait(clock),
      m_sinceClosed(clock) {
    m_wait.setSingleShot(true);
    connect(&m_wait, &Timer::timeout, this, [this] {
        if (!m_active) return;
        if (m_stage == Stage::AfterOpen) {
            sendActive();
            return;
        }
        const Status opened = m_transport.open(m_portName);
        if (!opened.ok()) {
            fail(opened.error());
            return;
        }
        m_stage = Stage::AfterOpen;
        m_wait.start(std::max(0, m_session.paDelay));
    });
    connect(&m_transport, &LinkTransport::failed, this, &WindowPort::onTransportFailed);
}

WindowPort::~WindowPort() {
    if (!m_transportAlive) return;
    // Disconnect first, so that nothing the transport emits while closing reaches this
    // half-destroyed object.
    m_transport.disconnect(this);
    m_transport.close();
}

bool WindowPort::isOpen() const { return m_transport.isOpen(); }

void WindowPort::send(const QList<QByteArray>& lines, After after, int coalesce, const QStringList& note) {
    Command c{lines, after, coalesce, note};
    if (coalesce != kNoCoalescing) {
        // Only waiting commands are searched, as the one in progress has already left the queue.
        // The replacement keeps the old one's place in the order.
        auto same = std::find_if(m_queue.begin(), m_queue.end(),
                                 [coalesce](const Command& q) { return q.coalesce == coalesce; });
        if (same != m_queue.end()) {
            *same = std::move(c);
            return;
        }
    }
    m_queue.push_back(std::move(c));
    if (!m_active) next();
}

void WindowPort::next() {
    if (m_active) return;
    if (m_queue.empty()) {
        emit idle();
        return;
    }
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    m_active = true;
    if (m_transport.isOpen()) {
        // Open already: no assignment delay to wait for. From the event loop, so that `sent` never
        // fires inside send().
        m_stage = Stage::AfterOpen;
        m_wait.start(0);
        return;
    }
    // A port closed a moment ago gets paDelay to settle before it is opened again.
    int settle = 0;
    // With paDelay 200 and a close 150 ms ago, 50 ms remain; after 200 ms or more the wait is 0.
    if (m_sinceClosed.isValid()) settle = std::max<qint64>(0, m_session.paDelay - m_sinceClosed.elapsed());
    m_stage = Stage::BeforeOpen;
    m_wait.start(settle);
}

void WindowPort::sendActive() {
    for (const QByteArray& line : m_current.lines) {
        const Status r = m_transport.sendLine(line);
        if (!r.ok()) {
            if (m_transport.isOpen()) {
                m_transport.close();
                markClosed();
            }
            fail(m_lostMessage.isEmpty() ? r.error() : m_lostMessage + QLatin1Char('\n') + r.error());
            return;
        }
    }
    // Moved to a local because a slot on `sent` may call send(), which refills m_current. m_active
    // is cleared first so that such a command can start; the next() below then returns at once.
    const Command done = std::move(m_current);
    if (done.after == After::Close) {
        m_transport.close();
        markClosed();
    }
    m_active = false;
    emit sent(done.lines, done.note);
    next();
}

void WindowPort::fail(const QString& message) {
    // The state is reset before `failed` goes out, so a command queued by its slot is not dropped.
    m_queue.clear();
    m_active = false;
    m_wait.stop();
    emit failed(message);
    emit idle();
}

void WindowPort::onTransportFailed(const QString& error) {
    // The transport has closed itself.
    markClosed();
    m_active = false;
    fail(m_lostMessage.isEmpty() ? error : m_lostMessage + QLatin1Char('\n') + error);
}

// Unlike fail(), this emits no signal itself.
void WindowPort::closeNow() {
    m_queue.clear();
    m_wait.stop();
    m_active = false;
    if (m_transport.isOpen()) {
        m_transport.close();
        markClosed();
    }
}

void WindowPort::markClosed() { m_sinceClosed.start(); }

}  // namespace corvane
