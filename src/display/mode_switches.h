#pragma once

// The four user-interface mode switches: which chart and panels show, which buttons and menu items
// are enabled, and which traces are ticked afterwards. They configure the main window for a mode and
// do not touch the calibration. The main window applies a ModeSwitchState to its actions
// (puSWR, puReturnLoss, puPhaseRL, puZ, puPhaseZ, puR, puX, puTL, puPhaseTL and the grid menu).

#include <array>
#include <optional>

namespace corvane {

enum class TraceItem { SWR, ReturnLoss, PhaseRL, Z, PhaseZ, R, X, TL, PhaseTL };
enum class GridItem { SWR, RL, PhaseRL, Z, R, X, TL, PhaseTL, PhaseZ };
constexpr int kTraceItemCount = 9;
constexpr int kGridItemCount = 9;

// An empty optional leaves that property of the item as it is.
struct ItemState {
    std::optional<bool> enabled;
    std::optional<bool> checked;
};

struct ModeSwitchState {
    // The cartesian chart is shown, the Smith, single-frequency and field-strength panels are hidden,
    // the cartesian button is down and the others up.
    bool pressCartesianButton = true;
    bool runCartesianButtonHandler = false;  // the transmission switches also run its handler
    bool smithButtonEnabled = false;
    bool singleFrequencyButtonEnabled = false;
    bool smithTrackBarEnabled = false;        // tbSc
    bool fieldStrengthButtonEnabled = false;  // tbFSM
    bool reflectionMenuChecked = false;
    bool transmissionMenuChecked = false;
    bool generatorMenuChecked = false;
    std::array<ItemState, kTraceItemCount> traces{};
    std::array<ItemState, kGridItemCount> grid{};

    const ItemState& trace(TraceItem item) const { return traces[static_cast<int>(item)]; }
    const ItemState& gridItem(GridItem item) const { return grid[static_cast<int>(item)]; }
};

ModeSwitchState Reflection();
ModeSwitchState S11Reflection();
ModeSwitchState Transmission();
ModeSwitchState S21Transmission();

}  // namespace corvane
