/*
 * Opens the calibration window for the mode shown and lends it the serial line while it is open. A
 * click starts a chain of stages driven by one single-shot timer: let a running sweep end, close
 * the main port, pause, open the window, pause after it closes, reopen the main port, pause,
 * report the end. m_stage tells the timer handler which step is next and blocks further clicks
 * until the chain is back at Idle. Apart from that chain, m_setState follows what happens to the
 * set of each kind, and activeSetStateChanged tells listeners to look again.
 */
#include "app/desktop/gui_calibration_feature.h"

#include <QAction>
#include <algorithm>

#include "app/desktop/frm_main.h"
#include "calibration/cal_files.h"
#include "core/session.h"
#include "ui/calibration/frm_load_cal_r.h"
#include "ui/calibration/frm_load_cal_t.h"
#include "ui/calibration/frm_ref_calib.h"
#include "ui/calibration/frm_tra_calib.h"

namespace corvane {

namespace {
constexpr int kSweepPollMs = 20;  // how often a waiting calibration command looks for the sweep's end
}  // namespace

GuiCalibrationFeature::GuiCalibrationFeature(TfrmMain& main, Clock& clock, MainPortAccess port)
    : QObject(&main), m_main(main), m_port(std::move(port)), m_wait(clock) {
    const QString folder = main.paths().calibrationDir();
    m_frmRefCalib = new TfrmRefCalib(main.session(), main.messages(), clock, folder, main.paths().dataDir(), &main);
    m_frmTraCalib = new TfrmTraCalib(main.session(), main.messages(), clock, folder, main.paths().dataDir(), &main);
    m_wait.setSingleShot(true);
    connect(&m_wait, &Timer::timeout, this, &GuiCalibrationFeature::nextStage);
    for (CalibrationWindow* w : {static_cast<CalibrationWindow*>(m_frmRefCalib.data()),
                                 static_cast<CalibrationWindow*>(m_frmTraCalib.data())}) {
        connect(w, &QDialog::finished, this, [this, w] {
            // m_window names the window the current command opened; the other one finishing must
            // not hand the line back.
            if (w == m_window) windowClosed();
        });
        connect(&w->acquisition(), &CalibrationAcquisition::standardStored, this, [this, w] {
            m_setState.standardMeasured(w->kind());
            emit activeSetStateChanged();
        });
        connect(w, &CalibrationWindow::calibrationSaved, this, [this, w](const QString& comment) {
            // The state changes before the caption is set, so a caption that depends on unsaved
            // readings already sees the set as saved.
            setSaved(w->kind());
            if (m_view.setChartCaption) m_view.setChartCaption(comment);
        });
    }
}

GuiCalibrationFeature::~GuiCalibrationFeature() = default;

void GuiCalibrationFeature::setLoaded(CalKind kind) {
    m_setState.loaded(kind);
    emit activeSetStateChanged();
}

void GuiCalibrationFeature::setDefault(CalKind kind) {
    m_setState.defaultSet(kind);
    emit activeSetStateChanged();
}

void GuiCalibrationFeature::setSaved(CalKind kind) {
    m_setState.saved(kind);
    emit activeSetStateChanged();
}

void GuiCalibrationFeature::setLoadWindows(TfrmLoadcalR* reflection, TfrmLoadCalT* transmission) {
    const auto wire = [](CalibrationWindow* window, LoadCalWindow* list) {
        if (!window) return;
        if (!list) {
            window->setLoadHandler({});
            return;
        }
        // The handler is kept by the calibration window and can outlive the list, so it holds a
        // guarded pointer and returns null once the list is gone.
        QPointer<LoadCalWindow> guarded(list);
        window->setLoadHandler([guarded](QWidget*) -> QDialog* {
            if (!guarded) return nullptr;
            guarded->open();
            return guarded.data();
        });
        connect(list, &LoadCalWindow::setUsed, window, [window](const UseSetOutcome& outcome) {
            window->setComment(outcome.comment);
            window->FillCharts();
        });
    };
    wire(m_frmRefCalib, reflection);
    wire(m_frmTraCalib, transmission);
}

void GuiCalibrationFeature::install() {
    // A second pass would connect the actions again, and one click would then run the handler
    // twice.
    if (m_installed) return;
    m_installed = true;
    for (MainActionMember name : {&MainActions::ToolButton22, &MainActions::Reflection1}) {
        QAction* a = (m_main.actions().*name);
        if (!a) continue;
        a->setVisible(true);
        connect(a, &QAction::triggered, this, &GuiCalibrationFeature::ToolButton22Click);
    }
}

void GuiCalibrationFeature::ToolButton22Click() {
    if (m_stage != Stage::Idle) return;
    CalibrationWindow* window = nullptr;
    if (m_main.isReflectionMode())
        window = m_frmRefCalib;
    else if (m_main.isTransmissionMode())
        window = m_frmTraCalib;
    if (!window) return;
    const bool inFlight = m_port.sweepInFlight && m_port.sweepInFlight();
    // Continuous sweeping ends first (as its own button would end it), or its next tick would take
    // the line from the window, and its sweep in flight is let finish: while it runs a sweep is in
    // flight nearly all the time, so a refusal would leave the command without effect. A command
    // during a single sweep is refused.
    QAction* run = m_main.actions().tbRun;
    const bool continuous = run && run->isChecked();
    if (inFlight && !continuous) return;
    m_window = window;
    // The action is checked here, so triggering it unchecks it and runs the same handlers as a
    // click by the user.
    if (continuous) run->trigger();
    if (inFlight) {
        m_stage = Stage::WaitingForSweep;
        m_wait.start(kSweepPollMs);
        return;
    }
    closeMainPort();
}

void GuiCalibrationFeature::closeMainPort() {
    if (m_port.closePort) m_port.closePort();
    waitThen(Stage::MainPortClosed);
}

void GuiCalibrationFeature::waitThen(Stage stage) {
    m_stage = stage;
    // A negative paDelay counts as no pause: -5 starts the timer with 0, 250 with 250.
    m_wait.start(std::max(0, m_main.session().paDelay));
}

void GuiCalibrationFeature::nextStage() {
    switch (m_stage) {
        case Stage::WaitingForSweep:
            // The stage stays the same while polling, so each timeout returns here; a sweep ending
            // 50 ms after the click is noticed at the 60 ms poll.
            if (m_port.sweepInFlight && m_port.sweepInFlight())
                m_wait.start(kSweepPollMs);  // the sweep cycle's own time-out bounds this wait
            else
                closeMainPort();
            break;
        case Stage::MainPortClosed:
            if (!m_window) {
                // The window was destroyed during the pause; going on as if it had closed still
                // gets the main port reopened.
                windowClosed();
                return;
            }
            // Set before open(): if the window finishes inside that call, the stage moves on to
            // WindowClosed, and setting it afterwards would overwrite that and stall the chain
            // with the main port closed.
            m_stage = Stage::WindowOpen;
            m_window->setPortName(m_port.portName ? m_port.portName() : QString());
            m_window->open();
            break;
        case Stage::WindowClosed:
            if (m_port.reopenPort) m_port.reopenPort();
            waitThen(Stage::MainPortReopened);
            break;
        case Stage::MainPortReopened:
            // Back to Idle before the callbacks, so that a listener can start the next calibration
            // at once.
            m_stage = Stage::Idle;
            m_window = nullptr;
            if (m_view.activeSetChanged) m_view.activeSetChanged();
            emit calibrationFinished();
            break;
        // Idle and WindowOpen have no timed step; a click or the closing window moves them on.
        default:
            break;
    }
}

void GuiCalibrationFeature::windowClosed() {
    // MainPortClosed is accepted for a window that vanished before opening; in later stages a
    // repeated call must not restart the pause.
    if (m_stage != Stage::WindowOpen && m_stage != Stage::MainPortClosed) return;
    // The window has closed its port; the line gets paDelay to settle before the main port takes it.
    waitThen(Stage::WindowClosed);
}

}  // namespace corvane
