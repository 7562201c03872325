// The time domain on sweeps made from known reflections: where the grid allows low-pass, what a
// reflection looks like in each response, how wide the window makes it (the main lobe against its
// closed forms, at every padding), the largest reflection, and what a sweep cannot be transformed.

#include "tools/time_domain.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>

#include "tools/time_domain_csv.h"
#include "tools/time_domain_plot.h"

namespace corvane {
namespace {

using Gamma = std::function<std::complex<double>(double fMHz)>;

ReflectionSweep sweepOf(double first, double step, int points, const Gamma& gamma) {
    ReflectionSweep s;
    for (int i = 0; i < points; ++i) {
        const double f = first + i * step;
        s.freqMHz.push_back(f);
        s.gamma.push_back(gamma(f));
    }
    return s;
}

// A lossless reflection of rho after a round trip of tauNs.
Gamma reflection(double rho, double tauNs) {
    return [=](double f) { return std::polar(rho, -2 * std::numbers::pi * f * tauNs * 1e-3); };
}

TimeDomainResponse transform(const ReflectionSweep& s, WindowChoice w, int padding) {
    Result<TimeDomainResponse> r = computeTimeDomain(s, TimeDomainSettings{w, padding});
    EXPECT_TRUE(r.ok()) << r.error().toStdString();
    return r.ok() ? *r : TimeDomainResponse{};
}

int peakIndex(const std::vector<double>& y) {
    int peak = 0;
    for (int i = 1; i < static_cast<int>(y.size()); ++i)
        if (std::fabs(y[static_cast<size_t>(i)]) > std::fabs(y[static_cast<size_t>(peak)])) peak = i;
    return peak;
}

// Where y first reaches `level` walking from the peak in direction `dir`, between samples.
double crossing(const std::vector<double>& y, int peak, int dir, double level) {
    for (int i = peak; i + dir >= 0 && i + dir < static_cast<int>(y.size()); i += dir) {
        const double a = y[static_cast<size_t>(i)] - level;
        const double b = y[static_cast<size_t>(i + dir)] - level;
        if (b <= 0 && a > 0) return i + dir * a / (a - b);
    }
    return peak;
}

// Main-lobe widths of the peak of y, in samples: between the half-amplitude points and between the
// first zeros on either side.
struct Lobe {
    double halfAmplitude;
    double nullToNull;
};
Lobe lobeOf(const std::vector<double>& y) {
    const int p = peakIndex(y);
    const double top = y[static_cast<size_t>(p)];
    return {crossing(y, p, +1, top / 2) - crossing(y, p, -1, top / 2), crossing(y, p, +1, 0) - crossing(y, p, -1, 0)};
}

TEST(HarmonicGrid, TheFirstPointMustBeOneStep) {
    struct Case {
        double first, step;
        int points;
        bool harmonic;
        const char* reasonPart;
    };
    const Case cases[] = {
        {2, 2, 100, true, ""},
        {0.01, 0.01, 8001, true, ""},
        {2.0009, 2, 50, true, ""},  // within a thousandth of the step
        {2.004, 2, 50, false, "would have to start at 2"},
        {4, 2, 100, false, "starts at 4"},
        {0.01, 0.2497, 801, false, "whole multiple of the step"},
        {1, 1, 2, false, "at least 3 points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        std::vector<double> f;
        for (int i = 0; i < c.points; ++i) f.push_back(c.first + i * c.step);
        const HarmonicGridCheck check = checkHarmonicGrid(f);
        EXPECT_EQ(check.harmonic, c.harmonic);
        EXPECT_NEAR(check.stepMHz, c.step, 1e-9);
        EXPECT_TRUE(check.reason.contains(QString::fromLatin1(c.reasonPart))) << check.reason.toStdString();
        EXPECT_EQ(check.reason.isEmpty(), c.harmonic);
    }
}

TEST(TimeDomain, RefusesWhatCannotBeTransformed) {
    const ReflectionSweep good = sweepOf(1, 1, 50, reflection(0.5, 10));
    struct Case {
        const char* what;
        std::function<void(ReflectionSweep&, TimeDomainSettings&)> spoil;
        const char* messagePart;
    };
    const Case cases[] = {
        {"one point", [](ReflectionSweep& s, TimeDomainSettings&) { s.freqMHz.resize(1), s.gamma.resize(1); },
         "at least 2 points"},
        {"falling", [](ReflectionSweep& s, TimeDomainSettings&) { std::reverse(s.freqMHz.begin(), s.freqMHz.end()); },
         "rising"},
        {"a gap", [](ReflectionSweep& s, TimeDomainSettings&) { s.freqMHz[20] += 0.3; }, "point 20"},
        {"not a number",
         [](ReflectionSweep& s, TimeDomainSettings&) {
             s.gamma[7] = {NAN, 0};
         },
         "Point 7"},
        {"counts differ", [](ReflectionSweep& s, TimeDomainSettings&) { s.gamma.pop_back(); }, "50 frequencies"},
        {"padding 3", [](ReflectionSweep&, TimeDomainSettings& t) { t.padding = 3; }, "not 3"},
        {"beta 14",
         [](ReflectionSweep&, TimeDomainSettings& t) {
             t.window = {TdWindow::Kaiser, 14};
         },
         "beta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReflectionSweep s = good;
        TimeDomainSettings t;
        c.spoil(s, t);
        const Result<TimeDomainResponse> r = computeTimeDomain(s, t);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.error().contains(QString::fromLatin1(c.messagePart))) << r.error().toStdString();
    }
}

TEST(TimeDomain, TheTimeGridFollowsPointsPaddingAndStep) {
    struct Case {
        int points, padding;
        double step;
        int length;
    };
    const Case cases[] = {{100, 1, 2, 256}, {100, 2, 2, 512},          {100, 16, 2, 4096}, {127, 1, 1, 256},
                          {128, 1, 1, 512}, {8001, 16, 0.025, 262144}, {3, 1, 10, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.points << " points, padding " << c.padding);
        const TimeDomainResponse r = transform(sweepOf(c.step, c.step, c.points, reflection(0.1, 0)), {}, c.padding);
        EXPECT_EQ(r.length, c.length);
        EXPECT_EQ(r.firstSample, -c.length / 8);
        EXPECT_NEAR(r.dtNs, 1000.0 / (c.length * c.step), 1e-12);
        EXPECT_NEAR(r.periodNs, 1000.0 / c.step, 1e-9);
        EXPECT_EQ(r.bandPass.size(), static_cast<size_t>(c.length));
        EXPECT_EQ(r.lowPassStep.size(), static_cast<size_t>(c.length));
        EXPECT_DOUBLE_EQ(r.timeNs(r.portIndex()), 0.0);
    }
}

// One reflection in each response: its place and size, its sign in the low-pass impulse, and the
// step from 0 to rho.
TEST(TimeDomain, OneReflectionInEachResponse) {
    struct Case {
        double rho, tauNs;
        WindowChoice window;
    };
    const Case cases[] = {
        {0.5, 40, {TdWindow::Kaiser, 6}},   {-0.5, 40, {TdWindow::Kaiser, 6}},  {0.9, 123.4, {TdWindow::Hann, 0}},
        {0.2, 90, {TdWindow::Rectangular}}, {-1, 30.8, {TdWindow::Kaiser, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rho " << c.rho << " at " << c.tauNs << " ns");
        // 1 MHz steps to 200 MHz: a period of 1000 ns.
        const TimeDomainResponse r = transform(sweepOf(1, 1, 200, reflection(c.rho, c.tauNs)), c.window, 8);
        ASSERT_TRUE(r.lowPassAvailable());
        EXPECT_NEAR(r.dcGamma, c.rho, 0.01 * std::fabs(c.rho));
        EXPECT_LT(r.dcUncertainty, 0.01);
        for (const bool lowPass : {true, false}) {
            const std::optional<FaultReading> peak = largestReflection(r, lowPass);
            ASSERT_TRUE(peak);
            EXPECT_NEAR(peak->timeNs, c.tauNs, r.dtNs / 10) << (lowPass ? "low-pass" : "band-pass");
            EXPECT_NEAR(peak->value, lowPass ? c.rho : std::fabs(c.rho), 0.01);
        }
        const auto stepAt = [&](double t) {
            return r.lowPassStep[static_cast<size_t>(std::lround(t / r.dtNs) + r.portIndex())];
        };
        EXPECT_NEAR(stepAt(c.tauNs / 2), 0, 0.02);
        EXPECT_NEAR(stepAt(c.tauNs + 50), c.rho, 0.02);
        EXPECT_NEAR(r.lowPassStep.back(), r.dcGamma, 1e-4);
    }
}

// A reflection far into the range turns the phase fast between the first points: the level at 0 Hz
// is then uncertain, and the view says so.
TEST(TimeDomain, TheLevelAtZeroHertzOfAReflectionFarIntoTheRange) {
    const TimeDomainSettings settings{{TdWindow::Kaiser, 6}, 4};
    for (const double tauNs : {50.0, 100.0, 300.0, 500.0}) {
        SCOPED_TRACE(tauNs);
        const TimeDomainResponse r = transform(sweepOf(1, 1, 200, reflection(1, tauNs)), settings.window, 4);
        const bool near = tauNs <= 100;
        EXPECT_EQ(r.dcUncertainty > kDcUncertaintyWarning, !near) << r.dcUncertainty;
        EXPECT_EQ(std::fabs(r.dcGamma - 1) < 0.01, near) << r.dcGamma;
        const TdTrace t = timeDomainTrace(r, settings, TdResponseKind::LowPassStep, TdAxis::Distance, 0.66);
        EXPECT_EQ(t.info.contains(QStringLiteral("uncertain")), !near) << t.info.toStdString();
    }
}

// The band-pass impulse needs no harmonic grid: a sweep from 50 to 150 MHz finds the reflection,
// and says why low-pass is not there.
TEST(TimeDomain, BandPassOfAnySweep) {
    const TimeDomainResponse r = transform(sweepOf(50, 0.5, 201, reflection(0.3, 250)), {TdWindow::Kaiser, 6}, 4);
    EXPECT_FALSE(r.lowPassAvailable());
    EXPECT_TRUE(r.lowPassStep.empty());
    EXPECT_TRUE(r.grid.reason.contains(QStringLiteral("would have to start at")));
    const std::optional<FaultReading> peak = largestReflection(r, false);
    ASSERT_TRUE(peak);
    EXPECT_NEAR(peak->timeNs, 250, r.dtNs / 10);
    EXPECT_NEAR(peak->value, 0.3, 0.003);
    EXPECT_FALSE(largestReflection(r, true));
}

// The largest reflection is looked for from the port on: the window's ringing before it and the
// part of the period folded there do not count.
TEST(TimeDomain, TheLargestReflectionLiesBeyondThePort) {
    const Gamma two = [](double f) { return reflection(0.2, 60)(f) + reflection(0.6, 950)(f); };
    const TimeDomainResponse r = transform(sweepOf(1, 1, 200, two), {TdWindow::Kaiser, 6}, 4);
    // 950 ns of a 1000 ns period folds over to -50 ns, before the port.
    const std::optional<FaultReading> peak = largestReflection(r, true);
    ASSERT_TRUE(peak);
    EXPECT_NEAR(peak->timeNs, 60, r.dtNs / 10);
}

// The main lobe of one reflection, measured on the low-pass impulse at padding 16, in units of the
// spectrum's bin 1 / ((2N + 1) Δ): between its first zeros 2 for the rectangular window, 4 for Hann,
// 2 √(1 + (β/π)²) for Kaiser; at half amplitude 1.207 and 2.00 for the first two, and for every
// window what lowPassLobeWidthNs says (which the harmonic-sweep planner and the view use).
TEST(MainLobe, WidthOfEachWindow) {
    struct Case {
        WindowChoice window;
        double nullToNullBins;  // 0: not checked (the sidelobes are below the rounding of the edges)
        double halfAmplitudeBins;
    };
    const auto kaiserNulls = [](double beta) {
        return 2 * std::sqrt(1 + beta * beta / (std::numbers::pi * std::numbers::pi));
    };
    const Case cases[] = {
        {{TdWindow::Rectangular}, 2, 1.2067},
        {{TdWindow::Hann}, 4, 2.0},
        {{TdWindow::Kaiser, 0}, 2, 1.2067},
        {{TdWindow::Kaiser, 2}, kaiserNulls(2), 0},
        {{TdWindow::Kaiser, 4}, kaiserNulls(4), 0},
        {{TdWindow::Kaiser, 6}, kaiserNulls(6), 0},
        {{TdWindow::Kaiser, 9}, 0, 0},
        {{TdWindow::Kaiser, 13}, 0, 0},
    };
    constexpr int kPoints = 400;
    constexpr double kStep = 1;
    const double bin = 1000.0 / ((2 * kPoints + 1) * kStep);  // ns
    double lastWidth = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "window " << static_cast<int>(c.window.kind) << " beta " << c.window.beta);
        const TimeDomainResponse r = transform(sweepOf(kStep, kStep, kPoints, reflection(1, 250)), c.window, 16);
        const Lobe lobe = lobeOf(r.lowPassImpulse);
        const double halfNs = lobe.halfAmplitude * r.dtNs;
        RecordProperty("half_amplitude_bins_beta_" + std::to_string(c.window.beta), std::to_string(halfNs / bin));
        if (c.nullToNullBins > 0) {
            EXPECT_NEAR(lobe.nullToNull * r.dtNs / bin, c.nullToNullBins, 0.01 * c.nullToNullBins);
        }
        if (c.halfAmplitudeBins > 0) {
            EXPECT_NEAR(halfNs / bin, c.halfAmplitudeBins, 0.01 * c.halfAmplitudeBins);
        }
        EXPECT_NEAR(halfNs, lowPassLobeWidthNs(c.window, kPoints, kStep), r.dtNs);
        // Along the Kaiser rows the lobe widens with beta.
        if (c.window.kind == TdWindow::Kaiser) {
            EXPECT_GT(halfNs, lastWidth);
            lastWidth = halfNs;
        }
    }
}

// Padding only samples the same lobe more finely: the time step halves with each doubling, the
// width stays that of the window (within a step), and the peak is found within a quarter step.
TEST(MainLobe, PaddingSamplesTheSameLobeMoreFinely) {
    const WindowChoice w{TdWindow::Kaiser, 6};
    const double exact = lowPassLobeWidthNs(w, 100, 2);
    const double exactBand = bandPassLobeWidthNs(w, 100, 2);
    double lastStep = 0;
    for (const int padding : kPaddingFactors) {
        SCOPED_TRACE(padding);
        const TimeDomainResponse r = transform(sweepOf(2, 2, 100, reflection(0.7, 77.7)), w, padding);
        if (lastStep > 0) {
            EXPECT_DOUBLE_EQ(r.dtNs, lastStep / 2);
        }
        lastStep = r.dtNs;
        EXPECT_NEAR(lobeOf(r.lowPassImpulse).halfAmplitude * r.dtNs, exact, r.dtNs);
        EXPECT_NEAR(lobeOf(r.bandPass).halfAmplitude * r.dtNs, exactBand, r.dtNs);
        EXPECT_NEAR(largestReflection(r, true)->timeNs, 77.7, r.dtNs / 4);
    }
    // The band-pass lobe of a sweep is twice as wide as the low-pass one over twice its points.
    EXPECT_NEAR(exactBand, 2 * exact, 0.03 * exact);
}

TEST(TimeDomain, StepImpedance) {
    const std::pair<double, double> cases[] = {{0, 50}, {0.2, 75}, {1.0 / 3, 100}, {-1.0 / 3, 25}, {-1, 0}, {-2, 0}};
    for (const auto& [rho, ohms] : cases) EXPECT_NEAR(stepImpedance(rho), ohms, 1e-9) << rho;
    EXPECT_TRUE(std::isinf(stepImpedance(1)));
    EXPECT_TRUE(std::isinf(stepImpedance(1.5)));
}

TEST(TimeDomain, DistanceAndTime) {
    // 5 m at velocity factor 0.66 there and back.
    EXPECT_NEAR(roundTripTimeNs(5, 0.66), 50.540014, 1e-6);
    EXPECT_NEAR(oneWayDistanceM(50.540014, 0.66), 5, 1e-7);
    EXPECT_NEAR(oneWayDistanceM(100, 1), 14.9896229, 1e-7);
}

// The view's trace: the response wanted or the band-pass one with the reason, the step as ohms held
// within its scale, the nearest sample and the texts.
TEST(TimeDomainTrace, ShowsWhatIsAvailableAndSaysWhy) {
    const TimeDomainSettings settings{{TdWindow::Kaiser, 6}, 4};
    const TimeDomainResponse open = transform(sweepOf(1, 1, 200, reflection(1, 50.54)), settings.window, 4);
    const TdTrace step = timeDomainTrace(open, settings, TdResponseKind::LowPassStep, TdAxis::Distance, 0.66);
    EXPECT_EQ(step.shown, TdResponseKind::LowPassStep);
    EXPECT_TRUE(step.info.startsWith(QStringLiteral("Low-pass step"))) << step.info.toStdString();
    EXPECT_EQ(step.yCaption, QStringLiteral("Impedance, ohm"));
    EXPECT_EQ(step.yHigh, 200);  // the open end runs along the top
    EXPECT_LE(step.yLow, 50);
    for (const QPointF& p : step.points) EXPECT_LE(p.y(), step.yHigh);
    EXPECT_NEAR(step.xLow, oneWayDistanceM(open.timeNs(0), 0.66), 1e-12);
    const int at = nearestSample(step, 2.5);
    EXPECT_NEAR(step.points[static_cast<size_t>(at)].x(), 2.5, oneWayDistanceM(open.dtNs, 0.66));
    EXPECT_TRUE(markerText(step, open, at, 0.66).contains(QStringLiteral("Ω")))
        << markerText(step, open, at, 0.66).toStdString();
    EXPECT_EQ(nearestSample(step, -1e9), 0);
    EXPECT_EQ(nearestSample(step, 1e9), static_cast<int>(step.points.size()) - 1);

    const TdTrace time = timeDomainTrace(open, settings, TdResponseKind::LowPassImpulse, TdAxis::Time, 0.66);
    EXPECT_NEAR(time.xLow, open.timeNs(0), 1e-12);
    EXPECT_TRUE(time.xCaption.startsWith(QStringLiteral("Time, ns")));

    const TimeDomainResponse offGrid = transform(sweepOf(10, 1, 190, reflection(1, 50.54)), settings.window, 4);
    const TdTrace fallback = timeDomainTrace(offGrid, settings, TdResponseKind::LowPassStep, TdAxis::Distance, 0.66);
    EXPECT_EQ(fallback.shown, TdResponseKind::BandPassImpulse);
    EXPECT_TRUE(fallback.info.contains(QStringLiteral("not available"))) << fallback.info.toStdString();
    EXPECT_TRUE(fallback.info.contains(offGrid.grid.reason));
    EXPECT_EQ(fallback.yLow, 0);

    const QString fault = faultText(largestReflection(open, true), 0.66);
    EXPECT_TRUE(fault.startsWith(QStringLiteral("Distance to fault: 5"))) << fault.toStdString();
    EXPECT_EQ(faultText(std::nullopt, 0.66), QStringLiteral("Distance to fault: -"));
}

TEST(TimeDomainCsv, ColumnsAndEmptyLowPassFields) {
    TimeDomainResponse r;
    r.length = 8;
    r.firstSample = -1;
    r.dtNs = 2.5;
    r.bandPass = {0, 0.5, 1, 0.5, 0, 0, 0, 0.25};
    QBuffer off;
    off.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeTimeDomainCsv(off, r, 0.66, CsvSeparators::forDecimal(QLatin1Char('.'))).ok());
    const QList<QByteArray> lines = off.data().split('\n');
    ASSERT_EQ(lines.size(), 10);  // header, 8 samples, nothing after the last line end
    EXPECT_EQ(lines[0], "Time (ns),Distance (m),Band-pass,Low-pass impulse,Low-pass step,Step impedance (ohm)\r");
    EXPECT_EQ(lines[1], "-2.5,-0.24732877785,0,,,\r");
    EXPECT_EQ(lines[3], "2.5,0.24732877785,1,,,\r");

    r.lowPassImpulse = {0, 0, 1, 0, 0, 0, 0, 0};
    r.lowPassStep = {0, 0, 1, 1, 0.2, -1, 0, 0};
    QBuffer on;
    on.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeTimeDomainCsv(on, r, 0.66, CsvSeparators::forDecimal(QLatin1Char(','))).ok());
    const QList<QByteArray> comma = on.data().split('\n');
    EXPECT_EQ(comma[3], "2,5;0,24732877785;1;1;1;INF\r");
    EXPECT_EQ(comma[5], "7,5;0,74198633355;0;0;0,2;75\r");
    EXPECT_EQ(comma[6], "10;0,9893151114;0;0;-1;0\r");
}

}  // namespace

}  // namespace corvane
