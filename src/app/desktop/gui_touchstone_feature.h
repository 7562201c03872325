#pragma once

// The Touchstone windows of the main window:
//
//   tbS1P ("Make s1p-files"), "s&1p" (tbS1P1)   TfrmS1p, once a sweep has been received; before that
//                                              "Please make a scan before using this function!"
//   tbS2P ("Make s2p files"), "s&2p" (tbS2P1)   TfrmS2p (and from it TfrmHowTos2p)
//
// The two-port window's passes run through the main window's mode commands and single sweep, and
// hear of each sweep's end (sweepEnded, completed or failed) from the sweep cycle. Continuous
// sweeping stops when a pass starts. With the simulated instrument, a device turner given here turns
// the simulated device around for the second pass.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace corvane {

class FileDialogs;
class GuiSweepControl;
class SweepCycle;
class TfrmHowTos2p;
class TfrmMain;
class TfrmS1p;
class TfrmS2p;

class GuiTouchstoneFeature : public QObject {
    Q_OBJECT
public:
    GuiTouchstoneFeature(TfrmMain& main, FileDialogs& dialogs, GuiSweepControl& sweepControl, SweepCycle& cycle);
    ~GuiTouchstoneFeature() override;

    // Creates the windows, shows and connects the commands. Call once.
    void install();
    void setDeviceTurner(std::function<void(bool turned)> turner);

    TfrmS1p* frmS1p() const;
    TfrmS2p* frmS2p() const;
    TfrmHowTos2p* frmHowTos2p() const;

    void tbS1PClick();
    void tbS2PClick();

private:
    class Sweeps;
    TfrmMain& m_main;
    FileDialogs& m_dialogs;
    SweepCycle& m_cycle;
    std::unique_ptr<Sweeps> m_sweeps;
    QPointer<TfrmS1p> m_frmS1p;
    QPointer<TfrmS2p> m_frmS2p;
    QPointer<TfrmHowTos2p> m_frmHowTos2p;
    bool m_lastSweepCompleted = false;  // how the sweep now ending ended
    bool m_installed = false;
};

inline const QString kMakeAScanFirst = QStringLiteral("Please make a scan before using this function!");

}  // namespace corvane
