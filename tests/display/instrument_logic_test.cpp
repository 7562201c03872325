// The instruments' logic without a display: the analogue meter's needle, ticks and bands, the
// dot-matrix font and line size, the single-frequency read-out and layout, the meters' range menus,
// the minimum-SWR search with its colour, chart mark and window layout, and the field strength of a
// sweep's raw words.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calibration/correction.h"
#include "display/dot_matrix.h"
#include "display/instrument_ranges.h"
#include "display/meter_geometry.h"
#include "display/min_swr.h"
#include "display/single_freq_readout.h"
#include "link/protocol.h"

using namespace corvane;

namespace {

const QLocale kC(QLocale::C);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

MeterScale swrScale() { return MeterScale{1, 30, true, 10, true}; }
MeterScale impScale() { return MeterScale{1, 500, true, 5, false}; }
MeterScale fsmScale() { return MeterScale{0, 10, false, 5, false}; }

double logAngle(double v, double lo, double hi) {
    return -45 + 90 * (std::log(v) - std::log(lo)) / (std::log(hi) - std::log(lo));
}

std::vector<double> majorValuesOf(const MeterScale& s) {
    std::vector<double> out;
    for (const MeterTick& t : meterTicks(s))
        if (t.major) out.push_back(t.value);
    return out;
}

std::vector<double> shortValuesBetween(const MeterScale& s, double a, double b) {
    std::vector<double> out;
    for (const MeterTick& t : meterTicks(s))
        if (!t.major && t.value > a && t.value < b) out.push_back(t.value);
    return out;
}

void expectValues(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9 * std::max(1.0, want[i])) << i;
}

}  // namespace

// ---- The analogue meter --------------------------------------------------------------------------

struct NeedleCase {
    const char* name;
    MeterScale scale;
    double value;
    double angle;
};

void PrintTo(const NeedleCase& c, std::ostream* os) { *os << c.name; }

class NeedleAngle : public ::testing::TestWithParam<NeedleCase> {};

TEST_P(NeedleAngle, PointsWhereTheScalePutsTheValue) {
    const NeedleCase& c = GetParam();
    EXPECT_NEAR(needleAngle(c.scale, c.value), c.angle, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Meter, NeedleAngle,
    ::testing::Values(
        // The SWR meter: logarithmic 1 ... 30, thresholds 2 and 3.
        NeedleCase{"swr_low_end", swrScale(), 1, -45}, NeedleCase{"swr_high_end", swrScale(), 30, 45},
        NeedleCase{"swr_threshold_2", swrScale(), 2, logAngle(2, 1, 30)},
        NeedleCase{"swr_threshold_3", swrScale(), 3, logAngle(3, 1, 30)},
        NeedleCase{"swr_between", swrScale(), 1.3, logAngle(1.3, 1, 30)},
        NeedleCase{"swr_geometric_middle", swrScale(), std::sqrt(30.0), 0},
        NeedleCase{"swr_below_scale", swrScale(), 0.5, -45}, NeedleCase{"swr_zero", swrScale(), 0, -45},
        NeedleCase{"swr_negative", swrScale(), -3, -45}, NeedleCase{"swr_above_scale", swrScale(), 2e14, 45},
        NeedleCase{"swr_infinite", swrScale(), kInf, 45}, NeedleCase{"swr_not_a_number", swrScale(), kNaN, -45},
        NeedleCase{"swr_range_50", MeterScale{1, 50, true, 10, true}, 30, logAngle(30, 1, 50)},
        // The impedance meter: logarithmic 1 ... 500.
        NeedleCase{"z_50_ohm", impScale(), 50, logAngle(50, 1, 500)}, NeedleCase{"z_high_end", impScale(), 500, 45},
        NeedleCase{"z_above", impScale(), 1e6, 45},
        // The field strength meter: linear 0 ... 10.
        NeedleCase{"fsm_low_end", fsmScale(), 0, -45}, NeedleCase{"fsm_high_end", fsmScale(), 10, 45},
        NeedleCase{"fsm_middle", fsmScale(), 5, 0}, NeedleCase{"fsm_quarter", fsmScale(), 2.5, -22.5},
        NeedleCase{"fsm_below", fsmScale(), -1, -45}, NeedleCase{"fsm_above", fsmScale(), 275, 45},
        // A scale that cannot be drawn puts the needle at rest.
        NeedleCase{"reversed_scale", MeterScale{10, 1, false, 5, false}, 5, -45},
        NeedleCase{"log_scale_from_zero", MeterScale{0, 10, true, 5, false}, 5, -45}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeterGeometry, ValueAtIsTheInverseOfTheFractionInsideTheScale) {
    for (const MeterScale& s : {swrScale(), impScale(), fsmScale()})
        for (const double f : {0.0, 0.1, 0.37, 0.5, 0.99, 1.0})
            EXPECT_NEAR(meterFraction(s, meterValueAt(s, f)), f, 1e-12);
}

TEST(MeterGeometry, LogarithmicScalesAreLabelledAtRoundValuesWithBothEnds) {
    expectValues(majorValuesOf(swrScale()), {1, 1.5, 2, 3, 5, 7, 10, 15, 20, 30});
    expectValues(majorValuesOf(impScale()), {1, 10, 100, 500});
    // The ranges of the two popup menus.
    expectValues(majorValuesOf(MeterScale{1, 100, true, 10, true}), {1, 2, 3, 5, 10, 20, 30, 50, 100});
    expectValues(majorValuesOf(MeterScale{1, 10, true, 10, true}), {1, 1.5, 2, 3, 5, 7, 10});
    expectValues(majorValuesOf(MeterScale{1, 200, true, 5, false}), {1, 3, 10, 30, 100, 200});
    expectValues(majorValuesOf(MeterScale{1, 2000, true, 5, false}), {1, 10, 100, 1000, 2000});
    // Never more labelled ticks than asked for, however many decades the scale spans.
    EXPECT_LE(majorValuesOf(MeterScale{1e-6, 1e12, true, 5, false}).size(), 6u);
}

TEST(MeterGeometry, ShortTicksStandAtRoundStepsBetweenTheLabelledOnes) {
    expectValues(shortValuesBetween(swrScale(), 1, 1.5), {1.1, 1.2, 1.3, 1.4});
    expectValues(shortValuesBetween(swrScale(), 2, 3), {2.2, 2.4, 2.6, 2.8});
    expectValues(shortValuesBetween(swrScale(), 3, 5), {3.5, 4, 4.5});
    expectValues(shortValuesBetween(swrScale(), 7, 10), {8, 9});
    expectValues(shortValuesBetween(swrScale(), 20, 30), {22, 24, 26, 28});
    // Without short ticks only the labelled ones are drawn.
    for (const MeterTick& t : meterTicks(impScale())) EXPECT_TRUE(t.major);
    // Every tick lies on the scale, in increasing order of value within each labelled interval.
    for (const MeterTick& t : meterTicks(swrScale())) {
        EXPECT_GE(t.fraction, 0);
        EXPECT_LE(t.fraction, 1);
        EXPECT_DOUBLE_EQ(t.fraction, meterFraction(swrScale(), t.value));
    }
}

TEST(MeterGeometry, LinearScalesAreCutIntoEqualDivisions) {
    expectValues(majorValuesOf(fsmScale()), {0, 2, 4, 6, 8, 10});
    const std::vector<MeterTick> ticks = meterTicks(MeterScale{0, 10, false, 5, true});
    expectValues(shortValuesBetween(MeterScale{0, 10, false, 5, true}, 0, 2), {0.5, 1, 1.5});
    EXPECT_EQ(ticks.size(), 6u + 5u * 3u);
}

TEST(MeterGeometry, TickLabelsAreShortAndUseTheLocale) {
    EXPECT_EQ(meterTickLabel(1.5, kC), "1.5");
    EXPECT_EQ(meterTickLabel(2000, kC), "2000");
    EXPECT_EQ(meterTickLabel(30, kC), "30");
    EXPECT_EQ(meterTickLabel(0, kC), "0");
    EXPECT_EQ(meterTickLabel(1.5, QLocale(QLocale::German)), "1,5");
    EXPECT_EQ(meterTickLabel(10000, QLocale(QLocale::German)), "10000");  // no group separator
}

TEST(MeterGeometry, BandsFollowTheThresholdsAndAreCutAtTheScaleEnds) {
    MeterSettings m;
    m.scale = swrScale();
    m.thresholds = {2, 3};
    m.bandColours = {0x00FF00, 0x00FFFF, 0x0000FF};
    std::vector<MeterBandArc> arcs = meterBandArcs(m);
    ASSERT_EQ(arcs.size(), 3u);
    EXPECT_DOUBLE_EQ(arcs[0].fromFraction, 0);
    EXPECT_DOUBLE_EQ(arcs[0].toFraction, meterFraction(m.scale, 2));
    EXPECT_DOUBLE_EQ(arcs[1].fromFraction, meterFraction(m.scale, 2));
    EXPECT_DOUBLE_EQ(arcs[1].toFraction, meterFraction(m.scale, 3));
    EXPECT_DOUBLE_EQ(arcs[2].toFraction, 1);
    EXPECT_EQ(arcs[2].colour, 0x0000FFu);

    // A full scale below the upper threshold leaves the red band out.
    m.scale.maximum = 2.5;
    arcs = meterBandArcs(m);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_DOUBLE_EQ(arcs[1].toFraction, 1);
    // Colours that do not match the thresholds give no bands at all.
    m.bandColours.pop_back();
    EXPECT_TRUE(meterBandArcs(m).empty());
}

TEST(MeterGeometry, TheDialAndItsLabelsFitTheWidget) {
    for (const QSizeF size : {QSizeF(381, 266), QSizeF(120, 90), QSizeF(600, 200), QSizeF(200, 600)}) {
        const MeterDial d = meterDial(size);
        const QRectF inside(QPointF(0, 0), size);
        EXPECT_GT(d.radius, 0);
        for (const double angle : {-kMeterHalfSweep, 0.0, kMeterHalfSweep}) {
            const QPointF label = meterPoint(d, angle, d.labelRadius);
            EXPECT_TRUE(inside.contains(label)) << size.width() << "x" << size.height() << " at " << angle;
        }
        EXPECT_LE(d.pivot.y(), size.height());
        // The needle at rest and at full scale mirror each other about the vertical through the pivot.
        const QPointF low = meterPoint(d, -kMeterHalfSweep, d.radius);
        const QPointF high = meterPoint(d, kMeterHalfSweep, d.radius);
        EXPECT_NEAR(low.y(), high.y(), 1e-9);
        EXPECT_NEAR(d.pivot.x() - low.x(), high.x() - d.pivot.x(), 1e-9);
        EXPECT_NEAR(meterPoint(d, 0, d.radius).x(), d.pivot.x(), 1e-9);
    }
}

// ---- The dot-matrix line --------------------------------------------------------------------------

TEST(DotMatrix, TextWidthIsTheGlyphWidthsWithOneDarkColumnBetween) {
    // F 5, : 1, blank 3, 1 3, 4 5, . 1, 2 5, 0 5, 0 5, blank 3, M 5, H 5, z 5: 51 columns + 12 gaps.
    EXPECT_EQ(dotMatrixColumns(QStringLiteral("F: 14.200 MHz")), 63);
    const DotMatrixStyle style;  // dot size 3, spacing 1, a border of one dot
    EXPECT_EQ(dotMatrixSize(QStringLiteral("F: 14.200 MHz"), style), QSize((63 + 2) * 4 - 1, (7 + 2) * 4 - 1));
    EXPECT_EQ(dotMatrixColumns(QString()), 0);
    EXPECT_EQ(dotMatrixSize(QString(), style), QSize(7, 35));
    DotMatrixStyle big = style;
    big.dotSize = 5;
    big.dotSpacing = 2;
    EXPECT_EQ(dotMatrixSize(QStringLiteral("1"), big), QSize((3 + 2) * 7 - 2, 9 * 7 - 2));
}

TEST(DotMatrix, ProportionalGlyphs) {
    struct Case {
        QChar c;
        int width;
    };
    for (const Case& k : {Case{'1', 3}, Case{':', 1}, Case{'.', 1}, Case{' ', 3}, Case{'M', 5}, Case{'|', 1},
                          Case{'i', 3}, Case{QChar(0x2126), 5}})
        EXPECT_EQ(dotGlyph(k.c).width, k.width) << QString(k.c).toStdString();
    // Digits of other scripts read as their value; another script's decimal sign as a comma.
    EXPECT_EQ(dotGlyph(QChar(0x0663)).rows, dotGlyph('3').rows);  // Arabic-Indic three
    EXPECT_EQ(dotGlyph(QChar(0x066B)).rows, dotGlyph(',').rows);
    EXPECT_EQ(dotGlyph(QChar(0x2212)).rows, dotGlyph('-').rows);
    // A character outside the font is an outlined box, never nothing.
    const DotGlyph& box = dotGlyph(QChar(0x0416));
    EXPECT_EQ(box.width, 5);
    EXPECT_TRUE(box.lit(0, 0) && box.lit(4, 6) && !box.lit(2, 3));
    // A direction mark takes no room.
    EXPECT_EQ(dotMatrixColumns(QStringLiteral("1") + QChar(0x200F) + QStringLiteral("2")), 3 + 1 + 5);
}

TEST(DotMatrix, LitDotsAreTheGlyphsPlacedOneAfterAnother) {
    const DotMatrixStyle style;
    const std::vector<QPoint> dots = dotMatrixLitDots(QStringLiteral("|:"), style);
    // '|' fills column 1 (after the border) in all seven rows; ':' has two dots in column 3.
    ASSERT_EQ(dots.size(), 9u);
    for (int r = 0; r < 7; ++r) EXPECT_EQ(dots[size_t(r)], QPoint(1, 1 + r));
    EXPECT_EQ(dots[7], QPoint(3, 2));
    EXPECT_EQ(dots[8], QPoint(3, 6));
    EXPECT_EQ(dotMatrixDotOrigin(3, 2, style), QPoint(12, 8));
}

// ---- The single-frequency read-out ---------------------------------------------------------------

TEST(SingleFreqReadout, LinesAsTheViewShowsThem) {
    EXPECT_EQ(singleFreqLine1(14.2L, 1.3L, kC), "F: 14.200 MHz SWR: 1.3:1");
    EXPECT_EQ(singleFreqLine2(52.4L, kC), "Impedance: |Z| = 52.4ohm");
    EXPECT_EQ(singleFreqLine1(14.2L, 1.26L, QLocale(QLocale::German)), "F: 14,200 MHz SWR: 1,3:1");
    EXPECT_EQ(singleFreqLine2(1234.56L, QLocale(QLocale::German)), "Impedance: |Z| = 1234,6ohm");
}

TEST(SingleFreqReadout, APointOfTheSweepWithItsEquivalents) {
    auto s = Session::create();
    MeasDataType& m = s->MeasData;
    m.Freq[7] = 14.2;
    m.SWR[7] = 1.25L;
    m.Z[7] = 40;
    m.RhoReIm[0][7] = -1.0L / 9;  // 40 ohms: Γ = (40 - 50) / (40 + 50)
    const SingleFreqPoint p = singleFreqPoint(m, 7, kC);
    EXPECT_EQ(p.index, 7);
    EXPECT_EQ(p.line1, "F: 14.200 MHz SWR: 1.3:1");  // 1.25 rounds away from zero
    EXPECT_EQ(p.line2, "Impedance: |Z| = 40.0ohm");
    EXPECT_DOUBLE_EQ(p.swr, 1.25);
    EXPECT_EQ(p.panels[0], "14.200MHz");
    EXPECT_EQ(p.panels[1], QStringLiteral("Rs:40.0") + kOhmSign);
    EXPECT_EQ(p.panels[2], QStringLiteral("Xs:0.0") + kOhmSign);
    EXPECT_EQ(p.panels[4], QStringLiteral("Xp:\u221E") + kOhmSign);  // a pure resistance
    // A position outside the record reads its last point, never beyond it.
    EXPECT_EQ(singleFreqPoint(m, kMaxSteps + 50, kC).index, kMaxSteps);
    EXPECT_EQ(singleFreqPoint(m, -3, kC).index, 0);
    EXPECT_EQ(singleFreqMiddle(100), 50);
    EXPECT_EQ(singleFreqMiddle(800), 400);
}

TEST(SingleFreqReadout, PanelLayout) {
    const InstrumentPanelLayout l = ScaleInstrumentPanel(QSize(800, 500), QSize(259, 35), QSize(400, 35), 30);
    EXPECT_EQ(l.swrMeter, QRect(400 - 381 - 5, 140, 381, 266));
    EXPECT_EQ(l.impMeter, QRect(405, 140, 381, 266));
    EXPECT_EQ(l.slider, QRect(14, 140 + 266 + 10, 2 * 381 + 10, 30));
    EXPECT_EQ(l.line1, QRect(400 - 130, 54, 259, 35));
    EXPECT_EQ(l.line2, QRect(200, 54 + 35 + 6, 400, 35));
    // Too low for the block: it starts at the top margin; too narrow for a line: it starts at 0.
    const InstrumentPanelLayout small = ScaleInstrumentPanel(QSize(300, 200), QSize(500, 35), QSize(200, 35), 30);
    EXPECT_EQ(small.line1.top(), kInstrumentMargin);
    EXPECT_EQ(small.line1.left(), 0);
    EXPECT_EQ(small.swrMeter.width(), 143);
    EXPECT_EQ(fieldStrengthMeterRect(QSize(800, 500)), QRect(209, 117, 381, 266));
}

// ---- The meters' range menus -------------------------------------------------------------------

TEST(InstrumentRanges, TickingSetsTheRangeUntickingKeepsItTheButtonRestoresTheDefault) {
    const InstrumentRange& swr = swrInstrumentRange();
    InstrumentRangeState s = defaultRangeState(swr);
    EXPECT_EQ(s.maximum, 30);
    s = rangeItemClicked(swr, s, 0, true);  // "100:1"
    s = rangeItemClicked(swr, s, 1, true);  // "50:1"
    EXPECT_EQ(s.maximum, 50);
    EXPECT_EQ(s.checked, (std::array<bool, 4>{false, true, false, false}));
    s = rangeItemClicked(swr, s, 1, false);  // "50:1" again: unticked, the range stays
    EXPECT_EQ(s.maximum, 50);
    EXPECT_EQ(s.checked, (std::array<bool, 4>{}));
    EXPECT_EQ(defaultRangeState(swr).maximum, 30);

    const InstrumentRange& imp = impInstrumentRange();
    InstrumentRangeState z = defaultRangeState(imp);
    EXPECT_EQ(z.maximum, 500);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(rangeItemClicked(imp, z, k, true).maximum, imp.maxima[size_t(k)]);
    EXPECT_EQ(rangeItemClicked(imp, z, 7, true).maximum, 500);  // no such item
}

// ---- Antenna tuning -----------------------------------------------------------------------------

TEST(MinSwr, TheLowestPointOfTheSweepAndItsFrequency) {
    auto s = Session::create();
    MeasDataType& m = s->MeasData;
    for (int i = 0; i <= 10; ++i) {
        m.Freq[size_t(i)] = 14 + 0.1 * i;
        m.SWR[size_t(i)] = 1 + std::abs(i - 6) * 0.25L;
    }
    m.SWR[11] = 0.5L;  // beyond the sweep
    MinSwrResult r = FindMinSWR(m, 10);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.index, 6);
    EXPECT_DOUBLE_EQ(r.swr, 1.0);
    EXPECT_DOUBLE_EQ(r.fMHz, 14.6);
    // Two equal minima: the lower-indexed one.
    m.SWR[2] = 1;
    EXPECT_EQ(FindMinSWR(m, 10).index, 2);
    // A point that is not a number is passed over.
    m.SWR[0] = static_cast<Extended>(kNaN);
    EXPECT_EQ(FindMinSWR(m, 10).index, 2);
    EXPECT_FALSE(FindMinSWR(m, -1).found);
    EXPECT_EQ(FindMinSWR(m, 11).index, 11);
}

TEST(MinSwr, IndicatorColours) {
    const auto lime = chart::colorRef(0, 255, 0);
    const auto yellow = chart::colorRef(255, 255, 0);
    const auto red = chart::colorRef(255, 0, 0);
    struct Case {
        double swr;
        std::optional<chart::ColorRef> colour;
    };
    for (const Case& c : {Case{0.99, std::nullopt}, Case{1, lime}, Case{1.5, lime}, Case{2, lime}, Case{2.0001, yellow},
                          Case{2.9999, yellow}, Case{3, red}, Case{12, red}, Case{kNaN, std::nullopt}})
        EXPECT_EQ(minSwrIndicatorColour(c.swr), c.colour) << c.swr;
}

TEST(MinSwr, TheChartMarkIsOneLineAcrossTheSwrScaleOutOfTheTracesWay) {
    chart::ChartModel model;
    model.setRangeY(SWRLayer, 1, 30);
    model.layer(SWRLayer).y.colour = chart::kRed;
    model.setActiveLayer(SWRLayer);
    const double xs[] = {10, 14.2, 20};
    const double ys[] = {5, 1.3, 6};
    model.addPolyline(xs, ys);
    model.setActiveLayer(PhaseRLLayer);
    model.setDataColor(chart::kBlue);

    markMinSwr(model, 14.3);
    markMinSwr(model, 14.2);
    int marks = 0;
    for (const chart::ChartItem& it : model.items()) {
        if (it.itemClass != kMinSwrMarkClass) continue;
        ++marks;
        EXPECT_EQ(it.layer, kMinSwrLayer);
        EXPECT_EQ(it.colour, chart::kRed);
        ASSERT_EQ(it.points.size(), 2u);
        EXPECT_EQ(it.points[0], QPointF(14.2, 1));
        EXPECT_EQ(it.points[1], QPointF(14.2, 30));
    }
    EXPECT_EQ(marks, 1);
    // The mark shares the SWR scale but not its search, and the pen is as it was.
    EXPECT_EQ(model.effectiveYLayer(kMinSwrLayer), SWRLayer);
    const auto mm = model.minMaxSearch(SWRLayer, 0, 100, 1, 1100);
    ASSERT_TRUE(mm);
    EXPECT_DOUBLE_EQ(mm->min, 1.3);
    EXPECT_DOUBLE_EQ(mm->max, 6);
    EXPECT_EQ(model.activeLayer(), PhaseRLLayer);
    EXPECT_EQ(model.dataColor(), chart::kBlue);
}

TEST(MinSwr, TuneWindowLayoutFollowsItsWidth) {
    const TuneLayout t = tuneLayout(400, 20);
    EXPECT_EQ(t.fontSize, 20);
    EXPECT_EQ(t.minSwr, QRect(8, 6, 60 + 160 + 120, 60));
    EXPECT_EQ(t.minSwrLeftSpace, 160);
    EXPECT_EQ(t.minSwrLabelWidth, 120);
    EXPECT_EQ(t.freq, QRect(8, 60 + 16, 60 + 60 + 240 + 5, 60));
    EXPECT_EQ(t.freqLeftSpace, 60);
    EXPECT_EQ(t.freqLabelWidth, 240);
    EXPECT_EQ(t.colourBox.top(), 76 + 60 + 8);
    EXPECT_EQ(tuneLayout(410, 20).fontSize, 21);  // 20.5 rounds up
    EXPECT_EQ(tuneLayout(389, 20).fontSize, 19);
}

// ---- The field strength meter -------------------------------------------------------------------

TEST(FieldStrength, TheMeanMagnitudeOfTheRawReadingsOverFifty) {
    // Three transmission points from their raw words w0 ... w3: re = (w0 - w2) / 2, im = (w1 - w3) / 2.
    const std::uint16_t words[3][4] = {{40000, 30000, 20000, 34000},   // 10000, -2000
                                       {32768, 32768, 32768, 32768},   // 0, 0
                                       {33068, 32368, 32468, 33168}};  // 300, -400
    auto s = Session::create();
    std::uint32_t n = 0;
    for (const auto& point : words)
        for (const std::uint16_t w : point) {
            s->tmpRaw[n++] = std::uint8_t(w & 0xFF);
            s->tmpRaw[n++] = std::uint8_t(w >> 8);
        }
    protocol::buildRawData(s->tmpRaw, n, s->RawData);
    ASSERT_TRUE(protocol::decodeSweep(s->RawData, kModeTransmission, 2, 1.0L, 2.0L, s->MeasData).ok());
    const double expected = (std::hypot(10000.0, -2000.0) + 0 + 500) / 3 / 50;
    EXPECT_NEAR(static_cast<double>(fieldStrengthOf(s->MeasData, 2)), expected, 1e-9);
    EXPECT_NEAR(expected, 71.32, 0.01);
}
