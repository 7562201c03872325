#include "app/desktop/gui_mode_switch.h"

#include <QAction>
#include <QWidget>

#include "app/desktop/frm_main.h"
#include "display/mode_switches.h"
#include "ui/display/cartesian_view.h"

namespace corvane {

namespace {
// In the order of TraceItem and GridItem.
constexpr const char* kTraceActions[kTraceItemCount] = {"puSWR", "puReturnLoss", "puPhaseRL", "puZ",      "puPhaseZ",
                                                        "puR",   "puX",          "puTL",      "puPhaseTL"};
constexpr const char* kGridActions[kGridItemCount] = {"puGridSWR", "puGridRL",      "puGridPhaseRL",
                                                      "puGridZ",   "puGridR",       "puGridX",
                                                      "puGridTL",  "puGridPhaseTL", "puGridPhaseZ"};

void applyItem(QAction* a, const ItemState& s) {
    if (!a) return;
    if (s.enabled) a->setEnabled(*s.enabled);
    if (s.checked) a->setChecked(*s.checked);
}

void enable(TfrmMain& main, const char* name, bool on) {
    if (QAction* a = main.action(QString::fromLatin1(name))) a->setEnabled(on);
}

void check(TfrmMain& main, const char* name, bool on) {
    if (QAction* a = main.action(QString::fromLatin1(name))) a->setChecked(on);
}
}  // namespace

void applyModeSwitch(TfrmMain& main, CartesianView* cartesian, const ModeSwitchState& state) {
    for (int i = 0; i < kTraceItemCount; ++i)
        applyItem(main.action(QString::fromLatin1(kTraceActions[i])), state.traces[i]);
    for (int i = 0; i < kGridItemCount; ++i)
        applyItem(main.action(QString::fromLatin1(kGridActions[i])), state.grid[i]);
    enable(main, "tbSmith", state.smithButtonEnabled);
    enable(main, "Smith1", state.smithButtonEnabled);
    enable(main, "tbSingleFreqView", state.singleFrequencyButtonEnabled);
    enable(main, "Singlefrequency1", state.singleFrequencyButtonEnabled);
    enable(main, "tbFSM", state.fieldStrengthButtonEnabled);
    enable(main, "FSM1", state.fieldStrengthButtonEnabled);
    // The Smith chart's cursor slider lives on the Smith panel, not among the actions.
    if (QWidget* tbSc = main.findChild<QWidget*>(QStringLiteral("tbSc"))) tbSc->setEnabled(state.smithTrackBarEnabled);
    check(main, "Reflection2", state.reflectionMenuChecked);
    check(main, "ransmission2", state.transmissionMenuChecked);
    check(main, "Generator1", state.generatorMenuChecked);
    if (state.pressCartesianButton) {
        check(main, "tbCartesian", true);
        if (cartesian && state.runCartesianButtonHandler) cartesian->tbCartesianClick();
        main.showView(QStringLiteral("cartesian"));
    }
}

}  // namespace corvane
