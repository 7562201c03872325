/*
 * Corrects made-up sweeps against calibration sets simple enough to work out by hand and compares
 * the outcome. The fixture supplies a Session with an ideal reflection set and a 100-point sweep;
 * a test writes raw readings to MeasData.ReIm, then calls CalcDisplayRef or CalcDisplayTra
 * directly, or correctSweep, which picks the mode by the button that is down. Corrected values
 * land in MeasData, while the returned DisplayPlan says what to draw and clear. A division by zero
 * leaves the direct calls as CpxDivError but leaves correctSweep as a failed Result.
 */
#include "calibration/correction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calibration/standard_interpolation.h"
#include "math/measurement_math.h"

namespace corvane {
namespace {

// A reflection set over 1..101 MHz whose bridge is ideal up to a scale: open A, short -A, load 0.
void idealRefSet(RefCalibType& cal, float scale) {
    cal.Header.Steps = 100;
    cal.Header.Start = 1;
    cal.Header.Stop = 101;
    for (int k = 0; k <= 100; ++k) {
        cal.Freq[k] = static_cast<float>(1 + k);
        cal.OpenReIm[0][k] = scale;
        cal.ShortReIm[0][k] = -scale;
        cal.LoadReIm[0][k] = 0;
        cal.LoadReIm[1][k] = static_cast<float>(k);  // tells the rows apart; Γ stays nearly M / scale
    }
}

class Correction : public ::testing::Test {
protected:
    void SetUp() override {
        s = Session::create();
        idealRefSet(s->RefCal, 1000);
        s->SweepStart = 1;
        s->SweepStop = 101;
        // 99 steps make 100 points, (101 - 1) / (99 + 1) = 1 MHz apart, so point i falls on table
        // point i and the last one lies at 100 MHz, not at the stop.
        s->StepsToScan = 99;
    }
    std::unique_ptr<Session> s;
};

TEST_F(Correction, NoTickedTraceLeavesTheSweepAsDecoded) {
    // A reading other than zero gives the zeros below their meaning: a correction that ran would
    // leave about 0.123 in RhoReIm and 1000 in RefOpen.
    s->MeasData.ReIm[0][0] = 123;
    const DisplayPlan plan = CalcDisplayRef(*s, ReflectionTraceTicks{}, ChartOptions{});
    EXPECT_FALSE(plan.ran);
    EXPECT_FALSE(plan.drawSmith);
    EXPECT_EQ(s->MeasData.RhoReIm[0][0], 0);
    EXPECT_EQ(s->MeasData.RefOpen[0][0], 0);
    EXPECT_FALSE(CalcDisplayTra(*s, TransmissionTraceTicks{}, ChartOptions{}).ran);
    EXPECT_EQ(s->MeasData.TraOpen[0][0], 0);
}

TEST_F(Correction, ReflectionFillsEveryPointAndNothingBeyond) {
    // The sweep ends at point 99, so this marker shows whether a loop writes one point too far.
    s->MeasData.R[100] = -7;
    for (int i = 0; i <= 99; ++i) {
        s->MeasData.ReIm[0][i] = 500;  // Γ ≈ 0.5 when the load reading is small
        s->MeasData.ReIm[1][i] = 0;
    }
    ReflectionTraceTicks ticks;
    // The ticks choose what is drawn, not what is computed: R and Z are unticked here, yet their
    // arrays are checked below for every point.
    ticks.ReturnLoss = ticks.PhaseZ = ticks.SWR = true;
    s->GridOn = true;
    s->MinSWR = true;
    const DisplayPlan plan = CalcDisplayRef(*s, ticks, ChartOptions{});
    ASSERT_TRUE(plan.ran);
    const MeasDataType& m = s->MeasData;
    EXPECT_EQ(m.R[100], -7);
    const double f0 = 1, step = 100.0 / 100;  // FreqStep = (stop - start) / (steps + 1)
    for (int i = 0; i <= 99; ++i) {
        const double f = f0 + i * step;
        // The load's imaginary part is k at 1 + k MHz, so interpolation gives f - 1: point 40 lies
        // at 41 MHz and its load reads 40j.
        const TComplex load = Cpx(0, f - 1);
        EXPECT_NEAR(static_cast<double>(m.RefLoad[1][i]), static_cast<double>(load.im), 1e-9) << i;
        const TComplex rho = FindRHO(Cpx(1000, 0), Cpx(-1000, 0), load, Cpx(500, 0));
        EXPECT_NEAR(static_cast<double>(m.RhoReIm[0][i]), static_cast<double>(rho.re), 1e-12) << i;
        EXPECT_NEAR(static_cast<double>(m.R[i]), static_cast<double>(FindR(rho)), 1e-9) << i;
        EXPECT_NEAR(static_cast<double>(m.Z[i]), static_cast<double>(FindZ(FindX(rho), FindR(rho))), 1e-9);
        EXPECT_NEAR(static_cast<double>(m.SWR[i]), static_cast<double>(FindSWR(FindMag(rho))), 1e-9);
    }
    EXPECT_NEAR(static_cast<double>(m.R[0]), 150, 1e-9);  // Γ = 0.5 at the first point
    EXPECT_EQ(plan.traces, (std::vector<TraceKind>{TraceKind::SWR, TraceKind::PhaseZ, TraceKind::RL}));
    EXPECT_TRUE(m.Header.ShowSWR && m.Header.ShowRL && m.Header.ShowPhaseZ);
    EXPECT_FALSE(m.Header.ShowR || m.Header.ShowPhRL);
    EXPECT_EQ(m.Header.Start, 1);
    EXPECT_EQ(m.Header.Stop, 101);
    EXPECT_TRUE(plan.gridOffForDrawing);
    EXPECT_TRUE(plan.clearChart && plan.clearSmith && plan.drawSmith);

    ChartOptions keep;
    keep.keepS11S21 = true;
    keep.smithKeepTraces = true;
    const DisplayPlan kept = CalcDisplayRef(*s, ticks, keep);
    EXPECT_FALSE(kept.clearChart);
    EXPECT_FALSE(kept.clearSmith);
}

TEST_F(Correction, CableOffsetOfOneNanosecondTurnsGammaBy36DegreesAt100MHz) {
    // The turn is 360 degrees times delay times frequency: 360 * 1e-9 * 100e6 = 36. The delay is
    // not doubled, so it stands for the whole way there and back.
    const TComplex turned = CableOffset(Cpx(0.5L, 0), 1, 0.66L, 0.2L, 100);
    EXPECT_NEAR(static_cast<double>(FindPhaseRL(turned)), 36, 1e-12);
    EXPECT_NEAR(static_cast<double>(CpxAbs(turned)), 0.5, 1e-15);

    s->SweepStart = 100;
    s->SweepStop = 101;
    // With no steps the sweep is the single point at 100 MHz, where the load row reads 99; the
    // expected value below therefore uses Cpx(0, 99).
    s->StepsToScan = 0;
    s->MeasData.ReIm[0][0] = 500;
    ReflectionTraceTicks ticks;
    ticks.PhaseRL = true;
    CableOffsetSettings cable;
    cable.use = true;
    cable.delayNs = 1;
    CalcDisplayRef(*s, ticks, ChartOptions{}, cable);
    const TComplex plain = FindRHO(Cpx(1000, 0), Cpx(-1000, 0), Cpx(0, 99), Cpx(500, 0));
    EXPECT_NEAR(static_cast<double>(s->MeasData.PhaseRL[0]), static_cast<double>(FindPhaseRL(plain)) + 36, 1e-9);
}

TEST_F(Correction, TheEndOfASweepCorrectsTheModeWhoseButtonIsDownAndSaysWhyItCannot) {
    for (int i = 0; i <= 99; ++i) s->MeasData.ReIm[0][i] = 500;
    SweepEndInput input;
    input.reflectionDown = true;
    input.reflection.ReturnLoss = true;
    // Both modes have a trace ticked, so the ticks cannot decide between them; only the button
    // state can.
    input.transmission.TL = true;
    input.chart.smithKeepTraces = true;
    const Result<DisplayPlan> plan = correctSweep(*s, input);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan->traces, std::vector<TraceKind>{TraceKind::RL});
    EXPECT_TRUE(plan->drawSmith && !plan->clearSmith);
    EXPECT_NEAR(static_cast<double>(s->MeasData.RhoReIm[0][0]), 0.5, 0.01);
    EXPECT_EQ(s->MeasData.TL[0], 0);  // the transmission button is up
    // The drawing is what the plan alone says for the same input.
    const DisplayPlan planned = displayPlanFor(*s, input);
    EXPECT_EQ(planned.traces, plan->traces);
    EXPECT_EQ(planned.clearChart, plan->clearChart);
    EXPECT_EQ(planned.clearSmith, plan->clearSmith);
    EXPECT_EQ(planned.drawSmith, plan->drawSmith);

    input.reflectionDown = false;
    input.transmissionDown = true;
    for (int k = 0; k <= 100; ++k) {
        s->TraCal.Freq[k] = static_cast<float>(1 + k);
        s->TraCal.ThroughReIm[0][k] = 1000;
    }
    const Result<DisplayPlan> transmission = correctSweep(*s, input);
    ASSERT_TRUE(transmission.ok());
    EXPECT_EQ(transmission->traces, std::vector<TraceKind>{TraceKind::TL});
    EXPECT_FALSE(transmission->drawSmith);
    EXPECT_NEAR(static_cast<double>(s->MeasData.TL[0]), -6.02, 0.01);  // 500 of 1000: half the through

    // A degenerate set (all zero but an ascending frequency table) cannot correct: the division's text.
    input.reflectionDown = true;
    input.transmissionDown = false;
    // The ascending frequencies let the sweep points still be located, so the failure comes from
    // the zero standards. The exception that CalcDisplayRef would throw arrives here as the text
    // of a failed Result.
    s->RefCal = RefCalibType{};
    for (int k = 0; k <= 100; ++k) s->RefCal.Freq[k] = static_cast<float>(1 + k);
    const Result<DisplayPlan> failed = correctSweep(*s, input);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), QStringLiteral("CpxDiv: division by zero"));

    // With no trace of the mode ticked nothing is corrected and nothing drawn.
    input.reflection = ReflectionTraceTicks{};
    // The degenerate set is still in place, so success here shows that the correction was not even
    // tried.
    const Result<DisplayPlan> nothing = correctSweep(*s, input);
    ASSERT_TRUE(nothing.ok());
    EXPECT_FALSE(nothing->ran);
}

TEST_F(Correction, TransmissionFillsLossAndPhase) {
    TraCalibType& cal = s->TraCal;
    for (int k = 0; k <= 100; ++k) {
        cal.Freq[k] = static_cast<float>(1 + k);
        // The open reading is subtracted from both the sweep and the through: (10 + 100j - 10) /
        // (1010 - 10) = 0.1j.
        cal.OpenReIm[0][k] = 10;
        cal.ThroughReIm[0][k] = 1010;
    }
    for (int i = 0; i <= 99; ++i) {
        s->MeasData.ReIm[0][i] = 10;
        s->MeasData.ReIm[1][i] = 100;  // S21 = 0.1 j: -20 dB, +90°
    }
    s->MeasData.ReIm[1][0] = 0;  // the first reading equals the open: S21 = 0, floored at -90 dB
    s->MeasData.ReIm[0][0] = 10;
    TransmissionTraceTicks ticks;
    ticks.TL = ticks.PhaseTL = true;
    const ChartOptions options;
    const DisplayPlan plan = CalcDisplayTra(*s, ticks, options);
    ASSERT_TRUE(plan.ran);
    EXPECT_NEAR(static_cast<double>(s->MeasData.TL[0]), -90, 1e-12);
    EXPECT_NEAR(static_cast<double>(s->MeasData.TL[50]), -20, 1e-12);
    EXPECT_NEAR(static_cast<double>(s->MeasData.PhaseTL[50]), 90, 1e-12);
    EXPECT_EQ(s->MeasData.TraThrough[0][99], 1010);
    EXPECT_EQ(s->MeasData.RHOTra[1][50], 0.1L);
    EXPECT_EQ(plan.traces, (std::vector<TraceKind>{TraceKind::TL, TraceKind::PhaseTL}));
    EXPECT_TRUE(s->MeasData.Header.ShowTL && s->MeasData.Header.ShowPhTL);
    EXPECT_FALSE(plan.drawSmith);

    // Point 3 of the sweep lies exactly at table point 3, 4 MHz, where through minus open is now
    // 0. That one point is enough to make the whole pass throw.
    cal.ThroughReIm[0][3] = 10;  // through equal to open somewhere
    EXPECT_THROW(CalcDisplayTra(*s, ticks, options), CpxDivError);
}

// Puts a fixed value in place of every corrected point and notes what it was handed.
class FixedValue : public CorrectedSweepFilter {
public:
    explicit FixedValue(TComplex value) : m_value(value) {}
    // The spans cover the whole sweep in one call and are written in place, which is how the
    // filter hands its values back to the correction.
    void filterCorrected(const Session&, bool reflection, const CableOffsetSettings& cable, std::span<Extended> re,
                         std::span<Extended> im) override {
        ++calls;
        wasReflection = reflection;
        cableUsed = cable.use;
        points = re.size();
        // This must come before the loop, which overwrites re, and it needs at least one point in
        // the span.
        firstRe = re[0];
        for (size_t i = 0; i < re.size(); ++i) {
            re[i] = m_value.re;
            im[i] = m_value.im;
        }
    }
    int calls = 0;
    bool wasReflection = false;
    bool cableUsed = false;
    size_t points = 0;
    Extended firstRe = 0;

private:
    TComplex m_value;
};

TEST_F(Correction, WhatAFilterLeavesOfTheCorrectedSweepIsWhatEverythingIsDerivedFrom) {
    for (int i = 0; i <= 99; ++i) s->MeasData.ReIm[0][i] = 500;
    FixedValue third(Cpx(1.0L / 3, 0));  // SWR 2, 100 ohms
    SweepEndInput input;
    input.reflectionDown = true;
    input.reflection.SWR = true;
    input.cable.use = true;
    input.filter = &third;
    ASSERT_TRUE(correctSweep(*s, input).ok());
    EXPECT_EQ(third.calls, 1);
    EXPECT_TRUE(third.wasReflection);
    EXPECT_TRUE(third.cableUsed);
    EXPECT_EQ(third.points, 100u);
    EXPECT_NEAR(static_cast<double>(third.firstRe), 0.5, 0.01);  // it was handed the corrected value
    // A reflection of 1/3 gives SWR (1 + 1/3) / (1 - 1/3) = 2 and R = 50 * (4/3) / (2/3) = 100
    // ohms, whereas the raw readings would give about 3 and 150 at point 0.
    for (const int i : {0, 50, 99}) {
        EXPECT_NEAR(static_cast<double>(s->MeasData.SWR[i]), 2, 1e-12) << i;
        EXPECT_NEAR(static_cast<double>(s->MeasData.R[i]), 100, 1e-9) << i;
        EXPECT_NEAR(static_cast<double>(s->MeasData.RL[i]), 20 * std::log10(1.0 / 3), 1e-9) << i;
    }
    EXPECT_EQ(s->MeasData.SWR[100], 0);  // nothing beyond the sweep

    FixedValue half(Cpx(0, 0.5L));  // -6 dB, +90 degrees
    input.reflectionDown = false;
    input.transmissionDown = true;
    input.transmission.TL = true;
    input.filter = &half;
    for (int k = 0; k <= 100; ++k) {
        s->TraCal.Freq[k] = static_cast<float>(1 + k);
        s->TraCal.ThroughReIm[0][k] = 1000;
    }
    // Unfiltered, 500 of 1000 would also give -6 dB but at 0 degrees. It is the phase of 90 that
    // proves the filtered value was used.
    ASSERT_TRUE(correctSweep(*s, input).ok());
    EXPECT_FALSE(half.wasReflection);
    EXPECT_FALSE(half.cableUsed);  // transmission takes no cable offset
    EXPECT_NEAR(static_cast<double>(s->MeasData.TL[20]), 20 * std::log10(0.5), 1e-12);
    EXPECT_NEAR(static_cast<double>(s->MeasData.PhaseTL[20]), 90, 1e-12);
    EXPECT_EQ(s->MeasData.RHOTra[1][20], 0.5L);
}

TEST_F(Correction, FirstPointBeforeTheTableUsesZeroThenThePreviousPoint) {
    s->SweepStart = 0.5;  // points 0 and 1 lie below the table's 1 MHz
    s->SweepStop = 101;
    s->StepsToScan = 200;
    for (int i = 0; i <= 200; ++i) s->MeasData.ReIm[0][i] = 100;
    // Only the last table point gets a real load part. Point 100 of the second sweep lies at about
    // 100.02 MHz and so reads about 55 * 0.02 = 1.1, while clamping point 101 to the table's end
    // would read 55; that tells the two behaviours apart.
    s->RefCal.LoadReIm[0][100] = 55;
    ReflectionTraceTicks ticks;
    ticks.R = true;
    EXPECT_THROW(CalcDisplayRef(*s, ticks, ChartOptions{}), CpxDivError);  // all-zero standards at point 0

    s->SweepStart = 1;
    s->SweepStop = 102;  // point 101 lies at 101.0098 MHz, past the table: it reuses point 100's readings
    s->StepsToScan = 101;
    CalcDisplayRef(*s, ticks, ChartOptions{});
    EXPECT_GT(s->MeasData.RefLoad[0][100], 0);
    EXPECT_EQ(s->MeasData.RefLoad[0][101], s->MeasData.RefLoad[0][100]);
    EXPECT_EQ(s->MeasData.RefLoad[1][101], s->MeasData.RefLoad[1][100]);
}

TEST_F(Correction, ALargeSweepGivesEveryPointTheValuesOfOnePassInOrder) {
    // 8001 points are worked in chunks side by side; each point must come out as a pass over the
    // points in order gives it, the points past the table's end included.
    s->StepsToScan = kMaxSteps;
    s->SweepStart = 1;
    s->SweepStop = 103;  // the last points lie past the table's 101 MHz
    for (int i = 0; i <= kMaxSteps; ++i) {
        // The readings jump from point to point, so a value stored at a neighbour's index would
        // not match. Both parts stay in range: 300 to 799 here, -200 to 199 below.
        s->MeasData.ReIm[0][i] = static_cast<float>(300 + (i * 37) % 500);
        s->MeasData.ReIm[1][i] = static_cast<float>(-200 + (i * 53) % 400);
    }
    ReflectionTraceTicks ticks;
    ticks.SWR = ticks.R = ticks.X = ticks.PhaseZ = ticks.PhaseRL = ticks.ReturnLoss = true;
    CalcDisplayRef(*s, ticks, ChartOptions{});

    const MeasDataType& m = s->MeasData;
    const RefCalibType& cal = s->RefCal;
    CalIntervalFinder finder(cal.Freq);
    const double step = (103.0 - 1.0) / (kMaxSteps + 1);
    double f = 1;
    int k = -1;
    double kf = 0;
    int pastTheTable = 0;
    // The comparisons below are exact, so f is summed step by step; computing it as 1 + i * step
    // could round differently and change the last digits.
    for (int i = 0; i <= kMaxSteps; ++i, f += step) {
        if (const int found = finder.locate(f); found >= 0) {
            k = found;
            kf = f;
        } else {
            // k and kf keep the last point found inside the table, so later points reuse its
            // standards. With a step of 102 / 8001 MHz that concerns about 156 points.
            ++pastTheTable;
        }
        ASSERT_GE(k, 0);
        const TComplex load = interpolateStandard(cal.LoadReIm, cal.Freq, k, kf);
        const TComplex rho =
            FindRHO(interpolateStandard(cal.OpenReIm, cal.Freq, k, kf),
                    interpolateStandard(cal.ShortReIm, cal.Freq, k, kf), load, Cpx(m.ReIm[0][i], m.ReIm[1][i]));
        ASSERT_EQ(m.RefLoad[1][i], load.im) << i;
        ASSERT_EQ(m.RhoReIm[0][i], rho.re) << i;
        ASSERT_EQ(m.RhoReIm[1][i], rho.im) << i;
        ASSERT_EQ(m.R[i], FindR(rho)) << i;
        ASSERT_EQ(m.SWR[i], FindSWR(FindMag(rho))) << i;
        ASSERT_EQ(m.PhaseZ[i], FindPhaseZ(m.X[i], m.R[i])) << i;
    }
    EXPECT_GT(pastTheTable, 100);

    // A set that cannot correct the last points fails the whole sweep with its message.
    for (int r : {0, 1}) s->RefCal.ShortReIm[r][100] = s->RefCal.OpenReIm[r][100];
    // Both ends of the last interval need equal open and short readings, otherwise interpolation
    // would keep them apart below 101 MHz. The imaginary parts at 99 are both 0 already, so the
    // real part is enough here.
    s->RefCal.ShortReIm[0][99] = s->RefCal.OpenReIm[0][99];
    EXPECT_THROW(CalcDisplayRef(*s, ticks, ChartOptions{}), CpxDivError);
}

}  // namespace
}  // namespace corvane
