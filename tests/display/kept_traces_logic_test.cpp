// Which kept sweeps the chart holds as data, and where a phase trace breaks, without a display.

#include <gtest/gtest.h>

#include "display/cartesian_plot.h"
#include "display/kept_traces.h"

using namespace corvane::chart;

namespace {

// `sweeps` sweeps of `traces` trace polylines with `points` points each, optionally with a limit
// line and a marker label (not traces) after every sweep.
ChartModel keptSweeps(int sweeps, int traces, int points, bool extras) {
    ChartModel m;
    for (int k = 0; k < sweeps; ++k) {
        m.markSweepStart();
        for (int t = 1; t <= traces; ++t) {
            m.setActiveLayer(t);
            m.setClassDefault(t);
            m.addPolyline(std::vector<QPointF>(static_cast<size_t>(points), QPointF(1, k)));
        }
        if (extras) {
            m.setActiveLayer(2);
            m.setClassDefault(30);  // a limit line on a trace layer
            m.addPolyline(std::vector<QPointF>{{0, 1}, {1, 1}});
            m.setActiveLayer(13);
            m.setClassDefault(11);
            m.textAt(1, 99, QStringLiteral("(1)"));
        }
    }
    return m;
}

int sweepsHeld(const ChartModel& m) {
    int n = 0;
    for (const ChartItem& it : m.items()) n += isTraceItem(it);
    return n;
}

}  // namespace

TEST(KeptTraces, TheLimitsHoldWhicheverIsLess) {
    struct Case {
        int sweeps, traces, points;
        int held;  // trace items the chart holds afterwards
    };
    const Case cases[] = {
        {10, 1, 101, 10},   // everything fits
        {100, 1, 101, 32},  // the sweep limit
        {100, 2, 101, 64},  // two curves: 32 sweeps of both
        {100, 1, 8001, 7},  // the point limit: 7 x 8001 fit in 64 000, 8 do not
        {100, 3, 8001, 6},  // 2 sweeps of 3 x 8001
        {5, 1, 70'000, 1},  // the newest sweep stays, however long
    };
    for (const Case& c : cases) {
        for (const bool extras : {false, true}) {
            ChartModel m = keptSweeps(c.sweeps, c.traces, c.points, extras);
            const auto cut = keptTracesCut(m);
            if (cut) {
                const auto taken = m.takeTracesBefore(*cut);
                for (const ChartItem& it : taken) EXPECT_TRUE(isTraceItem(it));
            }
            EXPECT_EQ(sweepsHeld(m), c.held) << c.sweeps << " x " << c.traces << " x " << c.points;
            EXPECT_FALSE(keptTracesCut(m)) << "a second cut takes nothing more";
            // Limit lines and labels are never taken.
            int others = 0;
            for (const ChartItem& it : m.items()) others += !isTraceItem(it);
            EXPECT_EQ(others, extras ? 2 * c.sweeps : 0);
        }
    }
}

TEST(KeptTraces, TracesBeforeTheFirstSweepAreTheOldestAndFadeOnlyWhileAsked) {
    ChartModel m;
    m.setActiveLayer(1);
    m.setClassDefault(1);
    m.addPolyline(std::vector<QPointF>{{0, 0}, {1, 1}});  // a curve ticked before any sweep
    for (int k = 0; k < 32; ++k) {
        m.markSweepStart();
        m.addPolyline(std::vector<QPointF>{{0, 0}, {1, 1}});
    }
    const auto cut = keptTracesCut(m);
    ASSERT_TRUE(cut);
    const auto taken = m.takeTracesBefore(*cut);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].serial, 1u);
    EXPECT_EQ(m.sweepStarts().size(), 32u);

    EXPECT_EQ(m.fadeThresholds()[1], 0u);
    m.setFadeOlderSweeps(true);
    EXPECT_EQ(m.fadeThresholds()[1], m.sweepStarts().back());
    // A sweep drawing another curve leaves this curve's newest sweep at full strength.
    m.markSweepStart();
    m.setActiveLayer(8);
    m.setClassDefault(8);
    m.addPolyline(std::vector<QPointF>{{0, 0}, {1, 1}});
    EXPECT_EQ(m.fadeThresholds()[1], m.sweepStarts()[m.sweepStarts().size() - 2]);
    EXPECT_EQ(m.fadeThresholds()[8], m.sweepStarts().back());
    EXPECT_EQ(m.fadeThresholds()[2], 0u);
    m.clearGraf();
    EXPECT_EQ(m.fadeThresholds(), ChartModel::FadeThresholds{});
    EXPECT_TRUE(m.sweepStarts().empty());
}

TEST(KeptTraces, PhaseBreaksOnlyWhereItJumpsMoreThanHalfATurn) {
    struct Case {
        std::vector<double> phase;
        std::vector<size_t> pieces;  // points per piece
    };
    const std::vector<Case> cases = {
        {{170, 175, 179, -179, -175}, {3, 2}},   // one wrap upwards
        {{-170, -178, 178, 170, 160}, {2, 3}},   // one wrap downwards
        {{-150, -60, 30, 120, 179}, {5}},        // steep but never more than 180 between points
        {{0, 180, 0}, {3}},                      // exactly half a turn is not a wrap
        {{170, -170, 170, -170}, {1, 1, 1, 1}},  // noise on the wrap
        {{}, {}},
        {{42}, {1}},
    };
    for (const Case& c : cases) {
        std::vector<QPointF> points;
        for (size_t i = 0; i < c.phase.size(); ++i) points.emplace_back(double(i), c.phase[i]);
        const auto pieces = splitAtPhaseWraps(points);
        std::vector<size_t> sizes;
        size_t total = 0;
        for (const auto& p : pieces) {
            sizes.push_back(p.size());
            total += p.size();
        }
        EXPECT_EQ(sizes, c.pieces);
        EXPECT_EQ(total, points.size());
    }
}
