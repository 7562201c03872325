// The mode switches: which chart buttons and menu items each of the four modes enables and ticks.

#include "display/mode_switches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace corvane {
namespace {

// The trace and grid items hold their enabling and tick as optional booleans: true, false or no
// value. A comparison with std::optional<bool>(x) fails for an empty field too, so an item that a
// mode switches off has to be set to false, not left out.
TEST(ModeSwitches, TableOfEnablingAndTicks) {
    using T = TraceItem;
    // The two lists name only the items that are on; the loops below take an item missing from a
    // list as expected off. In Reflection, SWR is enabled but not ticked, and TL is neither.
    struct Expect {
        const char* name;
        ModeSwitchState state;
        bool smith, single, track, fsm, refMenu, traMenu;
        std::vector<T> enabled;
        std::vector<T> ticked;
    };
    const Expect cases[] = {
        {"Reflection",
         Reflection(),
         true,
         true,
         true,
         false,
         true,
         false,
         {T::SWR, T::ReturnLoss, T::PhaseRL, T::Z, T::R, T::X},
         {T::ReturnLoss, T::PhaseRL}},
        {"S11Reflection", S11Reflection(), false, false, false, false, true, false, {T::ReturnLoss}, {T::ReturnLoss}},
        {"Transmission",
         Transmission(),
         false,
         false,
         true,
         true,
         false,
         true,
         {T::TL, T::PhaseTL},
         {T::TL, T::PhaseTL}},
        {"S21Transmission", S21Transmission(), false, false, false, false, false, true, {T::TL}, {T::TL}},
    };
    // PhaseZ is missing here because the modes give its enabling no value, which is checked on its
    // own at the end of the loop.
    const T governed[] = {T::SWR, T::ReturnLoss, T::PhaseRL, T::Z, T::R, T::X, T::TL, T::PhaseTL};
    for (const auto& c : cases) {
        const ModeSwitchState& st = c.state;
        EXPECT_EQ(st.smithButtonEnabled, c.smith) << c.name;
        EXPECT_EQ(st.singleFrequencyButtonEnabled, c.single) << c.name;
        EXPECT_EQ(st.smithTrackBarEnabled, c.track) << c.name;
        EXPECT_EQ(st.fieldStrengthButtonEnabled, c.fsm) << c.name;
        EXPECT_EQ(st.reflectionMenuChecked, c.refMenu) << c.name;
        EXPECT_EQ(st.transmissionMenuChecked, c.traMenu) << c.name;
        EXPECT_FALSE(st.generatorMenuChecked) << c.name;
        for (T t : governed) {
            const bool en = std::find(c.enabled.begin(), c.enabled.end(), t) != c.enabled.end();
            EXPECT_EQ(st.trace(t).enabled, std::optional<bool>(en)) << c.name << " item " << static_cast<int>(t);
        }
        // Ticks are checked by index over all trace items, so PhaseZ counts here as well: no case
        // lists it as ticked, so each mode has to untick it explicitly.
        for (int t = 0; t < kTraceItemCount; ++t) {
            const bool on = std::find(c.ticked.begin(), c.ticked.end(), static_cast<T>(t)) != c.ticked.end();
            EXPECT_EQ(st.traces[t].checked, std::optional<bool>(on)) << c.name << " item " << t;
        }
        EXPECT_FALSE(st.trace(T::PhaseZ).enabled.has_value()) << c.name;
    }
    // Grid items carry their own settings: S11Reflection disables PhaseZ where Reflection leaves
    // it without a value, and Reflection unticks TL but gives SWR's tick no value.
    EXPECT_EQ(S11Reflection().gridItem(GridItem::PhaseZ).enabled, std::optional<bool>(false));
    EXPECT_FALSE(Reflection().gridItem(GridItem::PhaseZ).enabled.has_value());
    EXPECT_EQ(Reflection().gridItem(GridItem::TL).checked, std::optional<bool>(false));
    EXPECT_FALSE(Reflection().gridItem(GridItem::SWR).checked.has_value());
    EXPECT_EQ(S21Transmission().gridItem(GridItem::RL).checked, std::optional<bool>(false));
    EXPECT_EQ(S21Transmission().gridItem(GridItem::PhaseTL).enabled, std::optional<bool>(false));
    EXPECT_EQ(S11Reflection().gridItem(GridItem::RL).enabled, std::optional<bool>(true));
    EXPECT_TRUE(Transmission().runCartesianButtonHandler);
    EXPECT_FALSE(Reflection().runCartesianButtonHandler);
}

}  // namespace
}  // namespace corvane
