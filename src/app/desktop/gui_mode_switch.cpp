/*
 * Carries a computed mode state over to the main window: trace and grid items first, then the view
 * buttons and their menu items, then the mode ticks, and last the change to the cartesian view if
 * the state asks for it. An action that is null is passed over. Trace and grid items have optional
 * settings, while the flags for the view buttons and mode ticks are written on each call.
 */
#include "app/desktop/gui_mode_switch.h"

#include <QAction>
#include <QWidget>

#include "app/desktop/frm_main.h"
#include "display/mode_switches.h"
#include "ui/display/cartesian_view.h"

namespace corvane {

namespace {
// In the order of TraceItem and GridItem; the grid items are the cartesian view's own.
constexpr MainActionMember kTraceActions[kTraceItemCount] = {
    &MainActions::puSWR, &MainActions::puReturnLoss, &MainActions::puPhaseRL,
    &MainActions::puZ,   &MainActions::puPhaseZ,     &MainActions::puR,
    &MainActions::puX,   &MainActions::puTL,         &MainActions::puPhaseTL};
// These are looked up by object name at run time, so the compiler does not notice a renamed action
// here as it does with the member pointers above.
constexpr const char* kGridActions[kGridItemCount] = {"puGridSWR", "puGridRL",      "puGridPhaseRL",
                                                      "puGridZ",   "puGridR",       "puGridX",
                                                      "puGridTL",  "puGridPhaseTL", "puGridPhaseZ"};

void applyItem(QAction* a, const ItemState& s) {
    if (!a) return;
    // An unset optional leaves the action as it is: a state with only enabled = false greys the
    // item and keeps its tick.
    if (s.enabled) a->setEnabled(*s.enabled);
    if (s.checked) a->setChecked(*s.checked);
}

void enable(TfrmMain& main, MainActionMember name, bool on) {
    if (QAction* a = (main.actions().*name)) a->setEnabled(on);
}

void check(TfrmMain& main, MainActionMember name, bool on) {
    if (QAction* a = (main.actions().*name)) a->setChecked(on);
}
}  // namespace

void applyModeSwitch(TfrmMain& main, CartesianView* cartesian, const ModeSwitchState& state) {
    for (int i = 0; i < kTraceItemCount; ++i) applyItem(main.actions().*kTraceActions[i], state.traces[i]);
    for (int i = 0; i < kGridItemCount; ++i)
        if (cartesian) applyItem(cartesian->ownAction(QString::fromLatin1(kGridActions[i])), state.grid[i]);
    enable(main, &MainActions::tbSmith, state.smithButtonEnabled);
    enable(main, &MainActions::Smith1, state.smithButtonEnabled);
    enable(main, &MainActions::tbSingleFreqView, state.singleFrequencyButtonEnabled);
    enable(main, &MainActions::Singlefrequency1, state.singleFrequencyButtonEnabled);
    enable(main, &MainActions::tbFSM, state.fieldStrengthButtonEnabled);
    enable(main, &MainActions::FSM1, state.fieldStrengthButtonEnabled);
    // The Smith chart's cursor slider lives on the Smith panel, not among the actions.
    if (QWidget* tbSc = main.findChild<QWidget*>(QStringLiteral("tbSc"))) tbSc->setEnabled(state.smithTrackBarEnabled);
    check(main, &MainActions::Reflection2, state.reflectionMenuChecked);
    check(main, &MainActions::ransmission2, state.transmissionMenuChecked);
    check(main, &MainActions::Generator1, state.generatorMenuChecked);
    if (state.pressCartesianButton) {
        check(main, &MainActions::tbCartesian, true);
        // setChecked does not emit triggered, so ticking the button runs no handler connected to
        // that signal; the click handler is called directly when the state wants it.
        if (cartesian && state.runCartesianButtonHandler) cartesian->tbCartesianClick();
        main.showView(QStringLiteral("cartesian"));
    }
}

}  // namespace corvane
