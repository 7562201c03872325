// The crystal searches and formulas: hand-made sweeps for the rules of each search, the worked
// example of a 20-ohm crystal with 3 dB points 20 Hz apart, the table's text in both separator
// conventions, the pulling formulas, and the accuracy the method reaches on noise-free sweeps of a
// simulated crystal.

#include "tools/xtal_motional.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/xtal_curves.h"
#include "tools/xtal_model_sweep.h"
#include "tools/xtal_table.h"

using namespace corvane;

namespace {

// A sweep of hand-set values: frequencies, phases, resistances, reactances of equal length.
struct HandSweep {
    std::vector<double> f;
    std::vector<Extended> phase, r, x;
    XtalSweep view() const {
        XtalSweep s;
        s.freqMHz = f;
        s.phaseRL = phase;
        s.r = r;
        s.x = x;
        s.steps = static_cast<int>(f.size()) - 1;
        return s;
    }
};

HandSweep phases(std::vector<Extended> phase) {
    HandSweep s;
    s.phase = std::move(phase);
    for (size_t i = 0; i < s.phase.size(); ++i) {
        s.f.push_back(9.99997 + 0.00001 * static_cast<double>(i));
        s.r.push_back(100 + static_cast<Extended>(i));
        s.x.push_back(0);
    }
    return s;
}

}  // namespace

// The worked example: 3 dB points at 9.999990 and 10.000010 MHz, Rs = 20 ohms.
TEST(XtalMotional, WorkedExampleOfATwentyOhmCrystal) {
    HandSweep s = phases({-10, -30, -44.9L, -170, 170, 30, 20});
    s.r[3] = 20;
    s.x[3] = -1.5L;
    const XtalSeriesSearch found = searchSeriesSweep(s.view());
    ASSERT_TRUE(found.lower && found.upper && found.series);
    EXPECT_DOUBLE_EQ(found.lower->freqMHz, 9.99999);
    EXPECT_DOUBLE_EQ(found.upper->freqMHz, 10.00001);
    EXPECT_EQ(found.series->index, 3);
    EXPECT_EQ(static_cast<double>(found.rs), 20.0);
    EXPECT_EQ(static_cast<double>(found.series->value), -1.5);  // X1
    EXPECT_EQ(found.differenceUnit, QStringLiteral("kHz"));
    EXPECT_NEAR(found.difference, 0.02, 1e-9);
    EXPECT_NEAR(static_cast<double>(found.phaseDifference), 214.9, 1e-9);

    const XtalMotional m = motionalFromThreeDbPoints(found.lower->freqMHz, found.upper->freqMHz, found.rs);
    EXPECT_NEAR(static_cast<double>(m.bwHz), 20.0, 1e-6);
    EXPECT_NEAR(static_cast<double>(m.f0Hz), 10e6, 1e-3);
    EXPECT_NEAR(static_cast<double>(m.cmFF), 0.265258, 5e-7);
    EXPECT_NEAR(static_cast<double>(m.lmMH), 954.929659, 5e-6);
    EXPECT_NEAR(static_cast<double>(m.q), 3000000.0, 0.05);
    EXPECT_NEAR(static_cast<double>(m.fsHz), 10000000.0, 0.05);
}

TEST(XtalMotional, SeriesSweepSearchRules) {
    struct Case {
        const char* what;
        std::vector<Extended> phase;
        int lower, upper, series;  // -1: not found
    };
    const Case cases[] = {
        {"a level reached within 0.0001 degree counts", {-50, -45.00009L, -60, -160, 160, 50, 10}, 1, 5, 3},
        {"a level missed by more does not", {-50, -45.0002L, -60, -160, 160, 44.9998L, 44.9}, -1, 4, 3},
        {"the first crossing of each level is taken", {-10, -50, -10, -50, -170, 170, 50, 40, 50, 40}, 0, 6, 4},
        {"a phase that never reaches +-180 has no series resonance", {-10, -50, -100, 100, 50, 40}, 0, 4, -1},
        {"a jump from +150 down to -150 is not a series resonance", {150, -150, 120, 10}, 0, 0, -1},
        {"the last point has no successor: nothing is found there", {0, 10, 20, 30}, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const XtalSeriesSearch found = searchSeriesSweep(phases(c.phase).view());
        EXPECT_EQ(found.lower ? found.lower->index : -1, c.lower);
        EXPECT_EQ(found.upper ? found.upper->index : -1, c.upper);
        EXPECT_EQ(found.series ? found.series->index : -1, c.series);
        EXPECT_EQ(found.bothThreeDbPoints(), c.lower >= 0 && c.upper >= 0);
    }
}

TEST(XtalMotional, MessageLinesFollowTheSearchesInOrder) {
    HandSweep s = phases({-10, -50, -170, 170, 50, 40, 30, 20, 10, 5, 1});
    s.r[2] = 21.5L;
    // From five points above the series resonance, the reactance rounded to whole ohms turns from
    // positive to negative: 0.5 rounds to 0 (half to even), so point 8 is not the place; 1.4 -> -2 is.
    s.x = {0, 0, 0, 0, 0, 0, 0, 0.5L, -3, 1.4L, -2};
    const XtalSeriesSearch found = searchSeriesSweep(s.view());
    ASSERT_TRUE(found.reactanceZero);
    EXPECT_EQ(found.reactanceZero->index, 9);
    EXPECT_EQ(found.memo, (QStringList{QStringLiteral("Phase low: -10"), QStringLiteral("Phase high: 50"),
                                       QStringLiteral("Rs: 21.5"), QStringLiteral("X: 1.4")}));
}

TEST(XtalMotional, BandwidthIsTakenInHertzWhateverUnitItIsShownIn) {
    HandSweep s = phases({-10, -50, -170, 170, 50, 40});
    s.f = {9.0, 9.1, 9.2, 9.3, 9.4, 9.5};
    const XtalSeriesSearch found = searchSeriesSweep(s.view());
    ASSERT_TRUE(found.bothThreeDbPoints());
    EXPECT_EQ(found.differenceUnit, QStringLiteral("MHz"));
    EXPECT_NEAR(found.difference, 0.4, 1e-12);
    const XtalMotional m = motionalFromThreeDbPoints(found.lower->freqMHz, found.upper->freqMHz, 20);
    EXPECT_NEAR(static_cast<double>(m.bwHz), 400000.0, 1e-6);
    EXPECT_NEAR(static_cast<double>(m.lmMH), 120.0 / (2 * std::numbers::pi * 400000.0) * 1000, 1e-12);
    EXPECT_NEAR(static_cast<double>(m.fsHz), 9.2e6, 1e-3);
}

TEST(XtalMotional, ParallelResonanceAndShuntCapacitance) {
    HandSweep s = phases({0, 0, 0, 0, 0});
    s.x = {-5, 30, 900, -800, 20};  // the first turn from positive to negative is 900 -> -800
    const auto fa = searchParallelResonance(s.view());
    ASSERT_TRUE(fa);
    EXPECT_EQ(fa->index, 2);
    s.x = {5, 10, 0, -10, -20};  // through 0 exactly: no point is positive with a negative successor
    EXPECT_FALSE(searchParallelResonance(s.view()));

    // C0 = Cm / ((fa / fs)^2 - 1) for the Lm and Cm of fs = 10 MHz, Cm = 15 fF.
    const Extended cm = 15, fs = 10e6L;
    const Extended lm =
        1 / (4 * std::numbers::pi_v<Extended> * std::numbers::pi_v<Extended> * fs * fs * cm * 1e-15L) * 1e3L;
    for (const double c0 : {1.0, 5.0, 12.5}) {
        const Extended faHz = fs * std::sqrt(1 + cm * 1e-3L / c0);
        EXPECT_NEAR(static_cast<double>(shuntCapacitancePF(faHz, cm, lm)), c0, c0 * 1e-9) << c0;
    }
}

TEST(XtalMotional, SecondSweepRunsFromFsToFourPerMilleAbove) {
    const XtalSweepRange r = parallelSearchRange(10000000);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.startMHz), 10.0);
    EXPECT_NEAR(static_cast<double>(r.stopMHz), 10.04, 1e-12);
}

TEST(XtalMotional, PullingAndTrimSensitivityFormulas) {
    struct Case {
        double cl, cm, c0, ppm, ppmPerPF;
    };
    const Case cases[] = {
        {10, 15, 5, 500, 33.333333333333},
        {1, 20, 4, 2000, 400},
        {32, 25, 7, 320.512820512821, 8.218277449046},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(pullingPpm(c.cl, c.cm, c.c0), c.ppm, 1e-9) << c.cl;
        EXPECT_NEAR(trimSensitivityPpmPerPF(c.cl, c.cm, c.c0), c.ppmPerPF, 1e-9) << c.cl;
    }
    EXPECT_DOUBLE_EQ(loadCurveCapacitancePF(0), 1.0);
    EXPECT_DOUBLE_EQ(loadCurveCapacitancePF(kLoadCurvePoints - 1), 41.0);
    const std::vector<QPointF> curve = xtalLoadCurve(XtalCurveKind::TrimSensitivity, 15, 5);
    ASSERT_EQ(curve.size(), static_cast<size_t>(kLoadCurvePoints));
    EXPECT_DOUBLE_EQ(curve[225].x(), 10.0);
    EXPECT_NEAR(curve[225].y(), 33.333333333333, 1e-9);
}

TEST(XtalCurves, ReadOutTextsAndNearestPoint) {
    const QLocale comma(QLocale::German, QLocale::Germany);
    const auto pull = xtalCurveStatus(XtalCurveKind::Pulling, {12.5, 428.5714}, 9999978.456, comma);
    EXPECT_EQ(pull[0], QStringLiteral("12.50 pF"));
    EXPECT_EQ(pull[1], QStringLiteral("9999978,46Hz + 428.57 ppm"));
    const auto trim = xtalCurveStatus(XtalCurveKind::TrimSensitivity, {7, 52.0833}, 1e7, comma);
    EXPECT_EQ(trim[0], QStringLiteral("7.00 pF"));
    EXPECT_EQ(trim[1], QStringLiteral("52.08 ppm/pF"));
    const std::vector<QPointF> pixels{{10, 10}, {20, 12}, {30, 30}};
    EXPECT_EQ(nearestPointIndex(pixels, {24, 20}), 1);
    EXPECT_EQ(nearestPointIndex(pixels, {100, 100}), 2);
    EXPECT_EQ(nearestPointIndex({}, {1, 1}), -1);
}

TEST(XtalTable, LinesInBothSeparatorConventions) {
    XtalRecord r;
    r.sample = QStringLiteral("2");
    r.fsHz = 9999978.4567L;
    r.rm = 20.41234L;
    r.cmFF = 15.2718L;
    r.lmMH = 16.5873L;
    r.q = 51034.46L;
    r.faHz = 10014976.2144L;
    r.c0PF = 4.91469L;
    const QLocale dot(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(xtalTableHeader(dot), QStringLiteral("Sample #,fs,Rm,Cm,Lm,Q,fa,C0"));
    EXPECT_EQ(xtalTableLine(r, dot), QStringLiteral("2,9999978.457,20.412,15.272,16.587,51034.5,10014976.214,4.915"));
    const QLocale comma(QLocale::German, QLocale::Germany);
    EXPECT_EQ(xtalTableHeader(comma), QStringLiteral("Sample #;fs;Rm;Cm;Lm;Q;fa;C0"));
    EXPECT_EQ(xtalTableLine(r, comma), QStringLiteral("2;9999978,457;20,412;15,272;16,587;51034,5;10014976,214;4,915"));
    EXPECT_EQ(xtalTableBytes({QStringLiteral("a"), QStringLiteral("b,c")}), QByteArray("a\r\nb,c\r\n"));
}

// The method on noise-free sweeps of xtal:10,20,15,5 (fs 10 MHz, Rm 20 ohms, Cm 15 fF, C0 5 pF; Lm
// 16.886864 mH, Q 53051.6). What limits it:
//  - the 3 dB points: at +-45 degrees of reflection phase the reactance is +-(50 + sqrt(5000 - Rm^2))
//    = +-117.82 ohms, not +-Rt = +-120: Cm comes out about 1.8 % low, Lm and Q 1.8 % high;
//  - C0 beside the motional arm lifts the reactance at both 3 dB points by about 4 ohms: their centre
//    lies 22.03 Hz below fs, and so does the fs computed from it;
//  - each point is the sweep point before its crossing: up to one step low;
//  - the DDS step word is truncated: the points lie below their labels by a little more at every point
//    (up to 0.12 Hz per point with the 520 MHz clock).
// The first two are the method's; the test holds fs to them, to one step and to the DDS's shortfall
// at the points found, and the other values to the tolerances of a measurement.
struct MethodCase {
    const char* what;
    double start, stop;
    int steps;
    bool ddsWords;
};

constexpr double kC0CentreShiftHz = -22.03;
constexpr double kClockMHz = 520.0026;

// How far below its label the DDS puts point i (Hz).
double ddsShortfallHz(const MethodCase& c, int i) {
    const double factor = protocol::ddsClockFactor(kClockMHz);
    const double word = static_cast<double>(*protocol::startTuningWord(c.start, factor) +
                                            i * *protocol::stepTuningWord(c.start, c.stop, c.steps + 1, factor));
    return (protocol::pointFrequency(c.start, c.stop, c.steps, i) - word * kClockMHz / 4294967296.0) * 1e6;
}

class XtalMethodAccuracy : public ::testing::TestWithParam<MethodCase> {};

TEST_P(XtalMethodAccuracy, OnANoiseFreeSimulatedCrystal) {
    const MethodCase& c = GetParam();
    const double lmTrue = 1 / (4 * std::numbers::pi * std::numbers::pi * 1e14 * 15e-15) * 1e3;
    const double qTrue = 2 * std::numbers::pi * 1e7 * lmTrue * 1e-3 / 20;
    const double stepHz = (c.stop - c.start) / (c.steps + 1) * 1e6;

    corvane::testing::ModelSweepPlan plan{QStringLiteral("xtal:10,20,15,5"), c.start, c.stop, c.steps, c.ddsWords};
    const auto first = corvane::testing::modelSweep(plan);
    ASSERT_TRUE(first);
    const XtalSeriesSearch found = searchSeriesSweep(xtalSweepOf(*first, c.steps));
    ASSERT_TRUE(found.lower && found.upper && found.series);
    const XtalMotional m = motionalFromThreeDbPoints(found.lower->freqMHz, found.upper->freqMHz, found.rs);
    const double fsError = static_cast<double>(m.fsHz) - 1e7;
    const double shortfall =
        c.ddsWords ? (ddsShortfallHz(c, found.lower->index) + ddsShortfallHz(c, found.upper->index)) / 2 : 0;
    EXPECT_GE(fsError, kC0CentreShiftHz - stepHz + shortfall - 0.5);
    EXPECT_LE(fsError, kC0CentreShiftHz + shortfall + 0.5);
    EXPECT_NEAR(static_cast<double>(m.rm), 20.0, 2.0);
    EXPECT_NEAR(static_cast<double>(m.cmFF) / 15, 1, 0.05);
    EXPECT_NEAR(static_cast<double>(m.lmMH) / lmTrue, 1, 0.05);
    EXPECT_NEAR(static_cast<double>(m.q) / qTrue, 1, 0.10);

    const XtalSweepRange range = parallelSearchRange(m.fsHz);
    plan.startMHz = static_cast<double>(range.startMHz);
    plan.stopMHz = static_cast<double>(range.stopMHz);
    const auto second = corvane::testing::modelSweep(plan);
    ASSERT_TRUE(second);
    const auto fa = searchParallelResonance(xtalSweepOf(*second, c.steps));
    ASSERT_TRUE(fa);
    const double c0 = static_cast<double>(shuntCapacitancePF(1e6L * fa->freqMHz, m.cmFF, m.lmMH));
    EXPECT_NEAR(c0 / 5, 1, 0.10);
    // The figures of the method for the notes and the manual.
    std::printf(
        "%-40s fs %+7.2f Hz (DDS %+6.2f)  Rm %.4f  Cm %+.2f %%  Lm %+.2f %%  Q %+.2f %%  fa %.1f Hz  C0 %+.2f %%\n",
        c.what, fsError, -shortfall, static_cast<double>(m.rm), (static_cast<double>(m.cmFF) / 15 - 1) * 100,
        (static_cast<double>(m.lmMH) / lmTrue - 1) * 100, (static_cast<double>(m.q) / qTrue - 1) * 100,
        1e6 * fa->freqMHz, (c0 / 5 - 1) * 100);
}

INSTANTIATE_TEST_SUITE_P(Sweeps, XtalMethodAccuracy,
                         ::testing::Values(MethodCase{"4 kHz, 800 steps, exact frequencies", 9.998, 10.002, 800, false},
                                           MethodCase{"4 kHz, 2000 steps, exact frequencies", 9.998, 10.002, 2000,
                                                      false},
                                           MethodCase{"4 kHz, 800 steps, DDS words", 9.998, 10.002, 800, true},
                                           MethodCase{"2 kHz, 800 steps, DDS words", 9.999, 10.001, 800, true},
                                           MethodCase{"10 kHz, 400 steps, DDS words", 9.995, 10.005, 400, true},
                                           MethodCase{"4 kHz, 2000 steps, DDS words", 9.998, 10.002, 2000, true}));
