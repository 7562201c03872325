// Smoothing of the corrected sweep: factor 0 changes no bit; a straight line (in the complex plane
// and along the sweep) stays where it is up to the ends, so the filter bends nothing; the window of
// each point near the ends; white noise falls as the window grows; the running average before it
// runs first.

#include "tools/smoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/session.h"

using namespace corvane;

namespace {

struct Sweep {
    std::vector<Extended> re, im;
    explicit Sweep(size_t n) : re(n), im(n) {}
};

TEST(Smoothing, FactorZeroLeavesEveryBit) {
    Sweep s(801);
    std::mt19937 rng(7);
    std::normal_distribution<double> d(0, 1);
    for (size_t i = 0; i < s.re.size(); ++i) {
        s.re[i] = static_cast<Extended>(d(rng)) / 3;
        s.im[i] = static_cast<Extended>(d(rng)) / 7;
    }
    const Sweep before = s;
    SweepSmoother smoother;
    smoother.setFactor(0);
    smoother.filterCorrected(*Session::create(), true, {}, s.re, s.im);
    // Equal values are equal in all 80 bits of a long double (none is a NaN or a zero of either sign).
    EXPECT_EQ(s.re, before.re);
    EXPECT_EQ(s.im, before.im);
    EXPECT_EQ(smoother.factorOfLastSweep(), 0);
}

TEST(Smoothing, StraightLinesStayAndTheWindowShrinksEvenlyAtTheEnds) {
    Sweep line(50);
    for (size_t i = 0; i < line.re.size(); ++i) {
        line.re[i] = 0.25L + 0.01L * static_cast<Extended>(i);
        line.im[i] = -0.5L + 0.003L * static_cast<Extended>(i);
    }
    const Sweep before = line;
    smoothCentred(line.re, line.im, 5);
    for (size_t i = 0; i < line.re.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(line.re[i]), static_cast<double>(before.re[i]), 1e-15) << i;
        EXPECT_NEAR(static_cast<double>(line.im[i]), static_cast<double>(before.im[i]), 1e-15) << i;
    }

    // One spike: which points see it tells each point's window.
    struct Case {
        size_t spikeAt;
        int k;
        std::vector<double> expected;  // re of points 0 ... 5
    };
    const Case cases[] = {
        {0, 2, {1, 1.0 / 3, 1.0 / 5, 0, 0, 0}},        // the end point keeps its value
        {1, 2, {0, 1.0 / 3, 1.0 / 5, 1.0 / 5, 0, 0}},  // point 1: 3 points; points 2, 3: 5
        {2, 3, {0, 1.0 / 3, 1.0 / 5, 1.0 / 7, 1.0 / 7, 1.0 / 7}},
    };
    for (const Case& c : cases) {
        Sweep s(12);
        s.re[c.spikeAt] = 1;
        smoothCentred(s.re, s.im, c.k);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(static_cast<double>(s.re[i]), c.expected[i], 1e-15) << "spike " << c.spikeAt << " point " << i;
        EXPECT_EQ(s.re.back(), 0);
    }
    // Too short to have an inner point, or no factor: nothing changes.
    Sweep two(2);
    two.re = {1, 2};
    smoothCentred(two.re, two.im, 3);
    EXPECT_EQ(two.re, (std::vector<Extended>{1, 2}));
}

TEST(Smoothing, NoiseFallsWithTheRootOfTheWindow) {
    const size_t n = 4001;
    Sweep s(n);
    std::mt19937 rng(11);
    std::normal_distribution<double> d(0, 0.01);
    for (size_t i = 0; i < n; ++i) {
        s.re[i] = 0.3L + static_cast<Extended>(d(rng));
        s.im[i] = static_cast<Extended>(d(rng));
    }
    const auto spread = [&](const Sweep& x) {
        double sum = 0;
        for (size_t i = 100; i < n - 100; ++i) sum += std::pow(static_cast<double>(x.re[i]) - 0.3, 2);
        return std::sqrt(sum / static_cast<double>(n - 200));
    };
    const double raw = spread(s);
    smoothCentred(s.re, s.im, 3);
    EXPECT_NEAR(raw / spread(s), std::sqrt(7.0), 0.2);
}

// Stands for the running average: adds one to every value, and records that it ran.
class AddOne : public CorrectedSweepFilter {
public:
    void filterCorrected(const Session&, bool, const CableOffsetSettings&, std::span<Extended> re,
                         std::span<Extended>) override {
        for (Extended& v : re) v += 1;
        ++runs;
    }
    int runs = 0;
};

TEST(Smoothing, RunsAfterTheFilterBeforeItAndHoldsItsRange) {
    AddOne before;
    SweepSmoother smoother(&before);
    smoother.setFactor(25);
    EXPECT_EQ(smoother.factor(), 20);
    smoother.setFactor(-1);
    EXPECT_EQ(smoother.factor(), 0);
    smoother.setFactor(1);
    Sweep s(5);
    s.re = {0, 0, 3, 0, 0};
    smoother.filterCorrected(*Session::create(), false, {}, s.re, s.im);
    EXPECT_EQ(before.runs, 1);
    EXPECT_EQ(s.re, (std::vector<Extended>{1, 2, 2, 2, 1}));
    EXPECT_EQ(smoother.factorOfLastSweep(), 1);
    EXPECT_EQ(smoothingNote(3), QStringLiteral("Smoothed: centred moving average of 7 points (smoothing factor 3)"));
    EXPECT_TRUE(smoothingNote(0).isEmpty());
}

}  // namespace
