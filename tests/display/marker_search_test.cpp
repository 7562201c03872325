// Marker searches: the extremes of a curve, the band below a peak and under a ceiling with crossings
// interpolated between points, the simulated filter's -3 dB points and the simulated antenna's
// SWR <= 2 band, the read-out of a point the mouse cannot reach, and the curve under the cursor.

#include "display/marker_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "display/cartesian_plot.h"
#include "display/chart_painter.h"
#include "sim/dut_model.h"

namespace corvane::chart {
namespace {

constexpr int kSWR = 0;
constexpr int kR = 5;
constexpr int kX = 6;
constexpr int kTL = 7;

class SearchSweep : public ::testing::Test {
protected:
    void SetUp() override { session = Session::create(); }
    MeasDataType& m() { return session->MeasData; }
    void sweep(double start, double stop, int steps, const std::function<void(MeasDataType&, int, double)>& fill) {
        steps_ = steps;
        m().Header.Steps = steps;
        for (int i = 0; i <= steps; ++i) {
            const double f = start + (stop - start) * i / steps;
            m().Freq[size_t(i)] = f;
            fill(m(), i, f);
        }
    }
    void sweepDevice(const char* name, double start, double stop, int steps) {
        DutSpec device;
        QString error;
        ASSERT_TRUE(parseDut(QString::fromLatin1(name), &device, &error)) << error.toStdString();
        sweep(start, stop, steps, [&](MeasDataType& d, int i, double f) {
            d.TL[size_t(i)] = 20 * std::log10(std::abs(dutTransmission(device, f)));
            const double g = std::abs(dutReflection(device, f));
            d.SWR[size_t(i)] = (1 + g) / (1 - g);
        });
    }
    std::unique_ptr<Session> session;
    int steps_ = 0;
};

TEST_F(SearchSweep, Extremes) {
    const double values[] = {3, 1, 4, 1, 5, std::nan(""), 9, 2, 6, 9};
    sweep(1, 10, 9, [&](MeasDataType& d, int i, double) { d.R[size_t(i)] = values[i]; });
    EXPECT_EQ(findExtreme(m(), steps_, kR, Extreme::Minimum), 1);  // of equal values the first
    EXPECT_EQ(findExtreme(m(), steps_, kR, Extreme::Maximum), 6);
    EXPECT_EQ(findExtreme(m(), 4, kR, Extreme::Maximum), 4);  // only the sweep's points count
    m().R[0] = std::nan("");
    sweep(1, 2, 0, [](MeasDataType& d, int i, double) { d.R[size_t(i)] = std::nan(""); });
    EXPECT_FALSE(findExtreme(m(), steps_, kR, Extreme::Minimum));
}

TEST_F(SearchSweep, BandBelowAPeakInterpolatesItsCrossings) {
    // TL = -(20/3)·|f − 10| dB: 3 dB down at 9.55 and 10.45 MHz, between the points 0.1 MHz apart.
    sweep(9, 11, 20, [](MeasDataType& d, int i, double f) { d.TL[size_t(i)] = -(20.0 / 3) * std::abs(f - 10); });
    const std::optional<BandEdges> band = bandBelowPeak(m(), steps_, kTL, 3);
    ASSERT_TRUE(band);
    ASSERT_TRUE(band->complete());
    EXPECT_EQ(band->extremeIndex, 10);
    EXPECT_NEAR(*band->lowerMHz, 9.55, 1e-12);
    EXPECT_NEAR(*band->upperMHz, 10.45, 1e-12);
    EXPECT_NEAR(band->bandwidthMHz(), 0.9, 1e-12);
    EXPECT_NEAR(band->centreMHz(), 10, 1e-12);
    EXPECT_NEAR(band->q(), 10 / 0.9, 1e-9);
    EXPECT_EQ(
        peakBandText(*band, 3, QLocale::c()),
        QStringLiteral("-3.0 dB: 9.550000 ... 10.450000 MHz, bandwidth 0.900000 MHz, centre 10.000000 MHz, Q 11.1"));
    // A level reaching beyond the sweep's start on one side leaves the band open there.
    const std::optional<BandEdges> wide = bandBelowPeak(m(), steps_, kTL, 7);
    ASSERT_TRUE(wide);
    EXPECT_FALSE(wide->lowerMHz);
    EXPECT_FALSE(wide->upperMHz);
    EXPECT_FALSE(wide->complete());
    EXPECT_TRUE(peakBandText(*wide, 7, QLocale::c()).contains(QStringLiteral("beyond both ends")));
}

TEST_F(SearchSweep, TheSearchStopsAtTheFirstPointBeyondTheLevel) {
    // A dip below the level inside the band ends it there: the band is the one around the peak.
    const double tl[] = {-20, -10, -1, -5, 0, -1, -2, -10, -20};
    sweep(1, 9, 8, [&](MeasDataType& d, int i, double) { d.TL[size_t(i)] = tl[i]; });
    const std::optional<BandEdges> band = bandBelowPeak(m(), steps_, kTL, 3);
    ASSERT_TRUE(band && band->complete());
    EXPECT_NEAR(*band->lowerMHz, 4.4, 1e-12);          // between -5 at 4 MHz and 0 at 5 MHz
    EXPECT_NEAR(*band->upperMHz, 7 + 1.0 / 8, 1e-12);  // between -2 at 7 and -10 at 8 MHz
}

TEST_F(SearchSweep, BandUnderACeiling) {
    // SWR = 1.2 + (f − 14)² · 8: at or below 2 within 14 ± sqrt(0.1) MHz (interpolated linearly).
    sweep(13, 15, 200, [](MeasDataType& d, int i, double f) { d.SWR[size_t(i)] = 1.2 + (f - 14) * (f - 14) * 8; });
    const std::optional<BandEdges> band = bandUnderCeiling(m(), steps_, kSWR, 2);
    ASSERT_TRUE(band && band->complete());
    EXPECT_NEAR(*band->lowerMHz, 14 - std::sqrt(0.1), 1e-4);
    EXPECT_NEAR(*band->upperMHz, 14 + std::sqrt(0.1), 1e-4);
    EXPECT_DOUBLE_EQ(band->extremeValue, 1.2);
    EXPECT_TRUE(ceilingBandText(*band, 2, QLocale::c()).startsWith(QStringLiteral("SWR <= 2.00: 13.683")));
    // A ceiling below the minimum finds nothing.
    EXPECT_FALSE(bandUnderCeiling(m(), steps_, kSWR, 1.1));
}

TEST_F(SearchSweep, TheSimulatedFilterShowsItsBandwidthAndCentre) {
    sweepDevice("filter:10.7,0.5", 9, 12.5, 800);
    const std::optional<BandEdges> band = bandBelowPeak(m(), steps_, kTL, 3);
    ASSERT_TRUE(band && band->complete());
    EXPECT_NEAR(band->bandwidthMHz(), 0.5, 0.5 * 0.02);
    EXPECT_NEAR(band->centreMHz(), 10.7, 10.7 * 0.002);
    EXPECT_NEAR(band->q(), 10.7 / 0.5, 10.7 / 0.5 * 0.03);
}

TEST_F(SearchSweep, TheSimulatedAntennaHasAnSwrTwoBand) {
    sweepDevice("antenna:14.2", 12, 16.5, 900);
    const std::optional<BandEdges> band = bandUnderCeiling(m(), steps_, kSWR, 2);
    ASSERT_TRUE(band && band->complete());
    // Its minimum lies at the resonance and the band around it.
    EXPECT_NEAR(band->extremeMHz, 14.2, 0.02);
    EXPECT_LT(*band->lowerMHz, 14.2);
    EXPECT_GT(*band->upperMHz, 14.2);
    // Each crossing lies between a point at or below 2 and its neighbour above.
    const int below = pointForFrequency(m(), steps_, *band->lowerMHz);
    EXPECT_GT(double(m().SWR[size_t(below - 1)]), 2);
    EXPECT_LE(double(m().SWR[size_t(below)]), 2);
}

TEST_F(SearchSweep, PointsOfFrequenciesAndTheirReadout) {
    sweep(1, 2, 100, [](MeasDataType& d, int i, double) {
        d.SWR[size_t(i)] = 1 + i / 100.0;
        d.X[size_t(i)] = i;
    });
    EXPECT_EQ(pointForFrequency(m(), steps_, 0.5), 0);
    EXPECT_EQ(pointForFrequency(m(), steps_, 1.234), 24);
    EXPECT_EQ(pointForFrequency(m(), steps_, 1.995), 100);
    EXPECT_EQ(pointForFrequency(m(), steps_, 5), 100);
    CurveSelection c;
    c.swr = c.x = true;
    // The last point, which the mouse read-out never reaches.
    const PanelTexts texts = readoutTextsAtPoint(m(), 100, 2.0, c, true, QLocale::c());
    EXPECT_EQ(*texts[0], QStringLiteral("2.000000MHz"));
    EXPECT_EQ(*texts[1], QStringLiteral("SWR: 2.00:1"));
    EXPECT_EQ(*texts[6], QStringLiteral("X: 100.0\u2126"));
    EXPECT_FALSE(texts[2]);
    EXPECT_FALSE(readoutTexts(m(), 2.0, c, true, QLocale::c())[1]);
}

TEST_F(SearchSweep, TheCurveUnderTheCursor) {
    sweep(1, 2, 100, [](MeasDataType& d, int i, double) {
        d.SWR[size_t(i)] = 2;   // on the SWR scale, 1 ... 30 logarithmic
        d.R[size_t(i)] = 100;   // on the Z-R-X scale, -500 ... 500
        d.X[size_t(i)] = -100;  // same scale
    });
    ChartModel model;
    setupCartesianLayers(model);
    model.setRangeX(1, 1, 2);
    const QRectF plot(90, 20, 800, 600);
    CurveSelection c;
    c.swr = c.r = c.x = true;
    const auto at = [&](int trace) {
        return layerToPixel(model, plot, cartesianTrace(trace).layer, 1.5,
                            trace == kSWR ? 2.0
                            : trace == kR ? 100.0
                                          : -100.0);
    };
    for (const int trace : {kSWR, kR, kX}) {
        const QPointF near = at(trace) + QPointF(0, 4);
        EXPECT_EQ(curveUnderCursor(model, plot, m(), c, true, near), trace) << trace;
    }
    // A curve that is not ticked, or whose layer is hidden, is not under the cursor.
    c.r = false;
    EXPECT_NE(curveUnderCursor(model, plot, m(), c, true, at(kR)), kR);
    model.setLayerVisible(cartesianTrace(kX).layer, false);
    EXPECT_EQ(curveUnderCursor(model, plot, m(), c, true, at(kX)), kSWR);
    // In transmission the reflection curves do not count.
    EXPECT_FALSE(curveUnderCursor(model, plot, m(), c, false, at(kSWR)));
}

}  // namespace
}  // namespace corvane::chart
