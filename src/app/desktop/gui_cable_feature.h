#pragma once

// The main window's cable and reference-plane commands:
//   "Ca&ble offset" (tbCableOffset1) and the tools toolbar's tbCableOffset open "Cable offset", not
//     modal and on top; while its box is ticked every reflection sweep is corrected with its run time;
//   "&Cable length" (tbToolCableLength1) and tbToolCableLength switch to reflection (when another
//     mode is on) and open "Cable length and velocity calculations"; its calculations run at the end
//     of every sweep while MeasCableLength or MeasVelocity is set (the sweep cycle's CalcLength and
//     CalcVelocity);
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
class SweepDisplay;
class TfrmCableLength;
class TfrmCableOffset;
class TfrmMain;
class TfrmOffset;
class TfrmSOLTSetting;

class GuiCableFeature : public QObject {
    Q_OBJECT
public:
    // A child of the main window; creates the four windows once.
    GuiCableFeature(TfrmMain& main, SweepCycle& cycle, GuiSweepControl& sweep, SweepDisplay& display);
    ~GuiCableFeature() override;

    // Shows and connects the commands, and joins the sweep's correction and end. Call once, after the
    // sweep display and the sweep control are installed.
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
    void sweepEnded();

    TfrmMain& m_main;
    SweepCycle& m_cycle;
    GuiSweepControl& m_sweep;
    SweepDisplay& m_display;
    std::unique_ptr<ToolMessages> m_toolMessages;
    QPointer<TfrmCableOffset> m_frmCableOffset;
    QPointer<TfrmSOLTSetting> m_frmSOLTSetting;
    QPointer<TfrmOffset> m_frmOffset;
    QPointer<TfrmCableLength> m_frmCableLength;
    bool m_installed = false;
};

}  // namespace corvane
