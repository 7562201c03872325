/*
 * Follows a marker from the texts in the value panels to a plan of what to draw. FyllTabEntry
 * reads the numbers of the ticked curves into one entry of the session's marker table.
 * PlasserMarker then reserves lines in the left or right label column and returns the texts and
 * symbols to draw. The session holds the table and one line counter per column, so the result
 * depends on what was placed before. Filling has to come first, because placing works on the
 * filled entry.
 */
#include "display/chart_markers.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::chart;

namespace {

// A fixed locale keeps the decimal point the same on all machines, both when numbers are read and
// when labels are written.
const QLocale kC(QLocale::C);

// The position decides which quantity a text belongs to: 0 is the frequency and 1 to 7 are the
// reflection curves. The transmission modes use the same positions for other quantities.
PanelStrings reflectionPanels() {
    PanelStrings p;
    p[0] = "14.250000MHz";
    p[1] = "SWR: 1.50:1";
    p[2] = "RL: -14.0dB";
    p[3] = QString::fromUtf8("\u03A6 RL: 45.5deg");
    p[4] = QString::fromUtf8("Z: 60.2\u2126");
    p[5] = QString::fromUtf8("R: 55.0\u2126");
    p[6] = QString::fromUtf8("X: -12.5\u2126");
    p[7] = QString::fromUtf8("\u03A6 Z: -10.0deg");
    return p;
}

CurveSelection allReflection() {
    CurveSelection c;
    c.swr = c.returnLoss = c.phaseRL = c.z = c.phaseZ = c.r = c.x = true;
    return c;
}

// GoogleTest builds a new fixture for each test, so each one starts with a fresh session and
// unused columns.
struct ChartMarkerFixture : ::testing::Test {
    // Fills and places marker `entry` (0-based) in the given column.
    MarkerPlan place(int entry, LabelSide side, const CurveSelection& c, bool reflection = true,
                     const PanelStrings& panels = reflectionPanels()) {
        EXPECT_TRUE(FyllTabEntry(s->Markers, entry, panels, c, reflection, kC));
        // The item class is 11 plus the entry, which gives each of the ten markers a class of its
        // own, from 11 to 20.
        return PlasserMarker(*s, entry, 11 + entry, side, c, reflection, MarkerColours{}, kC);
    }
    // Lists the heights of the label lines from top to bottom. The header and the frequency share
    // a line, so a height equal to the one before it is dropped.
    static std::vector<double> labelLines(const MarkerPlan& plan) {
        std::vector<double> lines;
        for (const PlannedText& t : plan.texts)
            if (t.layer == LabelsLayer && (lines.empty() || lines.back() != t.y)) lines.push_back(t.y);
        return lines;
    }
    std::unique_ptr<Session> s = Session::create();
};

}  // namespace

TEST_F(ChartMarkerFixture, FillTakesTheNumbersOfTheTickedCurves) {
    CurveSelection c;
    c.swr = c.r = true;
    // The panel says -14, so finding -3 afterwards shows that the unticked curve was not read.
    s->Markers.RL[0] = -3;  // an unticked curve keeps what the entry held
    ASSERT_TRUE(FyllTabEntry(s->Markers, 0, reflectionPanels(), c, true, kC));
    // Entries count from 0, marker numbers from 1.
    EXPECT_EQ(s->Markers.Nr[0], 1);
    EXPECT_DOUBLE_EQ(s->Markers.f[0], 14.25);
    EXPECT_DOUBLE_EQ(s->Markers.SWR[0], 1.5);
    EXPECT_DOUBLE_EQ(s->Markers.R[0], 55.0);
    EXPECT_DOUBLE_EQ(s->Markers.RL[0], -3);

    ASSERT_TRUE(FyllTabEntry(s->Markers, 1, reflectionPanels(), allReflection(), true, kC));
    EXPECT_DOUBLE_EQ(s->Markers.PhRL[1], 45.5);
    EXPECT_DOUBLE_EQ(s->Markers.Z[1], 60.2);
    EXPECT_DOUBLE_EQ(s->Markers.X[1], -12.5);
    EXPECT_DOUBLE_EQ(s->Markers.PhZ[1], -10.0);
}

TEST_F(ChartMarkerFixture, FillStopsAtATextWithoutNumberAndKeepsWhatCameBefore) {
    PanelStrings p = reflectionPanels();
    p[5].clear();  // the R panel never written
    // The curves are read one after the other and the first unreadable text ends the work. SWR
    // comes before R and is already stored, while R keeps its zero and the entry is not marked as
    // in use.
    EXPECT_FALSE(FyllTabEntry(s->Markers, 2, p, allReflection(), true, kC));
    EXPECT_DOUBLE_EQ(s->Markers.SWR[2], 1.5);
    EXPECT_DOUBLE_EQ(s->Markers.R[2], 0);
    EXPECT_FALSE(s->Markers.InUse[2]);

    PanelStrings empty;  // the mouse has not been over the plot yet
    EXPECT_FALSE(FyllTabEntry(s->Markers, 3, empty, allReflection(), true, kC));
}

TEST_F(ChartMarkerFixture, TransmissionAndS11S21Fill) {
    PanelStrings p;
    p[0] = "5.000000MHz";
    p[1] = "TL: -3.5dB";
    p[2] = QString::fromUtf8("\u03A6 TL: 12.0deg");
    CurveSelection c;
    c.tl = c.phaseTL = true;
    ASSERT_TRUE(FyllTabEntry(s->Markers, 0, p, c, false, kC));
    EXPECT_DOUBLE_EQ(s->Markers.TL[0], -3.5);
    EXPECT_DOUBLE_EQ(s->Markers.PhTL[0], 12.0);

    PanelStrings q;
    q[0] = "5.000000MHz";
    q[1] = "RL: -20.0dB";
    q[2] = "TL: -1.5dB";
    CurveSelection s11;
    s11.keepS11S21 = true;
    s11.tl = true;  // ticked in that mode; its number is in panel 2, not panel 1
    ASSERT_TRUE(FyllTabEntry(s->Markers, 1, q, s11, false, kC));
    // RL is stored although its curve is not ticked, because this mode reads both quantities.
    EXPECT_DOUBLE_EQ(s->Markers.RL[1], -20.0);
    EXPECT_DOUBLE_EQ(s->Markers.TL[1], -1.5);
}

TEST_F(ChartMarkerFixture, SwrAndRLinesAndCounter) {
    CurveSelection c;
    c.swr = c.r = true;
    const MarkerPlan plan = place(0, LabelSide::Right, c);
    ASSERT_TRUE(plan.draw);
    EXPECT_EQ(plan.itemClass, 11);
    // Lines are 3 units apart and start at 99: one for the header with the frequency, then one for
    // each value. The right counter ends at 90, the next free line, and the left one does not
    // move.
    EXPECT_EQ(labelLines(plan), (std::vector<double>{99, 96, 93}));
    EXPECT_EQ(s->LabelLinjeH, 90);
    EXPECT_EQ(s->LabelLinjeV, 99);
    EXPECT_TRUE(s->Markers.InUse[0]);
    EXPECT_EQ(s->Markers.atLine[0], 99);

    // The header ends at column 88, where the frequency (in its shortest form) and the values with
    // their units begin, so a wide header such as "(10): " never runs into the frequency.
    std::vector<std::tuple<double, QString, TextAlign>> texts;
    for (const PlannedText& t : plan.texts)
        if (t.layer == LabelsLayer) texts.emplace_back(t.x, t.text, t.align);
    EXPECT_EQ(texts, (std::vector<std::tuple<double, QString, TextAlign>>{{88, "(1): ", TextAlign::Right},
                                                                          {88, "14.25MHz", TextAlign::Left},
                                                                          {88, "SWR: 1.50:1", TextAlign::Left},
                                                                          {88, "R: 55.0 ohm", TextAlign::Left}}));
    // The base mark on the marker layer and one mark per value line on the trace's layer.
    ASSERT_EQ(plan.symbols.size(), 3u);
    EXPECT_EQ(plan.symbols[0].layer, MarkerLayer);
    EXPECT_EQ(plan.symbols[0].type, kSymbolBaseMark);
    EXPECT_DOUBLE_EQ(plan.symbols[0].y, 1);
    EXPECT_EQ(plan.symbols[1].layer, SWRLayer);
    EXPECT_DOUBLE_EQ(plan.symbols[1].y, 1.5);
    EXPECT_EQ(plan.symbols[2].layer, RLayer);
}

TEST_F(ChartMarkerFixture, FourSevenLineBlocksPerColumn) {
    const CurveSelection c = allReflection();
    std::vector<int> starts;
    // With seven curves a block takes eight lines, or 8 × 3 = 24 units, so blocks start at 99, 75,
    // 51 and 27. That leaves the counter at 3, too low for a fifth block, which must neither be
    // drawn nor move the counter.
    for (int entry = 5; entry <= 9; ++entry) {
        const MarkerPlan plan = place(entry, LabelSide::Left, c);
        if (plan.draw) starts.push_back(s->Markers.atLine[static_cast<size_t>(entry)]);
        EXPECT_EQ(plan.draw, entry < 9) << entry;
    }
    EXPECT_EQ(starts, (std::vector<int>{99, 75, 51, 27}));
    EXPECT_EQ(s->LabelLinjeV, 3);
    EXPECT_FALSE(s->Markers.InUse[9]);         // the fifth block does not fit
    EXPECT_DOUBLE_EQ(s->Markers.f[9], 14.25);  // but its entry is filled
    EXPECT_EQ(s->LabelLinjeH, 99);
}

TEST_F(ChartMarkerFixture, PlacingAgainRedrawsInPlace) {
    CurveSelection c;
    c.swr = true;
    place(0, LabelSide::Right, c);
    place(1, LabelSide::Right, c);
    const MarkerPlan first = place(2, LabelSide::Right, c);
    // A placed marker keeps its lines. Two-line blocks start at 99, 93 and 87, so the third one
    // returns to 87 and the counter stays at 81. Taking new lines would move it to 75.
    const MarkerPlan again = place(2, LabelSide::Right, c);
    EXPECT_EQ(labelLines(first), labelLines(again));
    EXPECT_EQ(labelLines(again).front(), 87);
    EXPECT_EQ(s->LabelLinjeH, 81);
}

TEST_F(ChartMarkerFixture, KeyZeroIsMarkerTen) {
    CurveSelection c;
    c.swr = true;
    const MarkerPlan plan = place(9, LabelSide::Left, c);
    // Entry 9 gives class 11 + 9 = 20.
    EXPECT_EQ(plan.itemClass, 20);
    EXPECT_EQ(plan.texts[0].text, "(10)");
    EXPECT_EQ(plan.texts[1].text, "(10): ");
    // The left column: the header ends at column 5, where the frequency begins.
    EXPECT_DOUBLE_EQ(plan.texts[1].x, 5);
    EXPECT_EQ(plan.texts[1].align, TextAlign::Right);
    EXPECT_DOUBLE_EQ(plan.texts[2].x, 5);
    EXPECT_EQ(plan.texts[2].align, TextAlign::Left);
}

TEST_F(ChartMarkerFixture, ClearingResetsColumnsAndTable) {
    CurveSelection c;
    c.swr = true;
    place(0, LabelSide::Right, c);
    place(5, LabelSide::Left, c);
    clearCartesianMarkers(*s);
    EXPECT_EQ(s->LabelLinjeH, 99);
    EXPECT_EQ(s->LabelLinjeV, 99);
    EXPECT_FALSE(s->Markers.InUse[0]);
    EXPECT_DOUBLE_EQ(s->Markers.f[0], 0);
    // After clearing, the next marker starts at the top again. Had the counter been kept, it would
    // start at 93, below the two lines of the first one.
    EXPECT_EQ(labelLines(place(1, LabelSide::Right, c)).front(), 99);
}

TEST(ChartMarkerDelta, SignedAndAbsoluteDifferences) {
    MarkType m;
    m.SWR[0] = 1.5;
    m.SWR[1] = 1.2;
    m.RL[0] = -14;
    m.RL[1] = -20;
    m.Z[0] = 60;
    m.Z[1] = 40;
    m.f[0] = 14.0;
    m.f[1] = 14.2;
    const MarkerDelta d = markerDelta(m, 0, 1);
    EXPECT_NEAR(d.swr, 0.3, 1e-12);
    // RL is the second marker less the first and keeps its sign: -20 - (-14) = -6. SWR and Z also
    // fall, by 0.3 and 20, but are given without a sign.
    EXPECT_DOUBLE_EQ(d.rl, -6);
    EXPECT_DOUBLE_EQ(d.z, 20);
    EXPECT_NEAR(d.f, 0.2, 1e-12);
}
