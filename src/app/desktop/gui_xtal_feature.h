#pragma once

// The crystal tools in the main window: "Xtal motional parameters" (Xtalmeasurements1) opens
// TfrmXtal, whose sweep steps start single sweeps through the sweep control, set and restore the
// cartesian chart's frequency axis and clear the chart; its "Trim sens" and "Pulling range" open
// TfrmTS and TfrmPulling. The windows are made once, at installation.

#include <QObject>

namespace corvane {

class CartesianView;
class GuiSweepControl;
class TfrmMain;
class TfrmPulling;
class TfrmTS;
class TfrmXtal;

class XtalFeature : public QObject {
    Q_OBJECT
public:
    XtalFeature(TfrmMain& main, GuiSweepControl& sweepControl, CartesianView& cartesian);

    // Creates the windows and shows and connects the command. Call once.
    void install();

    TfrmXtal* frmXtal() const { return m_frmXtal; }
    TfrmPulling* frmPulling() const { return m_frmPulling; }
    TfrmTS* frmTS() const { return m_frmTS; }

    void Xtalmeasurements1Click();

private:
    TfrmMain& m_main;
    GuiSweepControl& m_sweepControl;
    CartesianView& m_cartesian;
    TfrmXtal* m_frmXtal = nullptr;
    TfrmPulling* m_frmPulling = nullptr;
    TfrmTS* m_frmTS = nullptr;
};

}  // namespace corvane
