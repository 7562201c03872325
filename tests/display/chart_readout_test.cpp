/*
 * Feeds a synthetic sweep to the chart's read-out functions and compares the texts they give. The
 * mouse frequency picks a point of the sweep, and the panel texts show that point's values, or the
 * frequency alone if no point qualifies. The other tests need no sweep: they cover fixed
 * formatting for a locale, reading a number back out of a panel text, and inductance or
 * capacitance from a reactance.
 */
#include "display/chart_readout.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::chart;

namespace {

const QLocale kC(QLocale::C);

// Sweep 1 to 2 MHz in 100 steps, 0.01 MHz apart, with distinct values per quantity.
struct ChartReadoutFixture : ::testing::Test {
    void SetUp() override {
        session = Session::create();
        MeasDataType& d = session->MeasData;
        d.Header.Steps = 100;
        // 100 steps have 101 points, so index 100 is filled too and a failed lookup near the end
        // is not due to missing data.
        for (int i = 0; i <= 100; ++i) {
            const size_t k = static_cast<size_t>(i);
            d.Freq[k] = 1.0 + i * 0.01;
            d.SWR[k] = 1.0 + i / 100.0L;
            d.RL[k] = -i;
            d.PhaseRL[k] = i + 0.125L;
            d.Z[k] = 50 + i;
            d.R[k] = 40 + i;
            // The reactance changes sign at index 50, so points below it read as negative: index
            // 24 gives -26.
            d.X[k] = i - 50;
            d.PhaseZ[k] = -i;
            d.TL[k] = -0.5L * i;
            d.PhaseTL[k] = 2 * i;
        }
    }
    std::unique_ptr<Session> session;
};

}  // namespace

TEST_F(ChartReadoutFixture, MouseFrequencyReadsTheFirstPointAtOrAboveIt) {
    // Point 23 is at 1.23 and point 24 at 1.24, so 1.234 takes 24, although 23 is nearer. An exact
    // hit, as in the next check, takes its own point.
    EXPECT_EQ(findReadoutIndex(session->MeasData, 1.234), 24);
    EXPECT_EQ(findReadoutIndex(session->MeasData, 1.23), 23);
    EXPECT_EQ(findReadoutIndex(session->MeasData, 0.5), 0);
    EXPECT_EQ(findReadoutIndex(session->MeasData, 1.98), 98);
    // Beyond index 98 nothing is found: the last two points are never read.
    EXPECT_FALSE(findReadoutIndex(session->MeasData, 1.985));
    EXPECT_FALSE(findReadoutIndex(session->MeasData, 2.0));
    // The highest readable index is Steps - 2, here -1, so even a frequency below the whole sweep
    // finds nothing.
    session->MeasData.Header.Steps = 1;
    EXPECT_FALSE(findReadoutIndex(session->MeasData, 0.5));
}

TEST_F(ChartReadoutFixture, ReflectionTextsForTheTickedCurves) {
    CurveSelection c;
    c.swr = c.returnLoss = c.phaseRL = c.z = c.phaseZ = c.r = c.x = true;
    // Panel 0 repeats the mouse frequency, not the 1.24 MHz of the point found. The other panels
    // read index 24, for example R = 40 + 24 = 64 and a return loss phase of 24.125, shown as
    // 24.1.
    const PanelTexts p = readoutTexts(session->MeasData, 1.234, c, true, kC);
    EXPECT_EQ(*p[0], "1.234000MHz");
    EXPECT_EQ(*p[1], "SWR: 1.24:1");
    EXPECT_EQ(*p[2], "RL: -24.0dB");
    EXPECT_EQ(*p[3], QString::fromUtf8("\u03A6 RL: 24.1deg"));
    EXPECT_EQ(*p[4], QString::fromUtf8("Z: 74.0\u2126"));
    EXPECT_EQ(*p[5], QString::fromUtf8("R: 64.0\u2126"));
    EXPECT_EQ(*p[6], QString::fromUtf8("X: -26.0\u2126"));
    EXPECT_EQ(*p[7], QString::fromUtf8("\u03A6 Z: -24.0deg"));
    EXPECT_FALSE(p[8]);

    CurveSelection swrOnly;
    swrOnly.swr = true;
    const PanelTexts q = readoutTexts(session->MeasData, 1.234, swrOnly, true, kC);
    EXPECT_TRUE(q[1]);
    for (int i = 2; i < kStatusPanels; ++i) EXPECT_FALSE(q[static_cast<size_t>(i)]) << i;
}

TEST_F(ChartReadoutFixture, TransmissionAndS11S21Panels) {
    CurveSelection c;
    c.tl = c.phaseTL = true;
    c.swr = c.z = true;  // reflection curves are not read in transmission mode
    // 1.1 MHz is point 10, giving TL = -0.5 * 10 = -5 and a phase of 2 * 10 = 20.
    PanelTexts p = readoutTexts(session->MeasData, 1.1, c, false, kC);
    EXPECT_EQ(*p[1], "TL: -5.0dB");
    EXPECT_EQ(*p[2], QString::fromUtf8("\u03A6 TL: 20.0deg"));
    for (int i = 3; i < kStatusPanels; ++i) EXPECT_FALSE(p[static_cast<size_t>(i)]) << i;

    CurveSelection s11s21;  // no curve ticked at all
    s11s21.keepS11S21 = true;
    for (bool reflection : {true, false}) {
        p = readoutTexts(session->MeasData, 1.1, s11s21, reflection, kC);
        EXPECT_EQ(*p[1], "RL: -10.0dB");
        EXPECT_EQ(*p[2], "TL: -5.0dB");
        EXPECT_FALSE(p[3]);
    }
}

TEST_F(ChartReadoutFixture, OnlyTheFrequencyWhenNoPointIsFound) {
    CurveSelection c;
    c.swr = true;
    const PanelTexts p = readoutTexts(session->MeasData, 1.995, c, true, kC);
    EXPECT_EQ(*p[0], "1.995000MHz");
    EXPECT_FALSE(p[1]);
}

TEST(ChartReadout, FixedFormatUsesTheLocaleAndNoGroups) {
    EXPECT_EQ(formatFixed(12345.678, 1, kC), "12345.7");
    EXPECT_EQ(formatFixed(12345.678, 1, QLocale(QLocale::German)), "12345,7");
    // The value rounds to zero at one decimal, and the minus sign must go with it.
    EXPECT_EQ(formatFixed(-0.04, 1, kC), "0.0");
    EXPECT_EQ(formatFixed(-1.25, 2, kC), "-1.25");
}

TEST(ChartReadout, LcFromReactance) {
    struct Case {
        double x, f;
        std::optional<double> l, c;
        bool showL, showC;
    };
    const double twoPi = 2 * 3.14159265358979323846;
    // With f in MHz the inductance in microhenries is x / (2 pi f): 100 ohms at 10 MHz give about
    // 1.59. The capacitance in picofarads is 1e6 / (2 pi f |x|), about 159 for -100 ohms. The sign
    // of x alone picks which is shown, even when f is 0.
    const Case cases[] = {
        {100, 10, 100 / (twoPi * 10), std::nullopt, true, false},
        {-100, 10, std::nullopt, 1e6 / (twoPi * 10 * 100), false, true},
        {0, 10, std::nullopt, std::nullopt, true, true},   // both shown, neither updated
        {50, 0, std::nullopt, std::nullopt, true, false},  // no sweep yet: nothing to compute
    };
    for (const Case& c : cases) {
        const LcValues v = lcFromReactance(c.x, c.f);
        EXPECT_EQ(v.showInductance, c.showL) << c.x;
        EXPECT_EQ(v.showCapacitance, c.showC) << c.x;
        // These two must stop the test on a mismatch, because the values are dereferenced below.
        ASSERT_EQ(v.inductanceUH.has_value(), c.l.has_value()) << c.x;
        ASSERT_EQ(v.capacitancePF.has_value(), c.c.has_value()) << c.x;
        if (c.l) {
            EXPECT_NEAR(*v.inductanceUH, *c.l, 1e-12);
        }
        if (c.c) {
            EXPECT_NEAR(*v.capacitancePF, *c.c, 1e-9);
        }
    }
}

TEST(ChartReadout, NumberBetweenLeadAndUnit) {
    EXPECT_EQ(numberBetween("SWR: 1.50:1", "SWR: ", ":1", kC), 1.5);
    EXPECT_EQ(numberBetween("14.250000MHz", "", "MHz", kC), 14.25);
    EXPECT_EQ(numberBetween(QString::fromUtf8("X: -26.0\u2126"), "X: ", QString::fromUtf8("\u2126"), kC), -26.0);
    // The locale decides the decimal sign, so a text must be read with the locale that formatted
    // it.
    EXPECT_EQ(numberBetween("RL: -1,5dB", "RL: ", "dB", QLocale(QLocale::German)), -1.5);
    EXPECT_FALSE(numberBetween("", "", "MHz", kC));
    EXPECT_FALSE(numberBetween("MHz", "", "MHz", kC));
    // A lead or unit that does not match gives no value, even though the text holds a valid
    // number.
    EXPECT_FALSE(numberBetween("RL: -1.5dB", "SWR: ", ":1", kC));
    EXPECT_FALSE(numberBetween("SWR: abc:1", "SWR: ", ":1", kC));
}
