#pragma once

// The main window's calibration commands: the toolbar button ToolButton22 ("Make calibration files
// for Reflection mode") and the menu item "&Calibration" (Reflection1) under "C&alibration" open the
// reflection calibration window when tbRef is down and the transmission one when tbTra is down.
//
// Around the window the main port steps aside, on timers (the interface keeps running):
//   command -> main port closed -> paDelay -> window opened (it opens its own port on the same device)
//   window closed (its port closed) -> paDelay -> main port reopened -> paDelay -> the main window
//   refreshes what it shows of the active set (activeSetChanged) -> idle.
// During continuous sweeping the command first switches it off and lets its sweep in flight end
// (WaitingForSweep). It is ignored while a single sweep is in flight or this sequence is running.
//
// The sweep cycle and its port belong to the main window's link feature, reached through
// MainPortAccess; the chart caption and the active-set display through CalibrationViewHooks. Empty
// hooks are skipped.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "calibration/active_set_state.h"
#include "core/clock.h"
#include "ui/calibration/frm_ref_calib.h"
#include "ui/calibration/frm_tra_calib.h"

namespace corvane {

class TfrmLoadCalT;
class TfrmLoadcalR;
class TfrmMain;

struct MainPortAccess {
    std::function<QString()> portName;    // the device the main port uses ("" = none chosen)
    std::function<bool()> sweepInFlight;  // Measuring, GettingData or DisplayData: refuse the command
    std::function<void()> closePort;      // close the main port and hold it closed (no device-change reopen)
    std::function<void()> reopenPort;     // release the hold and open the main port again
};

struct CalibrationViewHooks {
    // A set was saved: the main cartesian chart's caption becomes the comment.
    std::function<void(const QString& comment)> setChartCaption;
    // The window has closed and the main port is back: show the active set as it now is (readings
    // measured, set used or saved in the window).
    std::function<void()> activeSetChanged;
};

class GuiCalibrationFeature : public QObject {
    Q_OBJECT
public:
    enum class Stage {
        Idle,
        WaitingForSweep,  // the sweep in flight ends before the main port closes
        MainPortClosed,   // waiting paDelay before the window opens
        WindowOpen,
        WindowClosed,      // waiting paDelay before the main port reopens
        MainPortReopened,  // waiting paDelay before the sequence ends
    };

    // A child of the main window. The windows are created here, once; the waits run on `clock`.
    GuiCalibrationFeature(TfrmMain& main, Clock& clock, MainPortAccess port);
    ~GuiCalibrationFeature() override;

    void setViewHooks(CalibrationViewHooks hooks) { m_view = std::move(hooks); }
    // The load windows (set lists): "&Load" in each calibration window opens its mode's list,
    // and "Use set" there puts the set's comment into the calibration window and redraws its charts.
    // Without them "&Load" stays hidden.
    void setLoadWindows(TfrmLoadcalR* reflection, TfrmLoadCalT* transmission);

    // Shows and connects ToolButton22 and Reflection1. Call once.
    void install();

    // Whether each kind's set in use holds readings measured since it was loaded or saved. The
    // windows' measurements and saves are seen here; a set chosen in a list, or written back by
    // another window, is reported with setLoaded() or setSaved().
    const ActiveSetState& activeSetState() const { return m_setState; }
    void setLoaded(CalKind kind);
    void setSaved(CalKind kind);
    void setDefault(CalKind kind);  // the built-in default set is in use

    TfrmRefCalib* frmRefCalib() const { return m_frmRefCalib; }
    TfrmTraCalib* frmTraCalib() const { return m_frmTraCalib; }
    Stage stage() const { return m_stage; }
    // The window the running sequence opened (nullptr when idle).
    CalibrationWindow* openWindow() const { return m_window; }

    void ToolButton22Click();
    void Reflection1Click() { ToolButton22Click(); }

signals:
    // The whole sequence has ended: the main port is open again.
    void calibrationFinished();
    // activeSetState() changed (before any caption of the change is shown).
    void activeSetStateChanged();

private:
    void nextStage();
    void closeMainPort();
    void windowClosed();
    void waitThen(Stage stage);

    TfrmMain& m_main;
    MainPortAccess m_port;
    CalibrationViewHooks m_view;
    ActiveSetState m_setState;
    QPointer<TfrmRefCalib> m_frmRefCalib;
    QPointer<TfrmTraCalib> m_frmTraCalib;
    QPointer<CalibrationWindow> m_window;
    Timer m_wait;
    Stage m_stage = Stage::Idle;
    bool m_installed = false;
};

}  // namespace corvane
