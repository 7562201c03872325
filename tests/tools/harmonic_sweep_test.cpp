// The harmonic sweep for a range and resolution of the time domain: what it plans within the
// instrument's limits, that the sweep it sets lies on a harmonic grid, and how it goes through the
// sweep entry's rules.

#include "tools/harmonic_sweep.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <vector>

#include "core/messages.h"
#include "core/session.h"
#include "link/protocol.h"
#include "setup/sweep_entry.h"
#include "setup/sweep_limits.h"

namespace corvane {
namespace {

// The frequencies the instrument sweeps for a plan.
std::vector<double> sweptFrequencies(const HarmonicSweepPlan& plan) {
    std::vector<double> f;
    for (int i = 0; i <= plan.steps; ++i) f.push_back(protocol::pointFrequency(plan.start, plan.stop, plan.steps, i));
    return f;
}

TEST(HarmonicSweep, PlansWithinTheInstrumentsLimits) {
    struct Case {
        const char* what;
        HarmonicSweepRequest request;
        double stepMHz;     // expected step
        const char* limit;  // part of the one limit note expected, "" for none
    };
    const Case cases[] = {
        {"a 5 m cable", {50, 0.5, 0.66, {TdWindow::Kaiser, 6}, false}, 1.731, ""},
        {"hann, coarse", {20, 1.0, 0.66, {TdWindow::Hann, 0}, false}, 4.328, ""},
        {"rectangular, air line", {100, 0.5, 1.0, {TdWindow::Rectangular, 0}, false}, 1.311, ""},
        {"too fine for 200 MHz", {50, 0.05, 0.66, {TdWindow::Kaiser, 6}, false}, 1.731, "top of the range, 200 MHz"},
        {"too far for 0.01 MHz", {20000, 30, 0.66, {TdWindow::Kaiser, 6}, false}, 0.01, "cannot lie below 0,010"},
        {"8000 steps", {3600, 0.2, 0.66, {TdWindow::Kaiser, 6}, false}, 0.024, "8000 steps limit"},
        {"through the extender", {20, 0.2, 0.66, {TdWindow::Kaiser, 6}, true}, 10, "cannot lie below 10,000"},
    };
    QLocale::setDefault(QLocale(QLocale::German));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<HarmonicSweepPlan> plan = planHarmonicSweep(c.request);
        ASSERT_TRUE(plan.ok()) << plan.error().toStdString();
        EXPECT_NEAR(plan->stepMHz, c.stepMHz, 1e-9);
        EXPECT_NEAR(static_cast<double>(plan->start), c.stepMHz, 1e-12);
        EXPECT_NEAR(static_cast<double>(plan->stop), c.stepMHz * (plan->steps + 2), 1e-9);
        const FreqLimits& lim = frequencyLimits(c.request.extender);
        EXPECT_GE(plan->start, lim.lowestStart);
        EXPECT_LE(plan->stop, lim.highestStop);
        EXPECT_GE(plan->steps, 2);
        EXPECT_LE(plan->steps, kMaxSteps);
        // What the instrument then sweeps is a harmonic grid.
        EXPECT_TRUE(checkHarmonicGrid(sweptFrequencies(*plan)).harmonic);
        if (QString::fromLatin1(c.limit).isEmpty()) {
            EXPECT_TRUE(plan->limits.isEmpty()) << plan->limits.join(' ').toStdString();
            EXPECT_GE(plan->maxDistanceM, c.request.maxDistanceM);
            EXPECT_LT(plan->maxDistanceM, c.request.maxDistanceM * 1.01);
            EXPECT_LE(plan->resolutionM, c.request.resolutionM);
            // The fewest points that do it: one point fewer is too coarse.
            const double coarser = oneWayDistanceM(lowPassLobeWidthNs(c.request.window, plan->steps, plan->stepMHz),
                                                   c.request.velocityFactor);
            EXPECT_GT(coarser, c.request.resolutionM);
        } else {
            ASSERT_EQ(plan->limits.size(), 1);
            EXPECT_TRUE(plan->limits[0].contains(QString::fromLatin1(c.limit))) << plan->limits[0].toStdString();
        }
        EXPECT_NEAR(plan->resolutionM,
                    oneWayDistanceM(lowPassLobeWidthNs(c.request.window, plan->steps + 1, plan->stepMHz),
                                    c.request.velocityFactor),
                    1e-12);
    }
    QLocale::setDefault(QLocale::c());
}

TEST(HarmonicSweep, RefusesWhatCannotBePlanned) {
    struct Case {
        HarmonicSweepRequest request;
        const char* messagePart;
    };
    const Case cases[] = {
        {{0.5, 0.1, 0.66, {}, false}, "fewer than 3"},
        {{50, 60, 0.66, {}, false}, "finer than the maximum distance"},
        {{50, 0, 0.66, {}, false}, "finer than the maximum distance"},
        {{0, 0.1, 0.66, {}, false}, "maximum distance"},
        {{50, 0.3, 0.05, {}, false}, "velocity factor"},
        {{50, 0.3, 1.2, {}, false}, "velocity factor"},
        {{50, 0.3, 0.66, {TdWindow::Kaiser, 20}, false}, "beta"},
    };
    for (const Case& c : cases) {
        const Result<HarmonicSweepPlan> plan = planHarmonicSweep(c.request);
        ASSERT_FALSE(plan.ok()) << c.messagePart;
        EXPECT_TRUE(plan.error().contains(QString::fromLatin1(c.messagePart))) << plan.error().toStdString();
    }
}

// Setting the plan is "&Use" of the sweep entry: the range, the steps, the chart axis and the
// sliders, and its warnings (few steps, a range outside the calibration after a first sweep).
TEST(HarmonicSweep, SetsTheSweepThroughTheSweepEntry) {
    auto session = Session::create();
    RecordingMessages messages;
    session->RefCal.Header.Start = 0.01L;
    session->RefCal.Header.Stop = 200;
    session->FirstSweepDone = true;
    Extended axisLow = 0, axisHigh = 0;
    int slider = -1;
    SweepEntryTarget target;
    target.setFrequencyAxis = [&](Extended low, Extended high) { axisLow = low, axisHigh = high; };
    target.stepsCommitted = [&](int steps) { slider = steps; };

    const Result<HarmonicSweepPlan> plan = planHarmonicSweep({50, 0.6, 0.66, {TdWindow::Kaiser, 6}, false});
    ASSERT_TRUE(plan.ok());
    ASSERT_TRUE(applyHarmonicSweep(*session, messages, *plan, target));
    EXPECT_EQ(session->SweepStart, plan->start);
    EXPECT_EQ(session->SweepStop, plan->stop);
    EXPECT_EQ(session->StepsToScan, plan->steps);
    EXPECT_EQ(session->SweepSpan, plan->stop - plan->start);
    EXPECT_EQ(axisLow, plan->start);
    EXPECT_EQ(axisHigh, plan->stop);
    EXPECT_EQ(slider, plan->steps);
    // Fewer than 100 steps: the sweep entry's warning.
    ASSERT_LT(plan->steps, 100);
    EXPECT_EQ(messages.shown, QStringList{kDataLossMessage});

    // A calibration that ends at 100 MHz: the range is set all the same, with the warning.
    messages.clear();
    session->RefCal.Header.Stop = 100;
    const Result<HarmonicSweepPlan> fine = planHarmonicSweep({50, 0.1, 0.66, {TdWindow::Kaiser, 6}, false});
    ASSERT_TRUE(fine.ok());
    ASSERT_GT(fine->stop, 100);
    EXPECT_TRUE(applyHarmonicSweep(*session, messages, *fine, target));
    EXPECT_TRUE(messages.shown.contains(kOutsideCalibrationMessage));
    EXPECT_EQ(session->SweepStop, fine->stop);
}

}  // namespace
}  // namespace corvane
