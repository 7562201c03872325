#pragma once

// The range menus of the two meters of the single-frequency view: puSWRm ("100:1", "50:1", "20:1",
// "10:1") on the SWR meter and puImpm ("100 ohm", "200 ohm", "1000 ohm", "2000 ohm") on the
// impedance meter. Ticking an item gives the meter that full scale and unticks the other three;
// unticking it leaves the full scale as it is; the meter's toolbar button restores the default full
// scale and unticks all four.

#include <array>

namespace corvane {

inline constexpr int kInstrumentRangeItems = 4;

struct InstrumentRange {
    const char* menu;  // the context menu's name
    std::array<const char*, kInstrumentRangeItems> itemNames;
    std::array<const char*, kInstrumentRangeItems> captions;
    std::array<double, kInstrumentRangeItems> maxima;
    double fullScale;  // the default maximum, restored by the button
};

// mSWR2: 30 by default.
const InstrumentRange& swrInstrumentRange();
// mrImp: 500 ohms by default.
const InstrumentRange& impInstrumentRange();

// The state of one meter's range menu.
struct InstrumentRangeState {
    std::array<bool, kInstrumentRangeItems> checked{};
    double maximum = 0;
};

InstrumentRangeState defaultRangeState(const InstrumentRange& range);
// Item `item` was clicked and its tick is now `nowChecked`.
InstrumentRangeState rangeItemClicked(const InstrumentRange& range, InstrumentRangeState state, int item,
                                      bool nowChecked);

}  // namespace corvane
