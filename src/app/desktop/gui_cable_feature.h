#pragma once

// The main window's cable and reference-plane commands:
//   "Ca&ble offset" (tbCableOffset1) and the tools toolbar's tbCableOffset open "Cable offset", not
//     modal and on top; while its box is ticked every reflection sweep is corrected with its run time;
//   "&Cable length" (tbToolCableLength1) and tbToolCableLength switch to reflection (when another
//     mode is on) and open "Cable length and velocity calculations"; its calculations (CalcLength and
//     CalcVelocity) run when a sweep has completed, after its correction, while MeasCableLength or
//     MeasVelocity is set;
//   "Simple SOLT model settings" (SimpleSOLTmodelsetting1) and "&Moving calibration"
//     (Delayadjustment1) of the calibration menu open their modal windows; both items are present
//     but not shown.
// A message of the cable tool ends continuous sweeping first, so that it is shown once and not
// again after every following sweep.

#include <QObject>
#include <QPointer>
#include <memory>

namespace corvane {

class GuiSweepControl;
class SweepCycle;
class TfrmCableLength;
class TfrmCableOffset;
class TfrmMain;
class TfrmOffset;
class TfrmSOLTSetting;

class GuiCableFeature : public QObject {
    Q_OBJECT
public:
    // A child of the main window; creates the four windows once. The sweep display takes the cable
    // offset window (frmCableOffset) for its correction.
    GuiCableFeature(TfrmMain& main, SweepCycle& cycle, GuiSweepControl& sweep);
    ~GuiCableFeature() override;

    // Shows and connects the commands, and joins the end of the sweeps. Call once, after the sweep
    // control is installed.
    void install();

    TfrmCableOffset* frmCableOffset() const;
    TfrmSOLTSetting* frmSOLTSetting() const;
    TfrmOffset* frmOffset() const;
    TfrmCableLength* frmCableLength() const;

    void tbCableOffsetClick();
    void tbToolCableLengthClick();
    void SimpleSOLTmodelsetting1Click();
    void Delayadjustment1Click();

signals:
    // "Write calibration back" made an adjusted set the active one: the chart caption shows it.
    void activeSetChanged(const QString& comment);

private:
    class ToolMessages;
    class ToolSweeps;
    void sweepCompleted();

    TfrmMain& m_main;
    SweepCycle& m_cycle;
    GuiSweepControl& m_sweep;
    std::unique_ptr<ToolMessages> m_toolMessages;
    std::unique_ptr<ToolSweeps> m_toolSweeps;
    QPointer<TfrmCableOffset> m_frmCableOffset;
    QPointer<TfrmSOLTSetting> m_frmSOLTSetting;
    QPointer<TfrmOffset> m_frmOffset;
    QPointer<TfrmCableLength> m_frmCableLength;
    bool m_installed = false;
};

}  // namespace corvane
