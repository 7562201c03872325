/*
 * Runs the hand-over as a state machine on one timer: m_stage says what is being waited for, and
 * next() does the step that is due when the timer fires. begin() arms the first wait and the later
 * stages arm the next, except while the window is open, when the dialog's finished signal moves
 * things on.
 */
#include "app/desktop/gui_port_hand_over.h"

#include <algorithm>

#include "core/session.h"

namespace corvane {

namespace {
constexpr int kSweepPollMs = 20;  // how often the hand-over looks for the end of the sweep in flight
}

MainPortHandOver::MainPortHandOver(Session& session, Clock& clock, MainPortAccess port,
                                   std::function<void()> stopContinuous, QObject* parent)
    : QObject(parent),
      m_session(session),
      m_port(std::move(port)),
      m_stopContinuous(std::move(stopContinuous)),
      m_wait(clock) {
    m_wait.setSingleShot(true);
    connect(&m_wait, &Timer::timeout, this, &MainPortHandOver::next);
}

bool MainPortHandOver::begin(QDialog* window, Steps steps) {
    if (m_stage != Stage::Idle || !window) return false;
    m_window = window;
    m_steps = std::move(steps);
    if (m_stopContinuous) m_stopContinuous();
    if (m_port.sweepInFlight && m_port.sweepInFlight()) {
        // The sweep cycle's own time-out bounds this wait.
        m_stage = Stage::WaitingForSweep;
        m_wait.start(kSweepPollMs);
        return true;
    }
    closeMainPort();
    return true;
}

void MainPortHandOver::closeMainPort() {
    if (m_port.closePort) m_port.closePort();
    waitThen(Stage::MainPortClosed);
}

void MainPortHandOver::waitThen(Stage stage, int extraMs) {
    m_stage = stage;
    // Negative delays count as 0 and the two are added: paDelay 100 with extraMs 50 waits 150 ms.
    m_wait.start(std::max(0, m_session.paDelay) + std::max(0, extraMs));
}

void MainPortHandOver::next() {
    switch (m_stage) {
        case Stage::WaitingForSweep:
            if (m_port.sweepInFlight && m_port.sweepInFlight())
                m_wait.start(kSweepPollMs);
            else
                closeMainPort();
            break;
        case Stage::MainPortClosed: {
            if (m_steps.beforeOpen) m_steps.beforeOpen();
            // The window can be destroyed during the waits, which the QPointer shows as null; the
            // main port is then still reopened, by way of WindowClosed.
            if (!m_window) {
                waitThen(Stage::WindowClosed);
                return;
            }
            m_stage = Stage::WindowOpen;
            // Connected before openWith(), so a window that closes while being opened is noticed
            // too. The handler disconnects itself; otherwise a later hand-over of the same dialog
            // would run it twice.
            m_finished = connect(m_window, &QDialog::finished, this, [this] {
                disconnect(m_finished);
                if (m_steps.afterClose) m_steps.afterClose();
                // The window has closed its port; the line gets paDelay before the main port takes it.
                waitThen(Stage::WindowClosed);
            });
            const QString device = m_port.portName ? m_port.portName() : QString();
            if (m_steps.openWith) m_steps.openWith(device);
            emit windowOpened(m_window);
            break;
        }
        case Stage::WindowClosed:
            if (m_port.reopenPort) m_port.reopenPort();
            waitThen(Stage::MainPortReopened, m_steps.extraWaitMs);
            break;
        case Stage::MainPortReopened:
            // Idle is set before the signal, so a slot of finished() can call begin() for the next
            // window.
            m_stage = Stage::Idle;
            m_window = nullptr;
            emit finished();
            break;
        case Stage::Idle:
        case Stage::WindowOpen:
            break;
    }
}

}  // namespace corvane
