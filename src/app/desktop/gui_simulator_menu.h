#pragma once

// The "Simulator" menu of the main window when the program runs on the built-in simulated
// instrument: it chooses the device connected to the simulator's port, exactly as a user would plug
// an open, a short, a load or a device under test into the real instrument.

#include <QObject>

class QAction;
class QMenu;

namespace corvane {

class Messages;
class PtySimulator;
class TfrmMain;

class SimulatorMenu : public QObject {
    Q_OBJECT
public:
    SimulatorMenu(TfrmMain& main, PtySimulator& simulator);
    QMenu* menu() const { return m_menu; }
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
};

}  // namespace corvane
