#pragma once

// The composition of the desktop program: the shared state, the message boxes, the main window and
// every feature installed into it, in the order the windows are created.

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "app/desktop/gui_message_box.h"
#include "core/clock.h"
#include "core/extended.h"

namespace corvane {

class CartesianFeature;
class GuiAnalysisFeature;
class GuiCableFeature;
class FileDialogs;
class GuiFilesFeature;
class GuiMemoriesFeature;
class GuiPictureFeature;
class GuiTouchstoneFeature;
class GuiCalibrationFeature;
class GuiInstrumentFeature;
class TfrmLoadCalT;
class TfrmLoadcalR;
class DeviceWatcher;
class GuiSchedulerFeature;
class GuiSmoothingFeature;
class GuiSweepControl;
class InstrumentViewFeature;
class PtySimulator;
class QuitSignals;
class RememberingFileDialogs;
class SerialTransport;
class Session;
class SimStandardConnector;
class StatusFields;
class SimulatorMenu;
class SmithFeature;
class SweepCycle;
class SweepDisplay;
class SweepMessages;
class TfrmMain;
class ViewGroup;

struct GuiOptions {
    QString dataDir;            // --data-dir
    QString port;               // --port
    bool simulate = false;      // --simulate
    QString simulatedDevice;    // --simulate=DEVICE
    QString simulatorLinkPath;  // where the simulator's port appears as a link (tests); "": its terminal
    QString screenshot;         // --screenshot FILE: save the main window and exit
    bool sweepOnStart = false;  // --sweep: one single sweep after start-up
    // Pictures for the manual:
    std::optional<double> noise;     // --noise UNITS: the built-in simulator's noise (A/D units)
    bool markerToMinimum = false;    // --marker-to-minimum: "Marker to minimum" before the picture
    bool calibrationWindow = false;  // --calibration-window: the mode's calibration window, pictured
    bool startupTime = false;        // --startup-time: print the ms from process start to the painted window
    int continuousSweeps = -1;       // --continuous N: sweep continuously, N sweeps (0: no end); -1: not asked
    bool keepTraces = false;         // --keep-traces: with --continuous, "Keep traces" on
};

class GuiApp : public QObject {
    Q_OBJECT
public:
    // messages: where message boxes go (tests record them); by default real message boxes. clock: what
    // every timer of the engine and of the built-in simulator runs on (tests move it themselves).
    explicit GuiApp(GuiOptions options, Messages* messages = nullptr, Clock& clock = Clock::system(),
                    QObject* parent = nullptr);
    ~GuiApp() override;

    // Where file dialogs go (tests answer them); by default real dialogs. Set before start().
    void setFileDialogs(FileDialogs* dialogs) { m_dialogs = dialogs; }

    // Builds and shows the main window; false with an error text when the program cannot start.
    bool start(QString* error);
    TfrmMain* mainWindow() const { return m_main.get(); }
    Session& session() { return *m_session; }
    // A quit signal came while start() ran: the program ends without entering its event loop.
    bool quitRequested() const { return m_quitRequested; }
    // The program's exit status once its event loop has ended: kExitOk, or what went wrong in a
    // --screenshot run (kExitSweepFailed wins over kExitPictureNotSaved).
    static constexpr int kExitOk = 0;
    static constexpr int kExitSweepFailed = 2;      // --sweep: no sweep was drawn (failed, refused, not started)
    static constexpr int kExitPictureNotSaved = 4;  // --screenshot FILE could not be written
    int exitCode() const { return m_exitCode; }
    SweepCycle* sweepCycle() const { return m_cycle.get(); }
    SerialTransport* transport() const { return m_transport.get(); }
    PtySimulator* simulator() const { return m_simulator.get(); }
    // The device the sweeps go to.
    QString portName() const;
    GuiInstrumentFeature* instrumentFeature() const { return m_instrument; }
    SimulatorMenu* simulatorMenu() const { return m_simulatorMenu; }
    GuiAnalysisFeature* analysisFeature() const { return m_analysis; }
    GuiSmoothingFeature* smoothingFeature() const { return m_smoothing; }
    GuiSchedulerFeature* schedulerFeature() const { return m_scheduler; }

private:
    bool startSimulator(QString* error);
    void createCalibrationWindows();
    void createInstrumentWindows();
    // A set became active (chosen in a list or measured): the chart shows its range and comment.
    void showActiveSet(Extended start, Extended stop, const QString& comment);
    // The chart caption of the set in use (marked while it holds unsaved readings) and the
    // calibration status field, for the mode shown.
    void showChartCaption(const QString& comment);
    void showCalibrationStatus();
    // The connection field: "Simulator" or the port, and its state.
    void showConnection();

    GuiOptions m_options;
    Clock& m_clock;  // every timer of the engine runs on it
    std::unique_ptr<Session> m_session;
    std::unique_ptr<Messages> m_ownMessages;
    Messages* m_messages = nullptr;
    std::unique_ptr<FileDialogs> m_ownDialogs;
    FileDialogs* m_dialogs = nullptr;
    std::unique_ptr<RememberingFileDialogs> m_rememberingDialogs;  // in front of m_dialogs
    std::unique_ptr<PtySimulator> m_simulator;
    // The calibration windows' standards on the simulator; outlives the windows that use it.
    std::unique_ptr<SimStandardConnector> m_standardConnector;
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<SerialTransport> m_transport;
    std::unique_ptr<SweepMessages> m_sweepMessages;  // the sweep cycle's messages (see the scheduler)
    std::unique_ptr<SweepCycle> m_cycle;
    DeviceWatcher* m_deviceWatcher = nullptr;
    SimulatorMenu* m_simulatorMenu = nullptr;
    StatusFields* m_statusFields = nullptr;
    CartesianFeature* m_cartesian = nullptr;
    SmithFeature* m_smith = nullptr;
    InstrumentViewFeature* m_instruments = nullptr;
    ViewGroup* m_viewGroup = nullptr;
    GuiSweepControl* m_sweepControl = nullptr;
    SweepDisplay* m_sweepDisplay = nullptr;
    GuiCalibrationFeature* m_calibration = nullptr;
    GuiInstrumentFeature* m_instrument = nullptr;
    GuiCableFeature* m_cables = nullptr;
    TfrmLoadCalT* m_frmLoadCalT = nullptr;
    TfrmLoadcalR* m_frmLoadcalR = nullptr;
    GuiFilesFeature* m_files = nullptr;
    GuiMemoriesFeature* m_memories = nullptr;
    GuiTouchstoneFeature* m_touchstone = nullptr;
    GuiPictureFeature* m_pictures = nullptr;
    GuiAnalysisFeature* m_analysis = nullptr;
    GuiSmoothingFeature* m_smoothing = nullptr;
    GuiSchedulerFeature* m_scheduler = nullptr;
    QuitSignals* m_quitSignals = nullptr;
    bool m_quitRequested = false;
    int m_exitCode = kExitOk;
};

}  // namespace corvane
