/*
 * Builds the built-in calibration sets from a few measured readings per table. Each row of six
 * knots is expanded by buildTable into a full table; tables() does this once, on first use, and
 * keeps the result. DefaultRefCalib and DefaultTraCalib then copy the tables into a set as floats
 * and add a header and a linear frequency scale.
 */
#include "calibration/default_cal_sets.h"

#include <array>
#include <cmath>

namespace corvane {

const char* const kDefaultCalComment =
    "This is the default calibration set. Please make new calibrations to get more correct readings!";

namespace {

// Readings measured on one instrument at points 0, 1, 2, 50, 99 and 100. The points in between are
// filled by a shape-preserving cubic (monotone between neighbouring rows, no overshoot), which gives
// smooth data of the same shape and magnitude.
constexpr std::array<int, 6> kKnotPoints{0, 1, 2, 50, 99, 100};
constexpr int kTableCount = 10;
// One row per table, with its columns at the points of kKnotPoints. The rows must stay in the
// order of the DefaultTable enumerators, whose values serve as row indices.
constexpr double kKnotValues[kTableCount][6] = {
    {-16800.0, -17047.0, -17330.5, -584.5, 787.0, 737.5},    // OpenRe
    {-149.5, 200.0, 1072.5, 7433.0, 1346.5, 1255.5},         // OpenIm
    {14500.0, 14792.5, 15098.0, 1319.5, -679.5, -635.5},     // ShortRe
    {-299.0, -410.0, -561.5, -7125.5, -1668.5, -1561.5},     // ShortIm
    {-338.0, -346.0, -354.0, -69.5, -1.5, -1.5},             // LoadRe
    {150.0, 137.5, 84.5, 59.5, -35.0, -33.0},                // LoadIm
    {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5},                       // TraOpenRe
    {1.0, 1.0, 1.0, 2.5, 1.5, 1.5},                          // TraOpenIm
    {28150.0, 28262.0, 28856.0, 13079.5, -5003.0, -4980.0},  // TraThroughRe
    {-78.0, -125.0, -200.5, -22370.5, -11187.5, -10990.0},   // TraThroughIm
};

using Table = std::array<double, kDefaultTablePoints>;

// Cubic Hermite interpolation through the knots. The last knot is point 100, so a Table needs at
// least 101 entries. The intervals 0-1, 1-2 and 99-100 have no points inside; only 2-50 and 50-99
// are filled.
Table buildTable(const double (&y)[6]) {
    constexpr int n = static_cast<int>(kKnotPoints.size());
    double h[n - 1];
    double delta[n - 1];
    for (int i = 0; i < n - 1; ++i) {
        h[i] = kKnotPoints[i + 1] - kKnotPoints[i];
        delta[i] = (y[i + 1] - y[i]) / h[i];
    }
    double slope[n];
    slope[0] = delta[0];
    slope[n - 1] = delta[n - 2];
    for (int i = 1; i < n - 1; ++i) {
        // A change of direction or a flat neighbour gets slope 0, which keeps a peak at its knot
        // and a zero delta out of the divisions below. OpenIm at point 50 rises by about 132.5 per
        // point before and falls by about 124.2 after, so its slope is 0 and 7433 stays the
        // maximum.
        if (delta[i - 1] * delta[i] <= 0) {
            slope[i] = 0;
        } else {
            const double w1 = 2 * h[i] + h[i - 1];
            const double w2 = h[i] + 2 * h[i - 1];
            // Weighted harmonic mean of the two neighbouring slopes; it leans towards the flatter
            // one, which prevents overshoot.
            slope[i] = (w1 + w2) / (w1 / delta[i - 1] + w2 / delta[i]);
        }
    }
    Table t{};
    for (int i = 0; i < n - 1; ++i) {
        t[kKnotPoints[i]] = y[i];
        for (int k = kKnotPoints[i] + 1; k < kKnotPoints[i + 1]; ++k) {
            // s runs from 0 to 1 across the interval, so the slopes, which are per point, are
            // scaled by h[i] below. Point 26 between 2 and 50 has s = 24 / 48 = 0.5 and the
            // weights 0.5, 0.125, 0.5 and -0.125.
            const double s = (k - kKnotPoints[i]) / h[i];
            const double h00 = (1 + 2 * s) * (1 - s) * (1 - s);
            const double h10 = s * (1 - s) * (1 - s);
            const double h01 = s * s * (3 - 2 * s);
            const double h11 = s * s * (s - 1);
            t[k] = h00 * y[i] + h10 * h[i] * slope[i] + h01 * y[i + 1] + h11 * h[i] * slope[i + 1];
        }
    }
    // The loop stores only the left knot of each interval, so the last one is added here.
    t[kKnotPoints[n - 1]] = y[n - 1];
    return t;
}

const std::array<Table, kTableCount>& tables() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const std::array<Table, kTableCount> all = [] {
        std::array<Table, kTableCount> built{};
        for (int i = 0; i < kTableCount; ++i) built[i] = buildTable(kKnotValues[i]);
        return built;
    }();
    return all;
}

void fillRow(CalArray& row, DefaultTable table) {
    for (int k = 0; k < kDefaultTablePoints; ++k) row[k] = static_cast<float>(defaultTableValue(table, k));
}

void fillHeader(HeaderTypeCal& header) {
    header.Comment = QString::fromLatin1(kDefaultCalComment);
    header.Mode = kModeReflection;
    header.Steps = DefaultCalibSteps;
    header.Start = 0.01L;
    header.Stop = 200.0L;
    header.Deleted = false;
}

}  // namespace

// k is not checked: it must lie in 0 ... kDefaultTablePoints - 1.
double defaultTableValue(DefaultTable table, int k) { return tables()[static_cast<int>(table)][k]; }

// Point 100 lies at 0.01 + 202.99 = 203, beyond the header's Stop of 200; the transmission scale
// below ends at 200 exactly.
double defaultRefFrequency(int k) { return 0.01 + 2.0299 * k; }
double defaultTraFrequency(int k) { return 0.01 + 1.9999 * k; }

// Row 0 of each standard takes the real parts and row 1 the imaginary parts.
void DefaultRefCalib(RefCalibType& cal) {
    fillHeader(cal.Header);
    fillRow(cal.OpenReIm[0], DefaultTable::OpenRe);
    fillRow(cal.OpenReIm[1], DefaultTable::OpenIm);
    fillRow(cal.ShortReIm[0], DefaultTable::ShortRe);
    fillRow(cal.ShortReIm[1], DefaultTable::ShortIm);
    fillRow(cal.LoadReIm[0], DefaultTable::LoadRe);
    fillRow(cal.LoadReIm[1], DefaultTable::LoadIm);
    for (int k = 0; k < kDefaultTablePoints; ++k) cal.Freq[k] = static_cast<float>(defaultRefFrequency(k));
}

void DefaultTraCalib(TraCalibType& cal) {
    fillHeader(cal.Header);
    fillRow(cal.OpenReIm[0], DefaultTable::TraOpenRe);
    fillRow(cal.OpenReIm[1], DefaultTable::TraOpenIm);
    fillRow(cal.ThroughReIm[0], DefaultTable::TraThroughRe);
    fillRow(cal.ThroughReIm[1], DefaultTable::TraThroughIm);
    for (int k = 0; k < kDefaultTablePoints; ++k) cal.Freq[k] = static_cast<float>(defaultTraFrequency(k));
}

}  // namespace corvane
