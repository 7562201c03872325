#pragma once

// Every command of the main window as a typed member: `actions.tbRef`, `actions.Generator1`. The
// members carry the names the main window gives its commands (the QAction's objectName), so a feature
// reaches a command by member and a name that does not exist does not compile. The main window makes
// the actions from its menu, toolbar and popup tables and fills this struct once; it refuses to start
// when a table and this list disagree.
//
// A new command is one line in the list below plus its place in the main window's tables.

#include <span>
#include <string_view>

class QAction;

namespace corvane {

// clang-format off
#define CORVANE_MAIN_ACTIONS(X) \
    X(Loaddata1) \
    X(Savedata1) \
    X(ExportZplot1) \
    X(ExportfRX1) \
    X(ExportRho1) \
    X(Exportall1) \
    X(Exit1) \
    X(Singlesweep1) \
    X(Continoussweeping1) \
    X(Enterfrequencyandsteps1) \
    X(Presetfrequencyranges1) \
    X(Communication1) \
    X(Scheduler1) \
    X(Colors1) \
    X(Backgroundimage1) \
    X(Presetfrequencies1) \
    X(mmExtender) \
    X(Firmwareupdate1) \
    X(DDS1) \
    X(Reflection1) \
    X(SimpleSOLTmodelsetting1) \
    X(Delayadjustment1) \
    X(SWR1) \
    X(RLTL1) \
    X(XRZ1) \
    X(XRZLogarithmic1) \
    X(PhaseRLTL1) \
    X(Xaxis1) \
    X(SWRinstrument1) \
    X(Impinstrument1) \
    X(Defaultsettings1) \
    X(Reflection2) \
    X(ransmission2) \
    X(Generator1) \
    X(Cartesian1) \
    X(Smith1) \
    X(Singlefrequency1) \
    X(FSM1) \
    X(Timedomain1) \
    X(tbToolCableLength1) \
    X(Antennatuning1) \
    X(tbCableOffset1) \
    X(tbLC1) \
    X(LCQ1) \
    X(Xtalmeasurements1) \
    X(Simpelgenarator1) \
    X(tbS1P1) \
    X(tbS2P1) \
    X(Grid1) \
    X(HideGrid1) \
    X(Cursortype1) \
    X(Smoothingdata1) \
    X(Limitlines1) \
    X(File2) \
    X(Run1) \
    X(Configuration2) \
    X(Calibration2) \
    X(Scalesettings2) \
    X(Mode2) \
    X(View2) \
    X(ools2) \
    X(Help3) \
    X(Showdefault1) \
    X(Help1) \
    X(Currentsetup1) \
    X(Haardwareinfo1) \
    X(About1) \
    X(tbRun) \
    X(tbSingleSweep) \
    X(tbCartesian) \
    X(tbSmith) \
    X(tbSingleFreqView) \
    X(tbFSM) \
    X(tbTimeDomain) \
    X(tbRef) \
    X(tbTra) \
    X(tbGen) \
    X(tbL1) \
    X(tbL2) \
    X(tbR1) \
    X(tbR2) \
    X(tbXaxis) \
    X(tbSWRInst) \
    X(tbImpInst) \
    X(tbGrid) \
    X(tbDDSCalib) \
    X(ToolButton22) \
    X(ToolButton47) \
    X(tbInfo) \
    X(tbToolCableLength) \
    X(tbTune) \
    X(tbLC) \
    X(tbCableOffset) \
    X(tbS1P) \
    X(tbS2P) \
    X(tbSmooth) \
    X(tbLoad) \
    X(tbSave) \
    X(tbfRX) \
    X(tbRHO) \
    X(tbZPlot) \
    X(tbAll) \
    X(tbComm) \
    X(ToolButton8) \
    X(tbColors) \
    X(ToolButton16) \
    X(tbEdtPreset) \
    X(tbFreqExtender) \
    X(puSWR) \
    X(puReturnLoss) \
    X(puPhaseRL) \
    X(puZ) \
    X(puPhaseZ) \
    X(puR) \
    X(puX) \
    X(puTL) \
    X(puPhaseTL) \
    X(puKeepTraces) \
    X(puKeeps11s21) \
    X(rcCurOnOff) \
    X(Showmarkercalculations1) \
    X(Clearmarkers2) \
    X(MarkerToMinimum1) \
    X(MarkerToMaximum1) \
    X(MarkerBandwidth1) \
    X(Memories1) \
    X(Copytoclipboard1) \
    X(Refreshgraph1) \
    X(pscCrossHair) \
    X(Clearmarkers3) \
    X(Smooth1) \
    X(Copytoclipboard2) \
    X(smith_keeptraces) \
    X(Seriessectiontransmissionlineimpedancematching1) \
    X(Enterfrequency1) \
    X(Enterpresetfrequency1) \
    X(Logarithmic1) \
    X(Linear1) \
    X(tbMagOff) \
    X(tbPan)
// clang-format on

struct MainActions {
#define CORVANE_MAIN_ACTION_MEMBER(name) QAction* name = nullptr;
    CORVANE_MAIN_ACTIONS(CORVANE_MAIN_ACTION_MEMBER)
#undef CORVANE_MAIN_ACTION_MEMBER
};

// A command as a member of MainActions, for tables of commands (`&MainActions::tbRef`).
using MainActionMember = QAction* MainActions::*;

struct MainActionName {
    std::string_view name;
    MainActionMember member;
};

// Every command's name beside its member, in the list's order. Only the main window's tables (and
// tests that walk the whole command surface) go from a name to a command.
std::span<const MainActionName> mainActionNames();

// The name of a command ("tbRef" for &MainActions::tbRef); empty for a null member.
std::string_view nameOf(MainActionMember member);

}  // namespace corvane
