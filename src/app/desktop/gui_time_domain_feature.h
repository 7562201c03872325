#pragma once

// The "Time domain" view of the main window: "&Time domain" in the View menu (Timedomain1) and
// tbTimeDomain in the view toolbar, one of the views of the view group (gui_view_group.h). The view shows the
// time domain of the last corrected reflection sweep; it is computed when the view comes on screen
// and after every sweep while it is there. The buttons work in reflection mode only (the view needs
// a reflection sweep); leaving reflection while the view is shown brings the cartesian chart back.
//
// The velocity factor follows the cable tool ("Cable length and velocity calculations"): its known
// velocity factor, or the one it calculated last; the view's own field can change it. The view's
// harmonic sweep is set as the sweep entry's "&Use" sets a range (limits and warnings included),
// and a single sweep follows.

#include <QObject>

namespace corvane {

class GuiSweepControl;
class SweepCycle;
class TfrmCableLength;
class TfrmMain;
class TimeDomainView;

class GuiTimeDomainFeature : public QObject {
    Q_OBJECT
public:
    // A child of the main window; creates the view and adds it to the window's views.
    GuiTimeDomainFeature(TfrmMain& main, SweepCycle& cycle, GuiSweepControl& sweep);

    // Shows and connects the commands; before the view group, which follows what they did.
    void install();
    // The velocity factor follows the cable tool's from now on.
    void followCableTool(TfrmCableLength* tool);

    TimeDomainView& view() { return *m_view; }
    bool shown() const;

    void tbTimeDomainClick();
    void Timedomain1Click();

private:
    void refresh();

    TfrmMain& m_main;
    SweepCycle& m_cycle;
    GuiSweepControl& m_sweep;
    TimeDomainView* m_view = nullptr;
    bool m_installed = false;
};

}  // namespace corvane
