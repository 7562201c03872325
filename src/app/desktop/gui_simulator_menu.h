#pragma once

// The "Simulator" menu of the main window when the program runs on the built-in simulated
// instrument: it chooses the device connected to the simulator's port, exactly as a user would plug
// an open, a short, a load or a device under test into the real instrument. It also shows the bench
// beside the instrument: a frequency counter and a receiver for the DDS clock calibration.

#include <QObject>
#include <memory>

class QAction;
class QMenu;

namespace corvane {

class Messages;
class PtySimulator;
class TfrmMain;

class SimBenchWindow;

class SimulatorMenu : public QObject {
    Q_OBJECT
public:
    SimulatorMenu(TfrmMain& main, PtySimulator& simulator);
    ~SimulatorMenu() override;
    QMenu* menu() const { return m_menu; }
    // The bench window with the frequency counter and the receiver ("&Bench: counter and receiver").
    void showBench();
    SimBenchWindow* bench() const { return m_bench.get(); }
    // Connects the named device; a malformed name shows the accepted forms.
    bool chooseDevice(const QString& name);
    // Turns the connected device around (its ports swapped), as "Device turned &around" does.
    void setMirrored(bool mirrored);

private:
    void askForDevice();
    void markCurrent();

    TfrmMain& m_main;
    PtySimulator& m_simulator;
    QMenu* m_menu = nullptr;
    QAction* m_mirrored = nullptr;
    std::unique_ptr<SimBenchWindow> m_bench;
};

}  // namespace corvane
