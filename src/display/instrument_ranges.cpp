/*
 * Holds the fixed range tables of two meters and the tick rules that turn a click into a new
 * maximum. A state begins with no item ticked, goes in by value and comes back changed, so the
 * caller must store what is returned before handling the next click.
 */
#include "display/instrument_ranges.h"

namespace corvane {

const InstrumentRange& swrInstrumentRange() {
    static const InstrumentRange r{
        "puSWRm", {"N10011", "N5011", "N2011", "N1011"}, {"100:1", "50:1", "20:1", "10:1"}, {100, 50, 20, 10}, 30};
    return r;
}

const InstrumentRange& impInstrumentRange() {
    static const InstrumentRange r{"puImpm",
                                   {"N100ohm3", "N200ohm1", "N1000ohm2", "N2000ohm1"},
                                   {"100 ohm", "200 ohm", "1000 ohm", "2000 ohm"},
                                   {100, 200, 1000, 2000},
                                   500};
    return r;
}

InstrumentRangeState defaultRangeState(const InstrumentRange& range) {
    InstrumentRangeState s;
    s.maximum = range.fullScale;
    return s;
}

InstrumentRangeState rangeItemClicked(const InstrumentRange& range, InstrumentRangeState state, int item,
                                      bool nowChecked) {
    if (item < 0 || item >= kInstrumentRangeItems) return state;
    state.checked[static_cast<std::size_t>(item)] = nowChecked;
    // After item 1 of the SWR table is ticked and then unticked, maximum is still 50, not the
    // default 30.
    if (!nowChecked) return state;
    state.maximum = range.maxima[static_cast<std::size_t>(item)];
    for (int k = 0; k < kInstrumentRangeItems; ++k)
        if (k != item) state.checked[static_cast<std::size_t>(k)] = false;
    return state;
}

}  // namespace corvane
