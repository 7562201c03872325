#include "calibration/standard_interpolation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "calibration/default_cal_sets.h"

namespace corvane {
namespace {

// A table of steps + 1 ascending frequencies accumulated as the calibration sweep does.
void fillFrequencies(CalArray& freq, double start, double stop, int steps) {
    double f = start;
    const double df = (stop - start) / steps;
    for (int k = 0; k <= steps; ++k, f += df) freq[k] = static_cast<float>(f);
}

TEST(FindRefOpen, InterpolatesBetweenTheTwoNeighbouringPoints) {
    auto cal = std::make_unique<RefCalibType>();
    fillFrequencies(cal->Freq, 0.01, 200, 100);  // 0.01, 2.0099, 4.0098, ...
    for (int k = 0; k <= 100; ++k) {
        cal->OpenReIm[0][k] = static_cast<float>(10 * k);
        cal->OpenReIm[1][k] = static_cast<float>(-k);
    }
    CalIntervalFinder finder(cal->Freq);
    EXPECT_EQ(finder.locate(0.01), 0);
    const TComplex at001 = FindRefOpen(*cal, 0.01);
    EXPECT_NEAR(static_cast<double>(at001.re), 0, 1e-4);

    EXPECT_EQ(finder.locate(3.0), 1);
    const TComplex at3 = FindRefOpen(*cal, 3.0);
    const double fraction = 0.9901 / 1.9999;
    EXPECT_NEAR(static_cast<double>(at3.re), 10 + 10 * fraction, 1e-5);
    EXPECT_NEAR(static_cast<double>(at3.im), -1 - fraction, 1e-6);

    // The last table frequency finds no successor, and outside the table the caller's value stands.
    const TComplex previous = Cpx(7, 8);
    const double last = cal->Freq[100];
    for (double f : {last, last + 1, 0.001}) {
        const TComplex z = FindRefOpen(*cal, f, previous);
        EXPECT_EQ(z.re, 7);
        EXPECT_EQ(z.im, 8);
    }
}

// Just below an inner point, the interval before it qualifies first; the tolerance lets a frequency
// a little below the first point still use point 0.
TEST(FindRefOpen, ToleranceAppliesBelowTheFirstPoint) {
    auto cal = std::make_unique<RefCalibType>();
    fillFrequencies(cal->Freq, 1, 2, 4);  // 1, 1.25, 1.5, 1.75, 2
    CalIntervalFinder finder(cal->Freq);
    EXPECT_EQ(finder.locate(1.25 - 0.5e-7), 0);
    EXPECT_EQ(finder.locate(1.25), 1);
    EXPECT_EQ(finder.locate(1 - 0.5e-7), 0);
    EXPECT_EQ(finder.locate(1 - 2e-7), -1);
}

TEST(FindRefShortAndLoad, UseTheirOwnRows) {
    auto cal = std::make_unique<RefCalibType>();
    DefaultRefCalib(*cal);
    const double f = cal->Freq[50];
    EXPECT_EQ(FindRefShort(*cal, f).re, 1319.5L);
    EXPECT_EQ(FindRefLoad(*cal, f).im, 59.5L);
    auto tra = std::make_unique<TraCalibType>();
    DefaultTraCalib(*tra);
    EXPECT_EQ(FindTraThrough(*tra, tra->Freq[2]).re, 28856.0L);
    EXPECT_EQ(FindTraOpen(*tra, tra->Freq[50]).im, 2.5L);
}

// The finder must give the same interval as the scan from point 0, whatever the tail of the table
// holds and in whatever order the frequencies come.
TEST(CalIntervalFinder, AgreesWithTheScanFromZero) {
    std::mt19937 rng(12345);
    struct Table {
        const char* what;
        double start, stop;
        int steps;
        int tail;  // 0 zeros, 1 leftovers of a longer earlier set, 2 a NaN and garbage, 3 repeated values
    };
    const Table tables[] = {
        {"100 steps, zero tail", 0.01, 200, 100, 0},
        {"8000 steps", 0.01, 200, 8000, 0},
        {"10000 steps", 1, 1500, 10000, 0},
        {"short set over a longer one", 10, 50, 300, 1},
        {"damaged tail", 1, 30, 50, 2},
        {"tiny step, repeated floats", 100, 100.00001, 400, 3},
        {"single step", 5, 6, 1, 0},
    };
    for (const auto& t : tables) {
        auto freq = std::make_unique<CalArray>();
        freq->fill(0);
        if (t.tail == 1) fillFrequencies(*freq, 0.01, 200, 2000);
        fillFrequencies(*freq, t.start, t.stop, t.steps);
        if (t.tail == 2) {
            (*freq)[t.steps + 3] = NAN;
            (*freq)[t.steps + 7] = 25;
            (*freq)[t.steps + 8] = 27;
        }
        std::vector<double> probes;
        for (int k = 0; k <= std::min(t.steps, 8000) + 2; ++k) {
            const double v = (*freq)[k];
            for (double d : {0.0, 0.5e-7, -0.5e-7, 1.5e-7, -1.5e-7}) probes.push_back(v + d);
        }
        std::uniform_real_distribution<double> any(t.start - 1, std::max(t.stop, 200.0) + 1);
        for (int i = 0; i < 3000; ++i) probes.push_back(any(rng));
        CalIntervalFinder random(*freq);
        for (double f : probes) ASSERT_EQ(random.locate(f), findCalIntervalByScan(*freq, f)) << t.what << " f=" << f;
        EXPECT_EQ(random.locate(NAN), -1) << t.what;
        std::sort(probes.begin(), probes.end());
        CalIntervalFinder ascending(*freq);
        for (double f : probes) ASSERT_EQ(ascending.locate(f), findCalIntervalByScan(*freq, f)) << t.what << " f=" << f;
    }
}

}  // namespace
}  // namespace corvane
