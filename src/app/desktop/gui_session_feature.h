#pragma once

// The remembered session in the running program: at the first display the sweep range and steps,
// the view, the window's size and place and the file dialogs' last folders come back from the
// settings file (setup/remembered_session.h), after the calibration set has set its own range; on
// SaveSetup they are written back. The single-frequency view shows the last sweep, so it comes back
// with the first sweep (unless the user has chosen another view by then).

#include <QObject>

#include "setup/remembered_session.h"

namespace corvane {

class GuiSweepControl;
class SweepCycle;
class IniFile;
class RememberingFileDialogs;
class TfrmMain;

class GuiSessionFeature : public QObject {
    Q_OBJECT
public:
    GuiSessionFeature(TfrmMain& main, GuiSweepControl& sweeps, SweepCycle& cycle, RememberingFileDialogs& dialogs);

    // Adds the first-display step and the save step. Call after the features whose first-display
    // steps set the range (the calibration's), so the remembered one comes last.
    void install();

private:
    void restore();
    // Presses the view's button where the view can be shown; false when it could not.
    bool showView(const QString& view);
    void save(IniFile& ini) const;
    RememberedSession current() const;

    TfrmMain& m_main;
    GuiSweepControl& m_sweeps;
    SweepCycle& m_cycle;
    QMetaObject::Connection m_viewAfterSweep;
    RememberingFileDialogs& m_dialogs;
};

}  // namespace corvane
