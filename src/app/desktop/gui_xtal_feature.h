#pragma once

// The crystal tools in the main window: "Xtal motional parameters" (Xtalmeasurements1) opens
// TfrmXtal, whose sweep steps start single sweeps through the sweep control, set and restore the
// cartesian chart's frequency axis and clear the chart; its "Trim sens" and "Pulling range" open
// TfrmTS and TfrmPulling. The windows are made once, at installation.

#include <QObject>
#include <QPointer>

#include "tools/xtal_procedure.h"

namespace corvane {

class CartesianView;
class FileDialogs;
class GuiSweepControl;
class TfrmMain;
class TfrmPulling;
class TfrmTS;
class TfrmXtal;

class XtalFeature : public QObject, private XtalSweeps {
    Q_OBJECT
public:
    // The windows' save dialogs go through `dialogs`.
    XtalFeature(TfrmMain& main, FileDialogs& dialogs, GuiSweepControl& sweepControl, CartesianView& cartesian);
    ~XtalFeature() override;

    // Creates the windows and shows and connects the command. Call once.
    void install();

    TfrmXtal* frmXtal() const;
    TfrmPulling* frmPulling() const { return m_frmPulling; }
    TfrmTS* frmTS() const { return m_frmTS; }

    void Xtalmeasurements1Click();

private:
    // The steps' sweeps: the single sweep of the sweep control, the mode button, the chart's axis.
    bool startSweep() override;
    bool reflectionSelected() const override;
    void setFrequencyAxis(Extended lowMHz, Extended highMHz) override;
    void clearChart() override;

    TfrmMain& m_main;
    FileDialogs& m_dialogs;
    GuiSweepControl& m_sweepControl;
    CartesianView& m_cartesian;
    QPointer<TfrmXtal> m_frmXtal;
    TfrmPulling* m_frmPulling = nullptr;
    TfrmTS* m_frmTS = nullptr;
};

}  // namespace corvane
