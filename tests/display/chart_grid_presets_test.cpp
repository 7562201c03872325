/*
 * Checks the fixed choices behind the chart's scales: grid spacing for a vertical range or a sweep
 * span, the table of preset ranges, and the range computed from a trace's extremes. The spacing
 * functions take the ends of a range and also return a text for display, while gridDxForSpan takes
 * a span and may return nothing. Much of this is table data that follows no single formula, so a
 * changed entry has to be changed here as well.
 */
#include <gtest/gtest.h>

#include "display/chart_grid_spacing.h"
#include "display/chart_scale_presets.h"

using namespace corvane::chart;

TEST(ChartGridSpacing, VerticalSpacingTables) {
    using Fn = int (*)(corvane::Extended, corvane::Extended, QString&);
    // The functions share one signature, so a function pointer in each row lets one loop cover all
    // four tables.
    struct Case {
        const char* name;
        Fn fn;
        double low, high;
        int spacing;
    };
    const Case cases[] = {
        {"phase span 90", FindGridDyPhase, -90, 0, 15},
        {"phase span 180", FindGridDyPhase, -180, 0, 30},
        {"phase span 360", FindGridDyPhase, -180, 180, 45},
        {"phase over 360", FindGridDyPhase, -200, 200, 30},
        {"phase negative", FindGridDyPhase, 10, 0, 30},
        {"SWR span 29", FindGridDYSWR, 1, 30, 5},
        {"SWR span 9", FindGridDYSWR, 1, 10, 1},
        {"SWR span 19", FindGridDYSWR, 1, 20, 2},
        {"SWR span 99", FindGridDYSWR, 1, 100, 10},
        {"SWR over 100", FindGridDYSWR, 1, 200, 20},
        {"SWR below 1", FindGridDYSWR, 1.045, 1.5, 2},
        {"RL span 105", FindGridDyRLTL, -100, 5, 20},
        {"RL span 10", FindGridDyRLTL, -10, 0, 2},
        {"RL span 15", FindGridDyRLTL, -10, 5, 5},
        {"RL span 45", FindGridDyRLTL, -40, 5, 10},
        {"RL negative", FindGridDyRLTL, 0, -10, 5},
        {"Z span 1000", FindGridDyZRX, -500, 500, 100},
        {"Z span 2000", FindGridDyZRX, -1000, 1000, 250},
        {"Z span 50", FindGridDyZRX, 0, 50, 5},
        {"Z span 14000", FindGridDyZRX, -7000, 7000, 500},
        {"Z span 200", FindGridDyZRX, -100, 100, 20},
        {"Z negative", FindGridDyZRX, 5, 0, 20},
    };
    // The spacing depends on high minus low: -180 to 0 is a span of 180 and gives 30, or six
    // divisions. Spans outside the table, negative ones among them, still get a usable spacing,
    // such as 30 for a phase range of 10 to 0.
    for (const Case& c : cases) {
        QString text;
        EXPECT_EQ(c.fn(c.low, c.high, text), c.spacing) << c.name;
        EXPECT_EQ(text, QString::number(c.spacing) + "/div") << c.name;
    }
    EXPECT_EQ(gridMessage(5), "Grid y-scale: 5/div");
}

TEST(ChartGridSpacing, GridDxFromTheSweepSpan) {
    struct Case {
        corvane::Extended span;
        double dx;
    };
    const Case cases[] = {{0.01L, 0.01},
                          {0.03L, 0.05},
                          {2, 0.5},
                          {150, 50},
                          {0.004L, 0.005},
                          {0.2L, 0.1},
                          {7, 1},
                          {99.995L, 10},
                          {200, 50},
                          {1490, 100},
                          // A span computed as a difference of sweep ends lands on the boundary it means.
                          {1.01L - 1.0L, 0.01},
                          {14.35L - 14.0L, 0.1}};
    // Spans are long double, and a difference such as 1.01 - 1.0 can miss 0.01 by a rounding
    // error. It must still select the step meant for 0.01 and not a neighbouring one.
    for (const Case& c : cases) {
        const auto dx = gridDxForSpan(c.span);
        ASSERT_TRUE(dx) << static_cast<double>(c.span);
        EXPECT_DOUBLE_EQ(*dx, c.dx) << static_cast<double>(c.span);
    }
    // An empty result means that the span has no entry, which also holds for zero.
    EXPECT_FALSE(gridDxForSpan(0.001L));  // keeps its value
    EXPECT_FALSE(gridDxForSpan(0));
}

TEST(ChartScalePresets, TableRangesAndMenus) {
    int perMenu[4] = {};
    // The owner layer less one is used as the index, so it must lie between 1 and 4 for the four
    // counters. The expected counts add up to 30 presets.
    for (const ScalePreset& p : scalePresets()) ++perMenu[ownerLayer(p.scale) - 1];
    EXPECT_EQ(perMenu[0], 3);
    EXPECT_EQ(perMenu[1], 11);
    EXPECT_EQ(perMenu[2], 12);
    EXPECT_EQ(perMenu[3], 4);
    const ScalePreset* wide = findPreset("N600060001");
    ASSERT_NE(wide, nullptr);
    EXPECT_STREQ(wide->caption, "6000/-6000");
    // The range is wider than its caption says, -7000 to 7000 for "6000/-6000", so the limits
    // cannot be derived from the caption.
    EXPECT_DOUBLE_EQ(wide->low, -7000);
    EXPECT_DOUBLE_EQ(wide->high, 7000);
    const ScalePreset* db40 = findPreset("N0dB40dB1");
    ASSERT_NE(db40, nullptr);
    EXPECT_DOUBLE_EQ(db40->low, -40);
    EXPECT_DOUBLE_EQ(db40->high, 0);
    // An unknown name gives a null pointer, which callers have to test for before using the
    // preset.
    EXPECT_EQ(findPreset("nothing"), nullptr);
    EXPECT_DOUBLE_EQ(startRange(VerticalScale::RLTL).low, -100);
    EXPECT_DOUBLE_EQ(startRange(VerticalScale::SWR).high, 30);
}

TEST(ChartAutoScale, RangesFromTheTraceExtremes) {
    struct Case {
        const char* name;
        MinMax found, expected;
    };
    const Case cases[] = {
        {"SWR 1.1 .. 3.0", {1.1, 3.0}, {1.045, 3.15}},
        {"RL -32 .. -0.5", {-32, -0.5}, {-33.6, -0.475}},
        {"phase -150 .. 170", {-150, 170}, {-157.5, 178.5}},
        // A negative minimum is widened, not cut off (reactance traces are often negative).
        {"X -100 .. 40", {-100, 40}, {-105, 42}},
    };
    for (const Case& c : cases) {
        // Each end moves outwards by 5 percent of its own value. The factor therefore depends on
        // the sign: a minimum of 1.1 becomes 1.1 × 0.95 = 1.045, but -32 becomes -32 × 1.05 =
        // -33.6. A negative maximum moves towards zero, from -0.5 to -0.475.
        const MinMax r = autoScaleRange(c.found);
        EXPECT_NEAR(r.min, c.expected.min, 1e-12) << c.name;
        EXPECT_NEAR(r.max, c.expected.max, 1e-12) << c.name;
    }
    // The flag selects the layer that is searched for the same kind of curve, 2 when it is true
    // and 8 when it is false.
    EXPECT_EQ(autoScaleSearch(AutoScaleKind::ReturnLoss, true).layer, 2);
    EXPECT_EQ(autoScaleSearch(AutoScaleKind::ReturnLoss, false).layer, 8);
    EXPECT_EQ(autoScaleSearch(AutoScaleKind::Phase, false).layer, 7);
    EXPECT_DOUBLE_EQ(autoScaleSearch(AutoScaleKind::SWR, true).windowHigh, 1100);
}
