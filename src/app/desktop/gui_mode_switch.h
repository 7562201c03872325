#pragma once

// Applies a mode switch of the correction (which trace and grid items are enabled and ticked, which
// view buttons are available, which mode items are ticked) to the main window's commands.

namespace corvane {

class CartesianView;
class TfrmMain;
struct ModeSwitchState;

void applyModeSwitch(TfrmMain& main, CartesianView* cartesian, const ModeSwitchState& state);

}  // namespace corvane
