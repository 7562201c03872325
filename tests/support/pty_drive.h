#pragma once

// Drives a test whose timers run on a ManualClock against the simulator on a real pseudo-terminal:
// the bytes really go through the kernel and QSerialPort, but no test waits for a time-out to pass.
//
// The line is at rest when every byte the client wrote has been read by the simulator, every byte
// the simulator wrote has reached the client, no answer waits for the line to take it (bytes paced
// out or held back by a pause wait for the clock instead) and a hang-up has been noticed by the client. Those are
// counts, not guesses about time: settle() runs the event loop until they hold. runUntil() then moves the clock on to
// the next timer, settles again, and so on until the condition holds, so the program's timers fire exactly when the
// line has nothing more to deliver before them.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSerialPort>
#include <QTimer>
#include <functional>
#include <vector>

#include "link/serial_transport.h"
#include "sim/pty_simulator.h"
#include "support/manual_clock.h"

namespace corvane::testing {

class PtyDrive {
public:
    // The transport is the client's port; more ports on the same simulator (a calibration window's)
    // are added with addClient(). Each must outlive the drive.
    PtyDrive(ManualClock& clock, PtySimulator& sim, SerialTransport& transport) : m_clock(clock), m_sim(sim) {
        m_wake.setInterval(1);
        addClient(transport);
    }

    void addClient(SerialTransport& transport) {
        m_clients.push_back(&transport);
        m_writtenBefore.push_back(transport.bytesHandedOver());
        QObject::connect(&transport, &LinkTransport::received, &m_context,
                         [this](const QByteArray& b) { m_received += b.size(); });
        rebase();
    }

    bool atRest() const {
        bool hangUpNoticed = true;
        for (const SerialTransport* t : m_clients) hangUpNoticed = hangUpNoticed && (m_sim.isOpen() || !t->isOpen());
        return m_sim.bytesReceived() - m_simReceivedBase == written() &&
               m_sim.bytesSent() - m_simSentBase == m_received && m_sim.bytesAwaitingLine() == 0 && hangUpNoticed;
    }

    // Runs the event loop until the line is at rest; false after limitMs of real time (a guard
    // against a hung test, not a timing requirement).
    bool settle(int limitMs = 10000) {
        QElapsedTimer guard;
        guard.start();
        m_wake.start();  // a wait for events returns at least this often to look at the counts
        for (;;) {
            while (!atRest()) {
                if (guard.elapsed() > limitMs) {
                    m_wake.stop();
                    return false;
                }
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            QCoreApplication::processEvents();  // what the last bytes set off (queued calls)
            if (atRest()) break;
        }
        m_wake.stop();
        return true;
    }

    // Settles and moves the clock on, timer by timer, until done() holds; false when it does not
    // within limitMs of the clock's time.
    bool runUntil(const std::function<bool()>& done, qint64 limitMs = 600000) {
        const qint64 end = m_clock.nowMs() + limitMs;
        for (;;) {
            if (!settle()) return false;
            if (done()) return true;
            const std::optional<qint64> wait = m_clock.untilNext();
            if (!wait || m_clock.nowMs() + *wait > end) return false;
            m_clock.advance(*wait);
        }
    }

    // Settles, then moves the clock on by ms, settling after every timer on the way.
    bool advance(qint64 ms) {
        const qint64 end = m_clock.nowMs() + ms;
        for (;;) {
            if (!settle()) return false;
            const std::optional<qint64> wait = m_clock.untilNext();
            if (!wait || m_clock.nowMs() + *wait > end) break;
            m_clock.advance(*wait);
        }
        m_clock.advance(end - m_clock.nowMs());
        return settle();
    }

    // Bytes lost with a closed line make the counts part ways: start counting afresh (at rest).
    void rebase() {
        m_simReceivedBase = m_sim.bytesReceived() - written();
        m_simSentBase = m_sim.bytesSent() - m_received;
    }

private:
    ManualClock& m_clock;
    PtySimulator& m_sim;
    // Bytes the clients handed to the line since they were added.
    qint64 written() const {
        qint64 n = 0;
        for (size_t i = 0; i < m_clients.size(); ++i) n += m_clients[i]->bytesHandedOver() - m_writtenBefore[i];
        return n;
    }

    std::vector<SerialTransport*> m_clients;
    std::vector<qint64> m_writtenBefore;
    QObject m_context;
    QTimer m_wake;
    qint64 m_received = 0;
    qint64 m_simReceivedBase = 0;
    qint64 m_simSentBase = 0;
};

}  // namespace corvane::testing
