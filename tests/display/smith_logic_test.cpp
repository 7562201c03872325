// Smith chart logic without a display: zoom and window arithmetic, Γ <-> pixel mapping, impedance
// of a point, the grid, read-out texts, the L/C read-out, marker blocks and the panel layout.

#include <gtest/gtest.h>

#include <cmath>

#include "core/session.h"
#include "display/smith_geometry.h"
#include "display/smith_grid.h"
#include "display/smith_layout.h"
#include "display/smith_markers.h"
#include "display/smith_readout.h"

namespace corvane {
namespace {

// The locale is passed to the formatting calls explicitly, so the expected texts do not depend on
// the settings of the machine that runs the tests. The German one has a decimal comma.
const QLocale kC = QLocale::c();
const QLocale kGerman(QLocale::German, QLocale::Germany);

// ---- Zoom and window ---------------------------------------------------------------------------

struct ZoomCase {
    // The half-width is the position divided by 100, with the position held between 5 and 120: 60
    // gives 0.6, while 1 is raised to 5 (0.05) and 500 is lowered to 120 (1.2).
    int position;
    double halfWidth;
};

class ZoomPosition : public ::testing::TestWithParam<ZoomCase> {};

// The old window supplies only its centre to the zoom. Its own half-width of 0.3 must leave no
// trace in the result, whatever the position.
TEST_P(ZoomPosition, GivesHalfWidthAroundTheCurrentCentre) {
    const SmithWindow panned{0.1, -0.5, 0.7, 0.1};  // centre (0.4, -0.2)
    const SmithWindow w = zoomedWindow(panned, GetParam().position, QSize(300, 300), SmithMargins{});
    EXPECT_NEAR(w.lowX, 0.4 - GetParam().halfWidth, 1e-12);
    EXPECT_NEAR(w.highX, 0.4 + GetParam().halfWidth, 1e-12);
    EXPECT_NEAR(w.centerY(), -0.2, 1e-12);
    EXPECT_NEAR(w.halfHeight(), GetParam().halfWidth, 1e-12);  // square plot area: same half-range
}

INSTANTIATE_TEST_SUITE_P(Smith, ZoomPosition,
                         ::testing::Values(ZoomCase{5, 0.05}, ZoomCase{120, 1.2}, ZoomCase{60, 0.6}, ZoomCase{1, 0.05},
                                           ZoomCase{500, 1.2}));

TEST(SmithZoom, ImaginaryHalfRangeFollowsThePlotAreaProportions) {
    // The plot area is the chart less both margins plus one pixel: 187 - 5 - 5 + 1 = 178 wide and
    // 161 - 5 - 5 + 1 = 152 high. The imaginary half-range is scaled by 152/178, so 1.2 becomes
    // 1.0247.
    const QSize chart(187, 161);
    const SmithMargins five{5, 5, 5, 5};
    EXPECT_NEAR(imagHalfRange(1.2, chart, five), 1.2 * 152.0 / 178.0, 1e-12);
    const SmithWindow w = zoomedWindow(SmithWindow{}, 120, chart, five);
    EXPECT_NEAR(w.halfHeight(), 1.0247, 5e-5);
    EXPECT_NEAR(w.halfWidth(), 1.2, 1e-12);
}

TEST(SmithZoom, PanThenZoomKeepsTheCentreAndCentringReturnsToTheOrigin) {
    const QSize chart(400, 400);
    const SmithMargins m;
    const SmithWindow start = zoomedWindow(SmithWindow{}, 120, chart, m);
    // The window moves against the drag horizontally. Vertically the signs agree, because pixel y
    // grows downwards while the imaginary axis points up.
    const SmithWindow panned = pannedWindow(start, -60, 30, chart, m);  // drag left and down
    EXPECT_GT(panned.centerX(), 0.0);  // the picture moved left: the window looks further right
    EXPECT_GT(panned.centerY(), 0.0);  // dragged down: the window looks further up
    const SmithWindow zoomed = zoomedWindow(panned, 40, chart, m);
    EXPECT_NEAR(zoomed.centerX(), panned.centerX(), 1e-12);
    EXPECT_NEAR(zoomed.centerY(), panned.centerY(), 1e-12);
    // Centring moves the window but keeps its size, so the half-width of 0.4 from zoom position 40
    // is still there.
    const SmithWindow centred = centeredOnOrigin(zoomed);
    EXPECT_NEAR(centred.centerX(), 0.0, 1e-12);
    EXPECT_NEAR(centred.centerY(), 0.0, 1e-12);
    EXPECT_NEAR(centred.halfWidth(), 0.4, 1e-12);
}

TEST(SmithMappingTest, KeepsOneScaleOnBothAxesAndRoundTrips) {
    const SmithMargins m;
    // A window twice as wide as high on a square chart: im is widened, not squeezed.
    const SmithMapping map(SmithWindow{-1.0, -0.5, 1.0, 0.5}, QSize(211, 211), m);
    const SmithWindow shown = map.shownWindow();
    EXPECT_NEAR(shown.halfWidth(), 1.0, 1e-12);
    EXPECT_NEAR(shown.halfHeight(), 1.0, 1e-12);
    // The plot is 202 pixels wide for a window 2 units wide, so one unit is 101 pixels on either
    // axis and the origin lies at x = 5 + 101 = 106.
    const QPointF origin = map.toPixel(0, 0);
    const QPointF right = map.toPixel(1, 0);
    const QPointF up = map.toPixel(0, 1);
    EXPECT_NEAR(right.x() - origin.x(), origin.y() - up.y(), 1e-9);  // im upwards, same length
    EXPECT_NEAR(origin.x(), 5 + 202 / 2.0, 1e-9);                    // 211 - 5 - 5 + 1 plot pixels
    // The mouse read-out needs toGamma to undo toPixel exactly, so the points include one on a
    // corner of the shown window and one close to the right edge.
    for (const QPointF g : {QPointF(0.3, -0.7), QPointF(-1.0, 1.0), QPointF(0.99, 0.01)}) {
        const QPointF back = map.toGamma(map.toPixel(g.x(), g.y()));
        EXPECT_NEAR(back.x(), g.x(), 1e-12);
        EXPECT_NEAR(back.y(), g.y(), 1e-12);
    }
}

TEST(SmithMappingTest, EmptyWindowStillMapsFinitely) {
    // Width and height of this window are both zero. Dividing the plot size by them would give an
    // infinite scale and a pixel position that is not a number, so the mapping has to fall back to
    // a usable scale.
    const SmithMapping map(SmithWindow{0.2, 0.2, 0.2, 0.2}, QSize(100, 100), SmithMargins{});
    const QPointF p = map.toPixel(0.2, 0.2);
    EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
    EXPECT_GT(map.scale(), 0.0);
}

// ---- Impedance of a point ------------------------------------------------------------------------

struct ImpedanceCase {
    // re and im are the reflection coefficient; r and x are the expected impedance divided by 50
    // ohm.
    double re, im, r, x;
};

TEST(SmithImpedance, NormalisedResistanceAndReactance) {
    const ImpedanceCase cases[] = {
        {0.0, 0.0, 1.0, 0.0},
        {-1.0, 0.0, 0.0, 0.0},
        {0.0, 1.0, 0.0, 1.0},
        {0.0, -1.0, 0.0, -1.0},
        {0.5, 0.0, 3.0, 0.0},
        {-1.0 / 3.0, 0.0, 0.5, 0.0},
        {0.2, 0.4, 0.8 / 0.8, 0.8 / 0.8},  // (1-0.04-0.16)/(0.64+0.16), 0.8/0.8
    };
    // With d = (1 - re)² + im², the resistance is (1 - re² - im²) / d and the reactance 2·im / d.
    // For Γ = 0.5 that is 0.75 / 0.25 = 3 and 0.
    for (const auto& c : cases) {
        EXPECT_NEAR(CalcResistance(c.re, c.im), c.r, 1e-12) << c.re << " " << c.im;
        EXPECT_NEAR(CalcReactance(c.re, c.im), c.x, 1e-12) << c.re << " " << c.im;
    }
    // At Γ = 1, the open circuit, both formulas become 0/0. The resistance has to come out as
    // infinite and the reactance as zero; a NaN would fail both checks.
    EXPECT_TRUE(std::isinf(CalcResistance(1.0, 0.0)));
    EXPECT_EQ(CalcReactance(1.0, 0.0), 0.0);
}

// ---- Grid ----------------------------------------------------------------------------------------

QPointF pointOn(const SmithGridArc& arc, double fraction) {
    // A fraction of 0 is the start of the arc and 1 its end. The division turns degrees into
    // radians, and y counts upwards as in the Γ plane, not as in pixels.
    const double a = (arc.startDeg + fraction * arc.spanDeg) / 57.29577951308232;
    return QPointF(arc.cx + arc.radius * std::cos(a), arc.cy + arc.radius * std::sin(a));
}

TEST(SmithGridTest, CirclesAndArcsHoldTheirValueInsideTheUnitCircle) {
    // The grid is checked against the impedance formulas rather than against stored coordinates: a
    // point taken from the circle or arc for a value must give that value back.
    for (double v : smithGridMainValues() + smithGridFineValues()) {
        const SmithGridArc circle = resistanceCircle(v, SmithGridLevel::Dark);
        // All resistance circles pass through Γ = 1, where the resistance has no single value, so
        // the samples are taken at inner fractions of the circle.
        for (double t : {0.1, 0.3, 0.6, 0.9}) {
            const QPointF g = pointOn(circle, t);
            // The tolerance grows with the value, because large values belong to small circles
            // close to Γ = 1, where the divisor is small and rounding errors weigh more.
            EXPECT_NEAR(CalcResistance(g.x(), g.y()), v, 1e-9 * (1 + v)) << v;
        }
        for (double x : {v, -v}) {
            const SmithGridArc arc = reactanceArc(x, SmithGridLevel::Light);
            const QPointF start = pointOn(arc, 0.0);
            const QPointF end = pointOn(arc, 1.0);
            // Lines of constant reactance meet at Γ = 1 and end on the unit circle, where the
            // resistance is zero. The order matters here: the arc must start at Γ = 1 and end on
            // the rim, not the reverse.
            EXPECT_NEAR(start.x(), 1.0, 1e-9);
            EXPECT_NEAR(start.y(), 0.0, 1e-9);
            EXPECT_NEAR(std::hypot(end.x(), end.y()), 1.0, 1e-9) << x;
            for (double t : {0.25, 0.5, 0.75}) {
                const QPointF g = pointOn(arc, t);
                EXPECT_LT(std::hypot(g.x(), g.y()), 1.0) << x;  // the arc runs inside the chart
                EXPECT_NEAR(CalcReactance(g.x(), g.y()), x, 1e-9 * (1 + std::fabs(x))) << x;
            }
        }
    }
}

TEST(SmithGridTest, MainValuesAreLabelled) {
    const SmithGrid grid = buildSmithGrid();
    QStringList texts;
    // The texts are compared whole, so a resistance label is the bare number and a reactance label
    // carries its sign and j: "1" and "+j1" are different labels.
    for (const auto& l : grid.labels) texts << l.text;
    for (const char* t : {"0.2", "0.5", "1", "2", "5", "+j1", "-j1", "+j0.2", "-j5"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(t))) << t;
    ASSERT_EQ(grid.segments.size(), 1);  // the real axis
}

// ---- Read-out texts ----------------------------------------------------------------------------

TEST(SmithFormat, FixedPointTexts) {
    EXPECT_EQ(formatFixed(14.2, 3, kC), "14.200");
    EXPECT_EQ(formatFixed(14.2, 3, kGerman), "14,200");
    EXPECT_EQ(formatFixed(123456.78, 1, kGerman), "123456,8");  // no thousands separator
    // The sign is decided after rounding: -0.04 rounds to zero and loses its minus, while -0.06
    // rounds to -0.1 and keeps it.
    EXPECT_EQ(formatFixed(-0.04, 1, kC), "0.0");                // no "-0.0"
    EXPECT_EQ(formatFixed(-0.06, 1, kC), "-0.1");
    EXPECT_EQ(formatFixed(INFINITY, 1, kC), QString::fromUtf8("\u221E"));
    EXPECT_EQ(formatFixed(-INFINITY, 1, kC), QString::fromUtf8("-\u221E"));
    EXPECT_EQ(formatFixed(NAN, 1, kC), "?");
}

TEST(SmithCursorReadout, NinePanelsWithOhmAndMicroSigns) {
    // Z = 25 + j50 ohm: z = 0.5 + j1, Γ = (z − 1)/(z + 1) = (−0.5 + j)/(1.5 + j) = 0.0769 + 0.6154j.
    const double re = (-0.5 * 1.5 + 1.0) / (1.5 * 1.5 + 1.0);
    const double im = (1.0 * 1.5 + 0.5) / (1.5 * 1.5 + 1.0);
    const SmithCursorValues v = smithCursorValues(10.0L, re, im);
    EXPECT_NEAR(static_cast<double>(v.Rs), 25.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(v.Xs), 50.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(v.Rp), 125.0, 1e-9);  // (625 + 2500) / 25
    EXPECT_NEAR(static_cast<double>(v.Xp), 62.5, 1e-9);   // 3125 / 50
    const StatusTexts p = smithCursorPanels(v, kC);
    EXPECT_EQ(p[0], "10.000MHz");
    EXPECT_EQ(p[1], QString::fromUtf8("Rs:25.0\u2126"));
    EXPECT_EQ(p[2], QString::fromUtf8("Xs:50.0\u2126"));
    EXPECT_EQ(p[3], QString::fromUtf8("Rp:125.0\u2126"));
    EXPECT_EQ(p[4], QString::fromUtf8("Xp:62.5\u2126"));
    // Both the capacitance and the inductance are shown whatever the sign of the reactance. An
    // inductive point like this one therefore gets negative capacitances next to its positive
    // inductances.
    EXPECT_EQ(p[5], "Cp:-254.6pF");                       // −10⁶ / (62.5 · 2π · 10)
    EXPECT_EQ(p[6], QString::fromUtf8("Lp:1.0\u00B5H"));  // 62.5 / (2π · 10) = 0.995
    EXPECT_EQ(p[7], "Cs:-318.3pF");
    EXPECT_EQ(p[8], QString::fromUtf8("Ls:0.8\u00B5H"));
    // The code points are checked because look-alikes exist: the ohm sign U+2126 and the Greek
    // omega, the micro sign U+00B5 and the Greek mu.
    EXPECT_EQ(p[1].at(p[1].size() - 1).unicode(), 0x2126);
    EXPECT_EQ(p[6].at(p[6].size() - 2).unicode(), 0x00B5);
    EXPECT_EQ(smithCursorPanels(v, kGerman)[0], "10,000MHz");
}

TEST(SmithCursorReadout, CentreOfTheChartBeforeAnySweepGivesFiniteTexts) {
    // Γ = 0 is 50 ohm without reactance, so both Xs and the frequency are zero and would be
    // divisors in the parallel reactance and the capacitances. The remaining panels are only
    // required not to show "nan".
    const StatusTexts p = smithCursorPanels(smithCursorValues(0.0L, 0.0, 0.0), kC);
    EXPECT_EQ(p[0], "0.000MHz");
    EXPECT_EQ(p[1], QString::fromUtf8("Rs:50.0\u2126"));
    EXPECT_EQ(p[2], QString::fromUtf8("Xs:0.0\u2126"));
    for (const QString& t : p) EXPECT_FALSE(t.contains("nan", Qt::CaseInsensitive)) << t.toStdString();
}

TEST(SmithMouseReadout, PanelsAtAPointOfTheGammaPlane) {
    // Here d = 0.8² + 0.4² = 0.8, so the normalised impedance is 0.8/0.8 - j0.8/0.8 = 1 - j1, or
    // 50 - j50 ohm. The mouse fills six of the nine panels and leaves the first and the last two
    // empty.
    const StatusTexts p = smithMousePanels(0.2, -0.4, kC);
    EXPECT_TRUE(p[0].isEmpty());
    EXPECT_EQ(p[1], "RHOre:0.200");
    EXPECT_EQ(p[2], "RHOim:-0.400j");
    EXPECT_EQ(p[3], "Z50re:1.000");
    EXPECT_EQ(p[4], "Z50im:-1.000j");
    EXPECT_EQ(p[5], "Zre:50.000");
    EXPECT_EQ(p[6], "Zim:-50.000j");
    EXPECT_TRUE(p[7].isEmpty() && p[8].isEmpty());
}

// ---- L/C read-out --------------------------------------------------------------------------------

TEST(SmithLcReadout, FieldsFollowTheSignOfTheSeriesReactance) {
    // L in µH is X / (2π·f) with f in MHz: 100 / 6.2832 = 15.9155. Visibility and value are
    // separate, so a field can be shown without a number.
    const LcReadout inductive = lcReadoutFor(1.0L, 100.0L);
    EXPECT_TRUE(inductive.inductanceVisible);
    EXPECT_FALSE(inductive.capacitanceVisible);
    ASSERT_TRUE(inductive.inductanceUh.has_value());
    EXPECT_NEAR(*inductive.inductanceUh, 15.9155, 1e-4);
    EXPECT_FALSE(inductive.capacitancePf.has_value());

    // C in pF is 10⁶ / (2π·f·|X|): 10⁶ / 628.32 = 1591.55. The value is positive here, unlike the
    // capacitance of an inductive point in the cursor panels.
    const LcReadout capacitive = lcReadoutFor(1.0L, -100.0L);
    EXPECT_FALSE(capacitive.inductanceVisible);
    EXPECT_TRUE(capacitive.capacitanceVisible);
    ASSERT_TRUE(capacitive.capacitancePf.has_value());
    EXPECT_NEAR(*capacitive.capacitancePf, 1591.55, 1e-2);
    EXPECT_FALSE(capacitive.inductanceUh.has_value());

    // Zero reactance is neither inductive nor capacitive: both fields stay visible, but neither
    // has a value.
    const LcReadout zero = lcReadoutFor(1.0L, 0.0L);
    EXPECT_TRUE(zero.inductanceVisible && zero.capacitanceVisible);
    EXPECT_FALSE(zero.inductanceUh.has_value() || zero.capacitancePf.has_value());

    const LcReadout noFrequency = lcReadoutFor(0.0L, 30.0L);  // before any sweep
    EXPECT_FALSE(noFrequency.inductanceUh.has_value());
}

// ---- Markers -------------------------------------------------------------------------------------

class SmithMarkerTable : public ::testing::Test {
protected:
    // The sweep has 101 points on a circle of radius 0.5, 0.05 rad apart. The last lies at 5 rad,
    // short of a full turn, so no two points coincide and a nearest-point search has one answer.
    void SetUp() override {
        session = Session::create();
        auto& m = session->MeasData;
        for (int i = 0; i <= 100; ++i) {
            m.Freq[i] = 10.0 + 0.01 * i;
            const double a = i * 0.05;
            m.RhoReIm[0][i] = 0.5 * std::cos(a);
            m.RhoReIm[1][i] = 0.5 * std::sin(a);
        }
    }
    std::unique_ptr<Session> session;
};

TEST_F(SmithMarkerTable, BlocksStackBy024FromTheTopAndTenFit) {
    MarkSCType& t = session->MarkersSC;
    double lbl = kSmithLabelTop;
    for (int k = 0; k < 10; ++k) {
        // The entry is filled before its block is placed, since the block's texts come from the
        // table. Placing stores the top in atLine, marks the slot in use and moves lbl down by
        // 0.24 for the next block.
        ASSERT_TRUE(FyllTabEntrySC(t, k, session->MeasData, 10 * k));
        const auto lines = placeSmithMarkerBlock(t, k, lbl, kC);
        ASSERT_EQ(lines.size(), 8) << k;
        EXPECT_NEAR(t.atLine[k], 1.23 - 0.24 * k, 1e-9);
        EXPECT_NEAR(lines.front().y, t.atLine[k] - 0.06, 1e-9);
        EXPECT_NEAR(lines.back().y, t.atLine[k] - 0.24, 1e-9);
        EXPECT_GE(lines.back().y, kSmithListLowY);
        EXPECT_TRUE(t.InUse[k]);
    }
    EXPECT_NEAR(lbl, 1.23 - 2.4, 1e-9);
    // The unused eleventh slot would not fit any more.
    EXPECT_FALSE(smithBlockPlace(t, 10, lbl).fits);
}

TEST_F(SmithMarkerTable, ReplacingAMarkerKeepsItsPlaceAndNewOnesNeverOverlap) {
    MarkSCType& t = session->MarkersSC;
    double lbl = kSmithLabelTop;
    // These three blocks start at 1.23, 0.99 and 0.75.
    for (int k = 0; k < 3; ++k) {
        FyllTabEntrySC(t, k, session->MeasData, k);
        placeSmithMarkerBlock(t, k, lbl, kC);
    }
    // Refilling slot 0 must neither move its block nor use up list space, so the next new marker,
    // slot 3, starts at 0.51 directly below slot 2.
    FyllTabEntrySC(t, 0, session->MeasData, 50);
    placeSmithMarkerBlock(t, 0, lbl, kC);
    EXPECT_NEAR(t.atLine[0], 1.23, 1e-9);
    FyllTabEntrySC(t, 3, session->MeasData, 60);
    placeSmithMarkerBlock(t, 3, lbl, kC);
    EXPECT_NEAR(t.atLine[3], 1.23 - 3 * 0.24, 1e-9);

    // A sweep start sets the running line back to the top while markers stay listed.
    lbl = kSmithLabelTop;
    // With lbl back at the top, the new block would cover slot 0 if placement trusted lbl alone.
    // It has to go below the lowest listed block instead, at 1.23 - 0.96 = 0.27.
    FyllTabEntrySC(t, 4, session->MeasData, 70);
    placeSmithMarkerBlock(t, 4, lbl, kC);
    EXPECT_NEAR(t.atLine[4], 1.23 - 4 * 0.24, 1e-9);
}

TEST_F(SmithMarkerTable, EntryValuesAndListTexts) {
    MarkSCType& t = session->MarkersSC;
    auto& m = session->MeasData;
    m.Freq[7] = 14.2345678;
    m.RhoReIm[0][7] = 0.2;
    m.RhoReIm[1][7] = -0.4;
    ASSERT_TRUE(FyllTabEntrySC(t, 2, m, 7));
    // Nr is the number shown to the user, one more than the slot index. The table keeps the full
    // frequency; only the list text is rounded to 14.235.
    EXPECT_EQ(t.Nr[2], 3);
    EXPECT_DOUBLE_EQ(t.freq[2], 14.2345678);
    EXPECT_NEAR(t.Z50r[2], 1.0, 1e-12);
    EXPECT_NEAR(t.Z50i[2], -1.0, 1e-12);
    EXPECT_NEAR(t.Zr[2], 50.0, 1e-12);
    EXPECT_NEAR(t.Zi[2], -50.0, 1e-12);
    // Filling an entry does not mark it as in use; that happens when its block is placed.
    EXPECT_FALSE(t.InUse[2]);

    // The eight texts are four pairs of label and value, with labels at x = 0.105 and values at
    // 1.7.
    const auto lines = smithMarkerListLines(t, 2, 3, 1.23, kC);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0].text, "(3) Freq:");
    EXPECT_NEAR(lines[0].x, 0.105, 1e-12);
    EXPECT_EQ(lines[1].text, "14.235MHz");
    EXPECT_NEAR(lines[1].x, 1.7, 1e-12);
    EXPECT_EQ(lines[2].text, "RHO: ");
    EXPECT_EQ(lines[3].text, "0.200-j0.400");
    EXPECT_EQ(lines[5].text, "1.000-j1.000");
    EXPECT_EQ(lines[6].text, "Z: ");
    EXPECT_EQ(lines[7].text, "50.0-j50.0");
    EXPECT_EQ(complexText(1.5, 0.25, 3, kGerman), "1,500+j0,250");

    // A slot past the last one and a point index beyond kMaxSteps are both refused with false,
    // before they could reach outside the arrays.
    EXPECT_FALSE(FyllTabEntrySC(t, 11, m, 7));
    EXPECT_FALSE(FyllTabEntrySC(t, 0, m, kMaxSteps + 1));
}

TEST_F(SmithMarkerTable, NearestSweepPointToTheMouse) {
    const auto& m = session->MeasData;
    EXPECT_EQ(nearestSweepPoint(m, 100, 0.5, 0.0), 0);
    // The mouse is put slightly outside the circle, at radius 0.52, in the direction of point 37,
    // so the search has to work by distance and not by an exact hit.
    const double a = 37 * 0.05;
    EXPECT_EQ(nearestSweepPoint(m, 100, 0.52 * std::cos(a), 0.52 * std::sin(a)), 37);
    // Only points of the current sweep count.
    EXPECT_EQ(nearestSweepPoint(m, 20, 0.52 * std::cos(a), 0.52 * std::sin(a)), 20);
    // A step count of -1 leaves no points to search and gives -1. A count larger than the arrays
    // must be cut back, so the index never exceeds kMaxSteps.
    EXPECT_EQ(nearestSweepPoint(m, -1, 0.0, 0.0), -1);
    EXPECT_LE(nearestSweepPoint(m, 1 << 20, 0.0, 0.0), kMaxSteps);
}

// ---- Layout --------------------------------------------------------------------------------------

TEST(SmithLayoutTest, SquareCentredChartWithItsControlsAround) {
    // The sizes cover a wide, a square, a tall and a very flat panel, so both the width and the
    // height get to limit the square chart.
    for (const QSize panel : {QSize(1000, 700), QSize(800, 800), QSize(700, 1000), QSize(1600, 500)}) {
        SmithLayoutInput in;
        in.panel = panel;
        const SmithLayout l = ScaleSmith(in);
        const QRect all(QPoint(0, 0), panel);
        EXPECT_EQ(l.chart.width(), l.chart.height());
        // One pixel of tolerance is needed because QRect::center() rounds to whole pixels.
        EXPECT_NEAR(l.chart.center().x(), panel.width() / 2.0, 1.0) << panel.width();
        EXPECT_TRUE(all.contains(l.chart));
        EXPECT_TRUE(all.contains(l.cursorBar)) << panel.width() << "x" << panel.height();
        EXPECT_TRUE(all.contains(l.markerList));
        EXPECT_TRUE(all.contains(l.zoomTools));
        // QRect's bottom() and right() name the last pixel inside the rectangle, so the + 1 gives
        // the first one beyond it and the bar touches the chart without a gap.
        EXPECT_EQ(l.cursorBar.top(), l.chart.bottom() + 1);
        EXPECT_EQ(l.cursorBar.left(), l.chart.left());
        // From left to right come the zoom tools, the zoom bar and the chart.
        EXPECT_LE(l.zoomBar.right(), l.chart.left());
        EXPECT_LE(l.zoomTools.right(), l.zoomBar.left());
        EXPECT_EQ(l.zoomTools.top(), l.chart.top());
        // The marker list overlaps the chart's right edge by 5 pixels and is inset by 4 pixels at
        // the top and the bottom, hence the 8 in its height.
        EXPECT_EQ(l.markerList.left(), l.chart.right() + 1 - 5);
        EXPECT_EQ(l.markerList.top(), l.chart.top() + 4);
        EXPECT_EQ(l.markerList.height(), l.chart.height() - 8);
    }
}

}  // namespace
}  // namespace corvane
