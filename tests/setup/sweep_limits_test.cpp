#include "setup/sweep_limits.h"

#include <gtest/gtest.h>

#include "core/session.h"
#include "setup/calibration_range.h"

namespace corvane {
namespace {

struct ClampCase {
    bool extender;
    double start, stop;
    double wantStart, wantStop;
};

class SjekkGrenseTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SjekkGrenseTest, ClampsStartAndStopToTheConfiguration) {
    const ClampCase c = GetParam();
    Extended start = c.start, stop = c.stop;
    SjekkGrense(start, stop, c.extender);
    EXPECT_DOUBLE_EQ(static_cast<double>(start), c.wantStart);
    EXPECT_DOUBLE_EQ(static_cast<double>(stop), c.wantStop);
}

INSTANTIATE_TEST_SUITE_P(Limits, SjekkGrenseTest,
                         ::testing::Values(
                             // without the extender: a start at or above 200 or below 0.01 falls back to 0.01
                             ClampCase{false, 250, 100, 0.01, 100}, ClampCase{false, 200, 150, 0.01, 150},
                             ClampCase{false, 0.005, 10, 0.01, 10}, ClampCase{false, 1, 300, 1, 200},
                             ClampCase{false, 0.01, 200, 0.01, 200}, ClampCase{false, 199.9, 200, 199.9, 200},
                             // with it: only a start below 10 and a stop above 1500 move
                             ClampCase{true, 5, 100, 10, 100}, ClampCase{true, 20, 2000, 20, 1500},
                             ClampCase{true, 250, 1500, 250, 1500}, ClampCase{true, 10, 1500, 10, 1500}));

TEST(SweepRangeTest, CenterAndFullWidthSpanFollowStartAndStop) {
    auto s = Session::create();
    setSweepRange(*s, 0.01L, 200.0L);
    EXPECT_DOUBLE_EQ(static_cast<double>(s->SweepCenter), 100.005);
    EXPECT_DOUBLE_EQ(static_cast<double>(s->SweepSpan), 199.99);
}

TEST(CalibrationRangeTest, SweepCheckAndEntryCheckDifferAtTheEdges) {
    HeaderTypeCal cal;
    cal.Start = 1;
    cal.Stop = 30;
    struct Case {
        double start, stop;
        bool sweepOutside, entryOutside;
    };
    const Case cases[] = {
        {1, 30, false, false},
        {0.5, 30, true, true},
        {1, 31, true, true},
        {30, 40, true, true},
        {5, 10, false, false},
        // a range that starts at the top or stops at the bottom of the set is accepted by the sweep
        // check but warned about at entry
        {30, 30, false, true},
        {1, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " ... " << c.stop);
        EXPECT_EQ(sweepOutsideCalibration(c.start, c.stop, cal), c.sweepOutside);
        EXPECT_EQ(entryOutsideCalibration(c.start, c.stop, cal), c.entryOutside);
    }
}

TEST(CalibrationRangeTest, ModeSelectsTheSetInUse) {
    auto s = Session::create();
    EXPECT_EQ(activeCalibrationHeader(*s, ModeButton::Reflection), &s->RefCal.Header);
    EXPECT_EQ(activeCalibrationHeader(*s, ModeButton::Transmission), &s->TraCal.Header);
    EXPECT_EQ(activeCalibrationHeader(*s, ModeButton::Generator), nullptr);
}

}  // namespace
}  // namespace corvane
