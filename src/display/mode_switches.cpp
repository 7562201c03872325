/*
 * Builds, for each of the four modes, a plain value saying what the main window is to enable and
 * tick. Each builder takes a reflection or transmission base, sets its button flags, then lets
 * setGrid and setTraces fill the two item tables. Items that no step touches keep empty optionals.
 */
#include "display/mode_switches.h"

#include <initializer_list>

namespace corvane {

namespace {

// PhaseZ is in neither trace list, which is why setTraces gives it no enabled value.
constexpr std::initializer_list<TraceItem> kReflectionTraces{TraceItem::SWR, TraceItem::ReturnLoss, TraceItem::PhaseRL,
                                                             TraceItem::Z,   TraceItem::R,          TraceItem::X};
constexpr std::initializer_list<TraceItem> kTransmissionTraces{TraceItem::TL, TraceItem::PhaseTL};
constexpr std::initializer_list<GridItem> kReflectionGrid{GridItem::SWR, GridItem::RL, GridItem::PhaseRL,
                                                          GridItem::Z,   GridItem::R,  GridItem::X};
constexpr std::initializer_list<GridItem> kTransmissionGrid{GridItem::TL, GridItem::PhaseTL};

// The enumerator's value is the array index, and the two enums differ in order: PhaseZ is 4 among
// the traces but 8 in the grid. Each table must be indexed with its own enum.
ItemState& at(ModeSwitchState& s, TraceItem item) { return s.traces[static_cast<int>(item)]; }
ItemState& at(ModeSwitchState& s, GridItem item) { return s.grid[static_cast<int>(item)]; }

// The mode's trace items enabled (only `enabledTraces` of them), the other mode's disabled; afterwards
// exactly `ticked` are ticked. Phase Z keeps its enabled state and ends unticked.
void setTraces(ModeSwitchState& s, std::initializer_list<TraceItem> modeTraces,
               std::initializer_list<TraceItem> otherTraces, std::initializer_list<TraceItem> enabledTraces,
               std::initializer_list<TraceItem> ticked) {
    // Disabling comes first because enabledTraces is a subset of modeTraces; in the reverse order
    // these loops would undo the enabling.
    for (TraceItem t : modeTraces) at(s, t).enabled = false;
    for (TraceItem t : otherTraces) at(s, t).enabled = false;
    for (TraceItem t : enabledTraces) at(s, t).enabled = true;
    // Runs over the whole table, PhaseZ included, so ticks left from the former mode are cleared.
    for (auto& item : s.traces) item.checked = false;
    for (TraceItem t : ticked) at(s, t).checked = true;
}

// Unlike setTraces, this ticks nothing: the mode's own grid items keep an empty checked value, so
// the present ticks stay, while the other mode's are removed.
void setGrid(ModeSwitchState& s, std::initializer_list<GridItem> modeGrid, std::initializer_list<GridItem> otherGrid,
             std::initializer_list<GridItem> enabledGrid) {
    for (GridItem g : modeGrid) at(s, g).enabled = false;
    for (GridItem g : otherGrid) {
        at(s, g).enabled = false;
        at(s, g).checked = false;
    }
    for (GridItem g : enabledGrid) at(s, g).enabled = true;
}

ModeSwitchState reflectionBase() {
    ModeSwitchState s;
    s.reflectionMenuChecked = true;
    return s;
}

ModeSwitchState transmissionBase() {
    ModeSwitchState s;
    s.runCartesianButtonHandler = true;
    s.transmissionMenuChecked = true;
    return s;
}

}  // namespace

ModeSwitchState Reflection() {
    ModeSwitchState s = reflectionBase();
    s.smithButtonEnabled = true;
    s.singleFrequencyButtonEnabled = true;
    s.smithTrackBarEnabled = true;
    setGrid(s, kReflectionGrid, kTransmissionGrid, kReflectionGrid);
    setTraces(s, kReflectionTraces, kTransmissionTraces, kReflectionTraces,
              {TraceItem::ReturnLoss, TraceItem::PhaseRL});
    return s;
}

ModeSwitchState S11Reflection() {
    ModeSwitchState s = reflectionBase();
    setGrid(s, kReflectionGrid, kTransmissionGrid, {GridItem::RL});
    // No grid list holds PhaseZ, so setGrid does not reach it and it is disabled by hand; its tick
    // is left alone.
    at(s, GridItem::PhaseZ).enabled = false;
    setTraces(s, kReflectionTraces, kTransmissionTraces, {TraceItem::ReturnLoss}, {TraceItem::ReturnLoss});
    return s;
}

ModeSwitchState Transmission() {
    ModeSwitchState s = transmissionBase();
    s.smithTrackBarEnabled = true;
    s.fieldStrengthButtonEnabled = true;
    setGrid(s, kTransmissionGrid, kReflectionGrid, kTransmissionGrid);
    setTraces(s, kTransmissionTraces, kReflectionTraces, kTransmissionTraces, {TraceItem::TL, TraceItem::PhaseTL});
    return s;
}

ModeSwitchState S21Transmission() {
    ModeSwitchState s = transmissionBase();
    // PhaseTL is disabled with the mode's list and not enabled again, as only TL is passed.
    setGrid(s, kTransmissionGrid, kReflectionGrid, {GridItem::TL});
    setTraces(s, kTransmissionTraces, kReflectionTraces, {TraceItem::TL}, {TraceItem::TL});
    return s;
}

}  // namespace corvane
