#pragma once

// The memories of the main window: "Memories" (Memories1) in the cartesian chart's popup shows
// TfrmMemories, and recalling a memory draws it as a live sweep is drawn:
//
//   1. the record becomes MeasData;
//   2. the frequency axis, SweepStart and SweepStop become the record's Start ... Stop, and the step
//      setting the record's own (so the drawing, the exports and the next sweep take all its points
//      and no more);
//   3. the record's mode is switched to with the mode commands (reflection for 1 and 7,
//      transmission for 0 and 6, none for anything else), which reset the curves and the charts;
//   4. reflection: the curve menu's SWR, R, X, Z, Return Loss and Phase (RL) ticks from the
//      record's show flags, the ticked curves drawn in the order SWR, R, X, Z, Phase (Z), Return
//      Loss, Phase (RL), and the Smith chart drawn anew; transmission: Transmission Loss and
//      Phase (TL) likewise.
//
// A sweep that starts (the sweep cycle's sweepStarted) puts the memory squares out.

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace corvane {

class CartesianView;
class FileDialogs;
class GuiSweepControl;
class SmithView;
class SweepCycle;
class TfrmMain;
class TfrmMemories;

class GuiMemoriesFeature : public QObject {
    Q_OBJECT
public:
    GuiMemoriesFeature(TfrmMain& main, FileDialogs& dialogs, SweepCycle& cycle, GuiSweepControl& sweepControl,
                       CartesianView& cartesian, SmithView& smith);
    ~GuiMemoriesFeature() override;

    // Creates the window, shows and connects "Memories", and puts the squares out at each sweep
    // start. Call once, after the sweep control is installed.
    void install();

    TfrmMemories* frmMemories() const;
    void Memories1Click();

private:
    class Host;
    TfrmMain& m_main;
    FileDialogs& m_dialogs;
    SweepCycle& m_cycle;
    std::unique_ptr<Host> m_host;
    QPointer<TfrmMemories> m_frmMemories;
    bool m_installed = false;
};

// Shows a tool window centred on the main window (or raises it when it is on screen already).
void showCentredOn(QWidget* window, const QWidget* over);

}  // namespace corvane
