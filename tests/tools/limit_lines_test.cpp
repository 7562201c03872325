// Limit lines: the test of a sweep against flat segments (a filter passes its mask, the same filter
// moved fails at the right frequency), the segment rules, the settings section and the limit files.

#include "tools/limit_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/ini_file.h"
#include "display/cartesian_plot.h"
#include "sim/dut_model.h"
#include "tools/limit_lines_chart.h"

namespace corvane {
namespace {

constexpr int kTL = 7;
constexpr int kSWR = 0;
constexpr int kR = 5;

LimitSegment segment(double start, double stop, std::optional<double> upper, std::optional<double> lower) {
    LimitSegment s;
    s.startMHz = start;
    s.stopMHz = stop;
    s.upper = upper;
    s.lower = lower;
    return s;
}

// A sweep of steps + 1 points from start to stop whose curves come from a function of frequency.
class LimitSweep : public ::testing::Test {
protected:
    void SetUp() override { session = Session::create(); }
    void sweep(double start, double stop, int steps, const std::function<void(MeasDataType&, int, double)>& fill) {
        steps_ = steps;
        for (int i = 0; i <= steps; ++i) {
            const double f = start + (stop - start) * i / steps;
            session->MeasData.Freq[size_t(i)] = f;
            fill(session->MeasData, i, f);
        }
    }
    // The transmission loss of the simulator's band-pass filter, noise-free.
    void sweepFilter(const char* name, double start, double stop, int steps) {
        DutSpec filter;
        QString error;
        ASSERT_TRUE(parseDut(QString::fromLatin1(name), &filter, &error)) << error.toStdString();
        sweep(start, stop, steps, [&](MeasDataType& m, int i, double f) {
            m.TL[size_t(i)] = 20 * std::log10(std::abs(dutTransmission(filter, f)));
        });
    }
    LimitVerdict check(const LimitTables& t, bool reflection = false) const {
        return checkLimits(t, session->MeasData, steps_, reflection);
    }

    std::unique_ptr<Session> session;
    int steps_ = 0;
};

// A mask for the 10.7 MHz filter of 0.5 MHz bandwidth: at most 3 dB down across 10.55 ... 10.85 MHz,
// at least 20 dB down below 9.9 and above 11.5 MHz.
LimitTables filterMask() {
    LimitTables t;
    t.test = true;
    t.segments[kTL] = {segment(10.55, 10.85, std::nullopt, -3), segment(5, 9.9, -20, std::nullopt),
                       segment(11.5, 16, -20, std::nullopt)};
    return t;
}

TEST_F(LimitSweep, TheFilterPassesItsMask) {
    sweepFilter("filter:10.7,0.5", 5, 16, 1100);
    const LimitVerdict v = check(filterMask());
    EXPECT_TRUE(v.passed()) << verdictDetail(v).toStdString();
    EXPECT_EQ(verdictText(v, QLocale::c()), QStringLiteral("PASS"));
    // 10.55 ... 10.85 at 0.01 MHz a point (31), 5 ... 9.9 (491) and 11.5 ... 16 (451).
    EXPECT_EQ(v.testedPoints, 31 + 491 + 451);
}

TEST_F(LimitSweep, TheFilterMovedFailsAtTheFirstPointOutsideItsMask) {
    // Centred 0.2 MHz higher its passband starts near 10.65 MHz: every point of the passband segment
    // below that fails, so the first failure is the segment's first point, 10.55 MHz.
    sweepFilter("filter:10.9,0.5", 5, 16, 1100);
    const LimitVerdict v = check(filterMask());
    ASSERT_FALSE(v.passed());
    ASSERT_TRUE(v.first);
    EXPECT_NEAR(v.first->fMHz, 10.55, 1e-9);
    EXPECT_EQ(v.first->curve, kTL);
    EXPECT_FALSE(v.first->upper);
    EXPECT_DOUBLE_EQ(v.first->limit, -3);
    EXPECT_LT(v.first->value, -3);
    EXPECT_EQ(verdictText(v, QLocale::c()), QStringLiteral("FAIL TL at 10.550000 MHz"));
    // Only the passband's lower part fails; the stopbands still pass.
    EXPECT_LT(v.failedPoints, 31);

    // Moved down, the first failure is the first point of the passband segment where the filter's
    // loss exceeds 3 dB, in its upper part.
    sweepFilter("filter:10.5,0.5", 5, 16, 1100);
    const LimitVerdict down = check(filterMask());
    ASSERT_TRUE(down.first);
    std::optional<double> expected;
    for (int i = 0; i <= steps_ && !expected; ++i) {
        const double f = session->MeasData.Freq[size_t(i)];
        if (f >= 10.55 - 1e-9 && f <= 10.85 + 1e-9 && session->MeasData.TL[size_t(i)] < -3) expected = f;
    }
    ASSERT_TRUE(expected);
    EXPECT_GT(*expected, 10.6);
    EXPECT_DOUBLE_EQ(down.first->fMHz, *expected);
}

TEST_F(LimitSweep, PointRules) {
    // SWR 1, 1.125, 1.25, ... 2.25 (exact in binary) at 1, 2, ... 11 MHz.
    sweep(1, 11, 10, [](MeasDataType& m, int i, double) { m.SWR[size_t(i)] = 1 + i / 8.0; });
    struct Row {
        const char* what;
        std::vector<LimitSegment> segments;
        int tested;
        int failed;
        double firstMHz;  // 0: no failure
    };
    const Row rows[] = {
        {"both edges belong to the segment", {segment(3, 5, 1.25, std::nullopt)}, 3, 2, 4},
        {"values on the limits pass", {segment(3, 5, 1.5, 1.25)}, 3, 0, 0},
        {"lower limit", {segment(1, 11, std::nullopt, 1.55)}, 11, 5, 1},
        {"overlapping segments both hold",
         {segment(1, 6, 1.6, std::nullopt), segment(4, 9, 1.4, std::nullopt)},
         9,
         5,
         5},
        {"a point counts once", {segment(1, 3, 1.0, std::nullopt), segment(2, 3, 1.0, std::nullopt)}, 3, 2, 2},
        {"no point inside", {segment(12, 13, 1.5, std::nullopt)}, 0, 0, 0},
    };
    for (const Row& row : rows) {
        LimitTables t;
        t.segments[kSWR] = row.segments;
        const LimitVerdict v = check(t, true);
        EXPECT_EQ(v.testedPoints, row.tested) << row.what;
        EXPECT_EQ(v.failedPoints, row.failed) << row.what;
        if (row.firstMHz > 0) {
            ASSERT_TRUE(v.first) << row.what;
            EXPECT_DOUBLE_EQ(v.first->fMHz, row.firstMHz) << row.what;
        } else {
            EXPECT_FALSE(v.first) << row.what;
        }
    }
}

TEST_F(LimitSweep, TheFirstFailureOverAllCurvesAndOnlyTheModesCurves) {
    sweep(1, 11, 10, [](MeasDataType& m, int i, double) {
        m.SWR[size_t(i)] = 1.5;
        m.R[size_t(i)] = 50 + i;
        m.TL[size_t(i)] = -100;
    });
    LimitTables t;
    t.segments[kSWR] = {segment(6, 11, 1.2, std::nullopt)};  // fails from 6 MHz
    t.segments[kR] = {segment(1, 11, 53, std::nullopt)};     // fails from 5 MHz (R 54)
    t.segments[kTL] = {segment(1, 11, -50, std::nullopt)};   // a transmission curve: not tested
    const LimitVerdict v = check(t, true);
    ASSERT_TRUE(v.first);
    EXPECT_EQ(v.first->curve, kR);
    EXPECT_DOUBLE_EQ(v.first->fMHz, 5);
    EXPECT_EQ(v.testedPoints, 6 + 11);
    // A value that is not a number is outside every limit.
    session->MeasData.R[0] = std::nan("");
    EXPECT_DOUBLE_EQ(check(t, true).first->fMHz, 1);
    // In transmission only the TL table counts.
    EXPECT_TRUE(check(t, false).passed());
    // Nothing tested is no pass.
    LimitTables none;
    EXPECT_FALSE(check(none, true).passed());
    EXPECT_EQ(verdictText(check(none, true)), QStringLiteral("No limit applies"));
}

TEST(LimitChart, TheShownCurvesLimitsAreDrawnDashedOnTheirLayers) {
    auto session = Session::create();
    session->ColSWR = 0x0000FF;
    chart::ChartModel model;
    chart::setupCartesianLayers(model);
    LimitTables t = filterMask();
    t.segments[kSWR] = {segment(13.9, 14.5, 2, 1.1)};
    t.segments[kR] = {segment(1, 2, 60, std::nullopt)};
    chart::CurveSelection curves;
    curves.swr = curves.tl = true;  // R is not shown, and TL is not of the reflection mode
    const auto limitItems = [&] {
        std::vector<chart::ChartItem> items;
        for (const chart::ChartItem& item : model.items())
            if (item.itemClass == kLimitLineClass) items.push_back(item);
        return items;
    };
    model.setActiveLayer(3);
    drawLimitLines(model, *session, t, curves, true);
    std::vector<chart::ChartItem> items = limitItems();
    ASSERT_EQ(items.size(), 2u);  // the SWR segment's upper and lower line
    for (const chart::ChartItem& item : items) {
        EXPECT_EQ(item.layer, SWRLayer);
        EXPECT_EQ(item.pen, chart::PenStyle::Dashed);
        EXPECT_EQ(item.colour, chart::kRed);
        ASSERT_EQ(item.points.size(), 2u);
        EXPECT_EQ(item.points[0].x(), 13.9);
        EXPECT_EQ(item.points[1].x(), 14.5);
    }
    EXPECT_EQ(items[0].points[0].y(), 2);
    EXPECT_EQ(items[1].points[0].y(), 1.1);
    EXPECT_EQ(model.activeLayer(), 3);
    // Drawn again the lines replace the old ones; in transmission the TL mask is drawn instead.
    drawLimitLines(model, *session, t, curves, false);
    items = limitItems();
    ASSERT_EQ(items.size(), 3u);
    for (const chart::ChartItem& item : items) EXPECT_EQ(item.layer, TLLayer);
    // Not tested: nothing is drawn.
    t.test = false;
    drawLimitLines(model, *session, t, curves, false);
    EXPECT_TRUE(limitItems().empty());
}

TEST(LimitSegments, Rules) {
    const struct {
        int curve;
        LimitSegment segment;
        bool sound;
    } rows[] = {
        {kTL, segment(10, 11, -1, -3), true},
        {kTL, segment(10, 11, std::nullopt, -3), true},
        {kTL, segment(10, 11, std::nullopt, std::nullopt), false},  // no value
        {kTL, segment(11, 10, -1, std::nullopt), false},            // reversed
        {kTL, segment(10, 10, -1, std::nullopt), false},            // empty
        {kTL, segment(0.001, 10, -1, std::nullopt), false},         // below the instrument
        {kTL, segment(10, 1600, -1, std::nullopt), false},          // above it
        {kTL, segment(10, 11, -3, -1), false},                      // lower above upper
        {kTL, segment(10, 11, 60, std::nullopt), false},            // beyond the TL range
        {kSWR, segment(10, 11, 0.5, std::nullopt), false},          // an SWR below 1
        {kSWR, segment(10, 11, 1.5, 1.0), true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(checkSegment(row.curve, row.segment).isEmpty(), row.sound)
            << limitCurve(row.curve).key << " " << row.segment.startMHz << " ... " << row.segment.stopMHz;
}

TEST(LimitSettings, TablesSurviveTheSettingsFile) {
    LimitTables t = filterMask();
    t.segments[kSWR] = {segment(13.9, 14.5, 2, std::nullopt)};
    IniFile ini;
    ini.setValue(QStringLiteral("Curves"), QStringLiteral("SWR"), QStringLiteral("1"));
    writeLimitTables(ini, t);
    IniFile reread;
    reread.parseBytes(ini.toBytes());
    QStringList refused;
    EXPECT_EQ(readLimitTables(reread, &refused), t);
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(reread.value(QStringLiteral("Curves"), QStringLiteral("SWR")), QStringLiteral("1"));
    EXPECT_EQ(reread.value(kLimitSection, QStringLiteral("TL segments")), QStringLiteral("3"));

    // A shorter table leaves no keys of the longer one behind.
    t.segments[kTL].resize(1);
    writeLimitTables(reread, t);
    EXPECT_FALSE(reread.contains(kLimitSection, QStringLiteral("TL 2 start")));
    EXPECT_EQ(readLimitTables(reread), t);
}

TEST(LimitSettings, ValuesOutsideTheirRangeAreLeftOut) {
    IniFile ini;
    ini.parse(
        QStringLiteral("[Limit lines]\r\nTest=1\r\nTL segments=4\r\n"
                       "TL 1 start=10\r\nTL 1 stop=11\r\nTL 1 lower=-3\r\n"    // sound
                       "TL 2 start=10\r\nTL 2 stop=11\r\nTL 2 lower=-300\r\n"  // beyond the range
                       "TL 3 start=12\r\nTL 3 stop=11\r\nTL 3 upper=-3\r\n"    // reversed
                       "TL 4 start=abc\r\nTL 4 stop=11\r\nTL 4 upper=-3\r\n"   // not a number
                       "SWR segments=99\r\n"));                                // too many
    QStringList refused;
    const LimitTables t = readLimitTables(ini, &refused);
    EXPECT_TRUE(t.test);
    ASSERT_EQ(t.segments[kTL].size(), 1u);
    EXPECT_EQ(t.segments[kTL][0], segment(10, 11, std::nullopt, -3));
    EXPECT_TRUE(t.segments[kSWR].empty());
    EXPECT_EQ(refused.size(), 4) << refused.join(QLatin1Char('\n')).toStdString();
    // No section at all: nothing, and testing off.
    const LimitTables empty = readLimitTables(IniFile(), &refused);
    EXPECT_FALSE(empty.test);
    EXPECT_FALSE(empty.any());
}

TEST(LimitFiles, ReadWriteAndRefuseNamingTheLine) {
    const QByteArray text =
        "# a filter\n"
        "TL, 10.55, 10.85, , -3\r\n"
        "\n"
        "  ph tl , 10.6, 10.8, 90, -90\n"
        "SWR,1.8,2.0,1.5,\n";
    const Result<LimitTables> r = parseLimitFile(text);
    ASSERT_TRUE(r) << r.error().toStdString();
    EXPECT_TRUE(r->test);
    EXPECT_EQ(r->segments[kTL], std::vector<LimitSegment>{segment(10.55, 10.85, std::nullopt, -3)});
    EXPECT_EQ(r->segments[8], std::vector<LimitSegment>{segment(10.6, 10.8, 90, -90)});
    EXPECT_EQ(r->segments[kSWR], std::vector<LimitSegment>{segment(1.8, 2.0, 1.5, std::nullopt)});
    const Result<LimitTables> again = parseLimitFile(limitFileText(*r));
    ASSERT_TRUE(again) << again.error().toStdString();
    EXPECT_EQ(*again, *r);

    const struct {
        QByteArray text;
        const char* says;
    } bad[] = {
        {"TL, 10, 11, -3\n", "Line 1 "},         {"# ok\nXYZ, 10, 11, -3,\n", "Line 2 "},
        {"TL, 10,5, 11, -3,\n", "Line 1 "},      {"TL, 10, 11, -3 dB,\n", "\"-3 dB\" is not a number"},
        {"TL, 11, 10, -3,\n", "below its stop"}, {"TL, 10, 11, , \n", "an upper or a lower value"},
        {"# nothing\n\n", "holds no segment"},
    };
    for (const auto& b : bad) {
        const Result<LimitTables> refused = parseLimitFile(b.text);
        ASSERT_FALSE(refused) << b.text.toStdString();
        EXPECT_TRUE(refused.error().contains(QLatin1String(b.says))) << refused.error().toStdString();
    }
}

}  // namespace
}  // namespace corvane
