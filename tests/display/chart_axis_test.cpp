/*
 * Checks the arithmetic behind a chart axis: converting values to pixels and back, choosing
 * labelled ticks on linear and logarithmic scales, and shifting a range when the view is moved.
 * The cases are mostly tables of inputs with worked-out results, so a new edge case is usually one
 * more row. AxisMapping takes the low value, the high value, a log flag and the pixels where those
 * two values lie. The tick functions are given the largest number of ticks allowed and are
 * compared by label text as well as by position.
 */
#include "display/chart_axis.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvane::chart;

TEST(ChartAxisMapping, LinearAndLogarithmicRoundTrip) {
    struct Case {
        double low, high;
        bool log;
        double value, pixel;
    };
    const Case cases[] = {
        {0, 100, false, 50, 250},                            // pixels 0 .. 500
        {-100, 5, false, -100, 0},                           // low end at the first pixel
        {-100, 5, false, 5, 500},  {1, 100, true, 10, 250},  // one decade of two in the middle
        {1, 30, true, 1, 0},
    };
    // Each row is checked in both directions on pixels 0 to 500. On the log scale 1 to 100, the
    // value 10 is one decade of two, so it lies at 250, and pixel 250 must give 10 again.
    for (const Case& c : cases) {
        const AxisMapping m(c.low, c.high, c.log, 0, 500);
        EXPECT_NEAR(m.toPixel(c.value), c.pixel, 1e-9) << c.low << ".." << c.high << " value " << c.value;
        EXPECT_NEAR(m.toValue(c.pixel), c.value, 1e-9);
    }
}

TEST(ChartAxisMapping, VerticalScaleRunsUpwards) {
    // The first pixel may be larger than the last. Here 1 lies at 735 and 30 at 20, so a larger
    // value gets a smaller pixel number.
    const AxisMapping m(1, 30, true, 735, 20);  // low at the bottom pixel
    EXPECT_GT(m.toPixel(2), m.toPixel(3));
    EXPECT_NEAR(m.toPixel(30), 20, 1e-9);
}

TEST(ChartAxisMapping, NonPositiveValuesOnLogScaleStayFiniteAndFarBelow) {
    const AxisMapping m(1, 30, true, 500, 0);
    for (double v : {0.0, -5.0}) {
        const double p = m.toPixel(v);
        EXPECT_TRUE(std::isfinite(p));
        // The whole scale is 500 pixels high, so anything beyond 1000 lies more than one full plot
        // height below the bottom edge.
        EXPECT_GT(p, 1000);  // far outside the plot, below the bottom
    }
}

TEST(ChartAxisMapping, DegenerateRangesDoNotDivideByZero) {
    // With low equal to high there is no width to divide by, and the value lands in the middle of
    // the pixels.
    EXPECT_DOUBLE_EQ(AxisMapping(5, 5, false, 0, 100).toPixel(5), 50);
    // A log scale without a positive range falls back to linear.
    const AxisMapping m(-10, 10, true, 0, 100);
    EXPECT_FALSE(m.logarithmic());
    EXPECT_DOUBLE_EQ(m.toPixel(0), 50);
}

TEST(ChartLinearTicks, NiceStepsInsideTheRange) {
    struct Case {
        double low, high;
        int maxTicks;
        std::vector<QString> labels;
    };
    // The step is the finest round one that stays within maxTicks. For -100 to 5 with 6 ticks, a
    // step of 20 gives exactly six, while 10 would give eleven. Ticks are multiples of the step,
    // so -500 to 500 starts at -400, not at the end of the range.
    const std::vector<Case> cases = {
        {-100, 5, 6, {"-100", "-80", "-60", "-40", "-20", "0"}},
        {-500, 500, 5, {"-400", "-200", "0", "200", "400"}},
        {0.01, 200, 8, {"50", "100", "150", "200"}},
        {14.0, 14.35, 4, {"14.0", "14.1", "14.2", "14.3"}},
        {-180, 180, 8, {"-150", "-100", "-50", "0", "50", "100", "150"}},
    };
    for (const Case& c : cases) {
        const auto ticks = linearTicks(c.low, c.high, c.maxTicks);
        std::vector<QString> labels;
        for (const auto& t : ticks) {
            labels.push_back(t.label);
            // The small tolerance allows for rounding in a tick that falls on an end of the range.
            EXPECT_GE(t.value, c.low - 1e-9);
            EXPECT_LE(t.value, c.high + 1e-9);
        }
        EXPECT_EQ(labels, c.labels) << c.low << ".." << c.high;
    }
}

TEST(ChartLogTicks, DecadesWithSubStepsWhenThereIsRoom) {
    std::vector<QString> labels;
    for (const auto& t : logTicks(1, 30, 10)) labels.push_back(t.label);
    EXPECT_EQ(labels, (std::vector<QString>{"1", "2", "5", "10", "20"}));

    labels.clear();
    // Six decades lie between 0.01 and 1000 but three ticks are allowed, so every second decade is
    // kept.
    for (const auto& t : logTicks(0.01, 1000, 3)) labels.push_back(t.label);
    EXPECT_EQ(labels, (std::vector<QString>{"0.01", "1", "100"}));

    // Narrower than a decade: linear steps placed on the log scale.
    labels.clear();
    for (const auto& t : logTicks(1.045, 3.15, 5)) labels.push_back(t.label);
    EXPECT_EQ(labels, (std::vector<QString>{"1.5", "2.0", "2.5", "3.0"}));
}

TEST(ChartShiftedRange, MovesByAFractionOfTheWidthOrOfTheDecades) {
    const struct {
        double low, high;
        bool log;
        double fraction;
        double wantLow, wantHigh;
    } cases[] = {
        {0, 100, false, 0.1, 10, 110},   {-180, 180, false, -0.25, -270, 90}, {1, 100, true, -0.5, 0.1, 10},
        {0.01, 200, true, 0, 0.01, 200}, {0, 100, true, 0.5, 50, 150},  // not positive: moved linearly
    };
    for (const auto& c : cases) {
        // On a log scale the fraction counts decades: 1 to 100 spans two, so -0.5 moves it down by
        // one, to 0.1 to 10. On a linear scale it counts widths, so 0.1 of 0 to 100 adds 10 to
        // both ends.
        const ScaleRange r = shiftedRange(c.low, c.high, c.log, c.fraction);
        EXPECT_NEAR(r.low, c.wantLow, 1e-9) << c.low << " " << c.high << " " << c.fraction;
        EXPECT_NEAR(r.high, c.wantHigh, 1e-9) << c.low << " " << c.high << " " << c.fraction;
    }
}

// A tick computed near zero can come out as a tiny negative number, which plain rounding would
// print as "-0.0".
TEST(ChartTickLabel, NoNegativeZero) { EXPECT_EQ(tickLabel(-1e-17, 0.1), "0.0"); }
