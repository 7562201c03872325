// The running average of sweeps: the mean of the last N sweeps taken alike, a new average whenever the
// range, the steps, the mode, the calibration or the cable offset change, and what N does to noise.

#include "tools/sweep_averaging.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <random>
#include <vector>

#include "core/session.h"

namespace corvane {
namespace {

// One sweep of `points` values, every point re = value, im = -value.
struct FlatSweep {
    std::vector<Extended> re;
    std::vector<Extended> im;
    FlatSweep(int points, double value)
        : re(static_cast<size_t>(points), value), im(static_cast<size_t>(points), -value) {}
};

class Averaging : public ::testing::Test {
protected:
    void SetUp() override {
        session = Session::create();
        session->SweepStart = 1;
        session->SweepStop = 30;
        session->StepsToScan = 10;
        session->RefCal.Header.Steps = 100;
        session->RefCal.OpenReIm[0][5] = 0.5f;
    }
    AveragingKey key() const { return averagingKeyOf(*session, true, false, 0); }
    // Adds a flat sweep and returns the averaged value of its first point.
    double addFlat(double value, const AveragingKey& k) {
        FlatSweep s(points, value);
        averager.add(k, s.re, s.im);
        EXPECT_EQ(s.re.front(), -s.im.front());
        EXPECT_EQ(s.re.front(), s.re.back());
        return static_cast<double>(s.re.front());
    }

    std::unique_ptr<Session> session;
    SweepAverager averager;
    const int points = 11;
};

TEST_F(Averaging, MeanOfTheLastNSweeps) {
    averager.setSweeps(4);
    // The values 1, 2, 3, ... averaged over at most four: k grows to 4 and stays.
    const struct {
        double value;
        double mean;
        int count;
    } rows[] = {{1, 1, 1}, {2, 1.5, 2}, {3, 2, 3}, {4, 2.5, 4}, {5, 3.5, 4}, {9, 5.25, 4}};
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(addFlat(row.value, key()), row.mean) << "after the sweep of " << row.value;
        EXPECT_EQ(averager.count(), row.count);
    }
}

TEST_F(Averaging, OneSweepPassesThroughUntouched) {
    averager.setSweeps(1);
    FlatSweep s(points, 0.1);
    s.re[3] = 0.123456789012345678L;  // more than a double holds
    averager.add(key(), s.re, s.im);
    averager.add(key(), s.re, s.im);
    EXPECT_EQ(s.re[3], 0.123456789012345678L);
    EXPECT_EQ(averager.count(), 1);
}

TEST_F(Averaging, AChangeOfHowTheSweepIsTakenStartsAgain) {
    const std::pair<const char*, std::function<AveragingKey(Session&)>> changes[] = {
        {"start",
         [](Session& s) {
             s.SweepStart = 2;
             return averagingKeyOf(s, true, false, 0);
         }},
        {"stop",
         [](Session& s) {
             s.SweepStop = 29;
             return averagingKeyOf(s, true, false, 0);
         }},
        {"steps",
         [](Session& s) {
             s.StepsToScan = 11;
             return averagingKeyOf(s, true, false, 0);
         }},
        {"mode", [](Session& s) { return averagingKeyOf(s, false, false, 0); }},
        {"extender",
         [](Session& s) {
             s.Extender = true;
             return averagingKeyOf(s, true, false, 0);
         }},
        {"a standard's reading",
         [](Session& s) {
             s.RefCal.LoadReIm[1][7] = 0.01f;
             return averagingKeyOf(s, true, false, 0);
         }},
        {"the set's comment",
         [](Session& s) {
             s.RefCal.Header.Comment = QStringLiteral("new");
             return averagingKeyOf(s, true, false, 0);
         }},
        {"cable offset on", [](Session& s) { return averagingKeyOf(s, true, true, 0); }},
        {"cable delay", [](Session& s) { return averagingKeyOf(s, true, true, 1); }},
    };
    for (const auto& [what, change] : changes) {
        SetUp();
        averager = SweepAverager();
        averager.setSweeps(8);
        addFlat(1, key());
        addFlat(3, key());
        ASSERT_EQ(averager.count(), 2);
        const AveragingKey changed = change(*session);
        EXPECT_DOUBLE_EQ(addFlat(7, changed), 7) << what;
        EXPECT_EQ(averager.count(), 1) << what;
        EXPECT_DOUBLE_EQ(addFlat(9, changed), 8) << what << ": the new average goes on";
    }
}

TEST_F(Averaging, WhatDoesNotChangeTheSweepKeepsTheAverage) {
    averager.setSweeps(8);
    addFlat(1, key());
    // A transmission set, the cable delay while the offset is off, and set points past the set's end
    // do not touch a reflection sweep's correction.
    session->TraCal.OpenReIm[0][3] = 0.7f;
    session->RefCal.OpenReIm[0][5000] = 0.7f;
    EXPECT_EQ(averagingKeyOf(*session, true, false, 5), key());
    EXPECT_DOUBLE_EQ(addFlat(3, averagingKeyOf(*session, true, false, 5)), 2);
    EXPECT_EQ(averager.count(), 2);
}

TEST_F(Averaging, ChangingNKeepsTheMostRecentSweeps) {
    averager.setSweeps(8);
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0}) addFlat(v, key());
    averager.setSweeps(2);
    EXPECT_EQ(averager.count(), 2);
    EXPECT_DOUBLE_EQ(addFlat(6, key()), 5.5);
    averager.setSweeps(500);
    EXPECT_EQ(averager.sweeps(), SweepAverager::kMaxSweeps);
    averager.setSweeps(0);
    EXPECT_EQ(averager.sweeps(), SweepAverager::kMinSweeps);
    averager.setSweeps(3);
    averager.restart();
    EXPECT_EQ(averager.count(), 0);
    EXPECT_DOUBLE_EQ(addFlat(10, key()), 10);
}

// Complex noise on a fixed Γ: the average of N sweeps scatters 1/sqrt(N) as much as one sweep.
TEST_F(Averaging, NoiseShrinksWithTheSquareRootOfN) {
    const int n = 2001;
    const std::complex<double> rho(0.3, -0.2);
    std::mt19937 random(11);
    std::normal_distribution<double> noise(0.0, 0.01);
    const auto scatterOf = [&](const std::vector<Extended>& re, const std::vector<Extended>& im) {
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            const double d =
                std::abs(std::complex<double>(double(re[size_t(i)]), double(im[size_t(i)]))) - std::abs(rho);
            sum += d * d;
        }
        return std::sqrt(sum / n);
    };
    for (const int sweeps : {4, 16, 64}) {
        averager = SweepAverager();
        averager.setSweeps(sweeps);
        std::vector<Extended> re(n), im(n);
        double single = 0;
        for (int k = 0; k < sweeps; ++k) {
            for (int i = 0; i < n; ++i) {
                re[size_t(i)] = rho.real() + noise(random);
                im[size_t(i)] = rho.imag() + noise(random);
            }
            if (k == 0) single = scatterOf(re, im);
            averager.add(key(), re, im);
        }
        EXPECT_NEAR(single / scatterOf(re, im), std::sqrt(double(sweeps)), 0.12 * std::sqrt(double(sweeps)))
            << sweeps << " sweeps";
    }
}

}  // namespace
}  // namespace corvane
