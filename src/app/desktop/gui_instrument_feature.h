#pragma once

// The main window's commands for the instrument's own windows:
//
//   generator mode: tbGen, "&Mode" -> "&Generator" (Generator1)   -> "Generator" (TfrmGenPro)
//   "&Tools" -> "Simpel generator" (Simpelgenarator1)             -> "Simple generator" (TfrmGen)
//   tbDDSCalib, "C&alibration" -> "&DDS" (DDS1)                   -> "DDS calibration" (TfrmDDSCalib)
//   tbInfo (ToolButton51Click), "&Info" -> "H&ardware info"        -> "Information" (frmInfo)
//   tbComm, "&Configuration" -> "&Communication"                   -> "Communications" (frmCommunications)
//   "&Info" -> "A&bout"                                            -> "Software information" (frmSWInfo)
//   "&Info" -> "Current setup"                                     -> "Corvane - current configuration"
//
// The generators, the DDS calibration and the information window own the device while they are open:
// the main port steps aside around them (MainPortHandOver). Before the generator window opens the
// status bar is emptied and the marker windows close; when it closes with tbGen still down the main
// window returns to reflection mode as the reflection button does. When the simple generator closes,
// the main window is in reflection mode with return loss and its phase ticked and enabled, transmission
// loss and its phase unticked and disabled, and SWR, R, X and Z enabled. The hardware information from
// the toolbar waits 200 ms more after the main port is back.
//
// After "&Save" in the port window the main window re-opens its connection on the chosen device
// (InstrumentViewHooks::portChosen).

#include <QObject>
#include <QPointer>
#include <functional>

#include "app/desktop/gui_calibration_feature.h"
#include "app/desktop/gui_port_hand_over.h"

class QDialog;

namespace corvane {

class TfrmCommunications;
class TfrmCurrConf;
class TfrmDDSCalib;
class TfrmGen;
class TfrmGenPro;
class TfrmInfo;
class TfrmMain;
class TfrmSWInfo;

struct InstrumentViewHooks {
    std::function<void()> clearStatusBar;            // the nine status panels are emptied
    std::function<void()> closeMarkerWindows;        // the two marker windows close
    std::function<void()> switchToReflection;        // tbRef down and the reflection switch (Reflection2Click)
    std::function<void()> stopContinuousSweeping;    // RunTimer off
    std::function<void(const QString&)> portChosen;  // the port window stored a device: use it now
};

class GuiInstrumentFeature : public QObject {
    Q_OBJECT
public:
    static constexpr int kInfoToolbarExtraWaitMs = 200;

    // A child of the main window; the windows are created here, once.
    // The instrument windows' waits run on `clock`.
    GuiInstrumentFeature(TfrmMain& main, Clock& clock, MainPortAccess port, InstrumentViewHooks hooks);
    ~GuiInstrumentFeature() override;

    // Shows and connects the commands. Call once.
    void install();

    TfrmGenPro* frmGenPro() const;
    TfrmGen* frmGen() const;
    TfrmDDSCalib* frmDDSCalib() const;
    TfrmInfo* frmInfo() const;
    TfrmCommunications* frmCommunications() const;
    TfrmSWInfo* frmSWInfo() const;
    TfrmCurrConf* frmCurrConf() const;
    MainPortHandOver& handOver() { return *m_handOver; }

    // ---- Handlers ---------------------------------------------------------------------------
    void tbGenClick();
    void Generator1Click();
    void Simpelgenarator1Click();
    void tbDDSCalibClick();
    void DDS1Click() { tbDDSCalibClick(); }
    void ToolButton51Click();
    void Haardwareinfo1Click();
    void tbCommClick();
    void Communication1Click() { tbCommClick(); }
    void About1Click();
    void Currentsetup1Click();

signals:
    // A generator or the DDS window has opened (the simulator's bench shows beside it).
    void outputWindowOpened();
    // The main port is back after an instrument window.
    void instrumentWindowFinished();

private:
    void showInformation(int extraWaitMs);
    void afterSimpleGenerator();

    TfrmMain& m_main;
    MainPortAccess m_port;
    InstrumentViewHooks m_hooks;
    MainPortHandOver* m_handOver = nullptr;
    QPointer<TfrmGenPro> m_frmGenPro;
    QPointer<TfrmGen> m_frmGen;
    QPointer<TfrmDDSCalib> m_frmDDSCalib;
    QPointer<TfrmInfo> m_frmInfo;
    QPointer<TfrmCommunications> m_frmCommunications;
    QPointer<TfrmSWInfo> m_frmSWInfo;
    QPointer<TfrmCurrConf> m_frmCurrConf;
    bool m_installed = false;
};

}  // namespace corvane
