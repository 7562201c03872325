// The cable tool's crossing search, its two formulas and what a calculation does to the sweep range.

#include "tools/cable_length.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "core/messages.h"
#include "core/session.h"

namespace corvane {
namespace {

// Wraps degrees into [-180, 180).
double wrapped(double degrees) {
    double d = std::fmod(degrees + 180.0, 360.0);
    if (d < 0) d += 360.0;
    return d - 180.0;
}

// A sweep of points f = start + step · i whose phase is phaseAt(f).
class CableSweep : public ::testing::Test {
protected:
    void SetUp() override {
        session = Session::create();
        session->FirstSweepDone = true;
        session->RefCal.Header.Start = 0.01L;
        session->RefCal.Header.Stop = 200;
    }
    void sweep(double start, double step, int steps, const std::function<double(double)>& phaseAt) {
        MeasDataType& m = session->MeasData;
        m.Header.Steps = steps;
        session->StepsToScan = steps;
        session->SweepStart = start;
        session->SweepStop = start + step * steps;
        for (int i = 0; i <= steps; ++i) {
            m.Freq[i] = start + step * i;
            m.PhaseRL[i] = phaseAt(m.Freq[i]);
        }
    }
    std::optional<PhaseCrossings> search() {
        return findPhaseCrossings(session->MeasData.PhaseRL, session->MeasData.Freq, session->MeasData.Header.Steps);
    }
    SweepEntryTarget target() {
        SweepEntryTarget t;
        t.setFrequencyAxis = [this](Extended low, Extended high) {
            axis = {static_cast<double>(low), static_cast<double>(high)};
        };
        return t;
    }
    std::unique_ptr<Session> session;
    RecordingMessages messages;
    std::vector<double> axis;
};

// Falling through zero every 10 MHz, at 10, 20, 30 MHz (a cable of 9.89 m with VF 0.66).
double tenMegahertzTurns(double f) { return wrapped(-36.0 * (f - 10.0)); }

TEST_F(CableSweep, TwoSuccessiveDownwardCrossingsGiveLengthVelocityAndTheNarrowedRange) {
    sweep(1, 0.25, 156, tenMegahertzTurns);  // 1 ... 40 MHz
    const auto c = search();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->upward);
    EXPECT_EQ(c->f1, 10);
    EXPECT_EQ(c->f2, 20);
    EXPECT_EQ(c->displayStart, 10 - 10 * 0.25);
    EXPECT_EQ(c->displayStop, 20 + 10 * 0.25);
    EXPECT_NEAR(cableLengthOf(0.66, *c), 9.89, 0.005);
    EXPECT_NEAR(velocityFactorOf(10, *c), 0.67, 0.005);

    CableCalculationRequest both;
    both.length = both.velocity = true;
    both.velocityFactor = 0.66;
    both.cableLengthM = 10;
    const CableCalculationOutcome out = runCableCalculations(*session, messages, both, target());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
    ASSERT_TRUE(out.length && out.velocityFactor);
    EXPECT_NEAR(*out.length, 9.893, 0.001);
    EXPECT_NEAR(*out.velocityFactor, 0.667, 0.001);
    EXPECT_TRUE(out.narrowed);
    EXPECT_EQ(axis, (std::vector<double>{7.5, 22.5}));
    EXPECT_EQ(session->SweepStart, 7.5L);
    EXPECT_EQ(session->SweepStop, 22.5L);
    EXPECT_EQ(session->SweepCenter, 15);
    EXPECT_EQ(session->SweepSpan, 15);
    EXPECT_EQ(session->StepsToScan, 156);  // the same number of points on the shorter span
}

TEST_F(CableSweep, FewerThanTwoCrossingsShowTheMessageOnceAndChangeNothing) {
    sweep(1, 0.125, 104, tenMegahertzTurns);  // 1 ... 14 MHz: one zero crossing (10) and one wrap (5)
    EXPECT_FALSE(search());
    CableCalculationRequest both;
    both.length = both.velocity = true;
    const CableCalculationOutcome out = runCableCalculations(*session, messages, both, target());
    EXPECT_EQ(messages.shown, QStringList({kCableLengthErrorMessage}));
    EXPECT_FALSE(out.length || out.velocityFactor || out.narrowed);
    EXPECT_TRUE(axis.empty());
    EXPECT_EQ(session->SweepStart, 1);
    EXPECT_EQ(session->SweepStop, 14);

    messages.clear();
    EXPECT_FALSE(runCableCalculations(*session, messages, CableCalculationRequest{}, target()).crossings);
    EXPECT_TRUE(messages.shown.isEmpty());  // nothing asked for: no search, no message
}

TEST_F(CableSweep, TheMarginsStopAtTheEndsOfTheSweep) {
    // Crossings at points 3 and 43: ten points before the first is before the sweep's first point.
    sweep(9.25, 0.25, 45, tenMegahertzTurns);
    const auto c = search();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->first, 3);
    EXPECT_EQ(c->second, 43);
    EXPECT_EQ(c->displayStart, 9.25);
    EXPECT_EQ(c->displayStop, 9.25 + 0.25 * 45);
}

TEST_F(CableSweep, NoiseAroundZeroAndAroundTheWrapIsNotACrossing) {
    sweep(1, 0.25, 156, tenMegahertzTurns);
    PointArray<Extended>& p = session->MeasData.PhaseRL;
    // Around the first zero crossing (point 36, 10 MHz) the phase flickers across zero.
    p[36] = 0.5L;
    p[37] = -0.2L;
    p[38] = 0.1L;
    p[39] = -0.6L;
    // Around the wrap at 15 MHz (point 56) a point falls back across -180 / +180.
    p[56] = 179.8L;
    p[57] = -179.9L;
    p[58] = 179.7L;
    p[59] = 178.0L;
    const auto c = search();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->f1, 10);
    EXPECT_EQ(c->f2, 20);
}

TEST_F(CableSweep, TheWrapsServeWhenTheSweepHoldsOnlyOneZeroCrossing) {
    // 8 ... 22 MHz: zero crossings at 5, 15, 25 (only 15 inside), wraps at 10 and 20.
    const auto zeroAtFive = [](double f) { return wrapped(-36.0 * (f - 5.0)); };
    sweep(8, 0.25, 56, zeroAtFive);
    const auto c = search();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->upward);
    EXPECT_NEAR(c->f2 - c->f1, 10, 1e-12);
    EXPECT_NEAR(cableLengthOf(0.66, *c), 9.89, 0.005);

    sweep(8, 0.25, 1, zeroAtFive);  // a sweep of two points has no pair to walk
    EXPECT_FALSE(search());
}

TEST_F(CableSweep, AShortedFarEndGivesTheSameDistance) {
    // The short's phase is the open's turned by 180 degrees.
    sweep(1, 0.25, 156, [](double f) { return wrapped(tenMegahertzTurns(f) + 180.0); });
    const auto c = search();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->f2 - c->f1, 10);
}

}  // namespace
}  // namespace corvane
