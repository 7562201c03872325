#pragma once

// The main port steps aside while an instrument window (generator, simple generator, DDS
// calibration, information) owns the device, on timers so the interface keeps running:
//
//   begin -> [continuous sweeping switched off, the sweep in flight let finish] -> main port closed
//   -> paDelay -> beforeOpen() -> window opened (it opens its own port on the same device)
//   window closed (its port closed) -> afterClose() -> paDelay -> main port reopened
//   -> paDelay (+ extraWaitMs) -> finished
//
// One window at a time: begin() is refused while a hand-over runs.

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <functional>

#include "app/desktop/gui_calibration_feature.h"
#include "core/clock.h"

namespace corvane {

class Session;

class MainPortHandOver : public QObject {
    Q_OBJECT
public:
    enum class Stage { Idle, WaitingForSweep, MainPortClosed, WindowOpen, WindowClosed, MainPortReopened };

    struct Steps {
        std::function<void()> beforeOpen;              // after the main port closed, before the window shows
        std::function<void(const QString&)> openWith;  // gives the window the device and opens it
        std::function<void()> afterClose;              // the window has closed, before the wait
        int extraWaitMs = 0;                           // after the last paDelay
    };

    // stopContinuous: switches continuous sweeping off (its next tick would take the line). The waits
    // run on `clock`.
    MainPortHandOver(Session& session, Clock& clock, MainPortAccess port, std::function<void()> stopContinuous,
                     QObject* parent = nullptr);

    // Starts the hand-over for `window`; false (nothing done) while another runs.
    bool begin(QDialog* window, Steps steps);
    Stage stage() const { return m_stage; }
    bool running() const { return m_stage != Stage::Idle; }
    QDialog* window() const { return m_window; }

signals:
    void windowOpened(QDialog* window);
    // The main port is back: the hand-over has ended.
    void finished();

private:
    void next();
    void waitThen(Stage stage, int extraMs = 0);
    void closeMainPort();

    Session& m_session;
    MainPortAccess m_port;
    std::function<void()> m_stopContinuous;
    QPointer<QDialog> m_window;
    QMetaObject::Connection m_finished;
    Steps m_steps;
    Timer m_wait;
    Stage m_stage = Stage::Idle;
};

}  // namespace corvane
