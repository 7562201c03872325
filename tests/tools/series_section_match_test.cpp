// The series-section match against lengths worked out by hand for a table of loads, each solution
// checked by transforming the load through the two line sections back to the main line's impedance.

#include "tools/series_section_match.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <optional>

using namespace corvane;

namespace {

// The input impedance of a lossless line of impedance zc and electrical length `degrees` ending in z.
std::complex<double> throughLine(std::complex<double> z, double zc, double degrees) {
    // The tangent repeats every 180 degrees, so an extra half wavelength of line leaves the
    // impedance unchanged.
    const double t = std::tan(degrees * std::numbers::pi / 180);
    const std::complex<double> j(0, 1);
    // For 100 ohms behind 14.96 degrees of 50-ohm line, t is 0.2672 and the result is about 83.3 -
    // j31.2 ohms. Passing that through 58.05 degrees of 75-ohm line gives 50 ohms.
    return zc * (z + j * zc * t) / (zc + j * z * t);
}

// l1 is main line between the load and the section, l2 is the section itself.
struct Lengths {
    double l1, l2;  // metres
};

struct Case {
    const char* what;
    // Filled by position: Z0, its velocity factor, Z1, its velocity factor, load resistance, load
    // reactance, MHz.
    SeriesSectionInput in;
    // Fill both or neither: the test looks only at first before it dereferences the two of them.
    std::optional<Lengths> first, second;  // nothing: no solution
};

// Lengths in metres, worked out from the tangents of the electrical lengths by hand (and each pair
// transformed back to Z0 below).
const Case kCases[] = {
    {"100 ohms on 50 with a 75-ohm section at 14 MHz",
     {50, 0.66, 75, 0.79, 100, 0, 14},
     Lengths{0.587433, 2.727931},
     Lengths{6.479093, 5.730486}},
    {"100 + j50 on 50 with a 100-ohm section at 14 MHz",
     {50, 0.66, 100, 0.79, 100, 50, 14},
     Lengths{1.342156, 1.964717},
     Lengths{6.767273, 6.493700}},
    {"25 - j30 on 50 with a 100-ohm section at 7 MHz",
     {50, 0.66, 100, 0.79, 25, -30, 7},
     Lengths{11.318781, 4.456838},
     Lengths{8.467164, 12.459997}},
    {"120 + j30 on 75 with a 50-ohm section at 3.5 MHz",
     {75, 0.82, 50, 0.66, 120, 30, 3.5},
     Lengths{24.337782, 6.778413},
     Lengths{15.647333, 21.487690}},
    {"60 + j10 on 50 with a 75-ohm section at 28.5 MHz",
     {50, 0.66, 75, 0.66, 60, 10, 28.5},
     Lengths{1.064148, 0.348082},
     Lengths{3.174773, 3.123193}},
    {"49.99 ohms: nearly matched, a sliver of section",
     {50, 0.66, 75, 0.79, 49.99, 0, 14},
     Lengths{5.299602, 0.000646},
     Lengths{1.766924, 8.457771}},
    {"a load already matched needs no section", {50, 0.66, 75, 0.79, 50, 0, 14}, Lengths{0, 0}, Lengths{0, 0}},
    // SWR 2.62 on 50 ohms; a 75-ohm section reaches at most (75/50)^2 = 2.25.
    {"100 + j50 on 50 with a 75-ohm section: beyond its reach", {50, 0.66, 75, 0.79, 100, 50, 14}, {}, {}},
    {"a section of the main line's own impedance never matches", {50, 0.66, 50, 0.79, 100, 0, 14}, {}, {}},
    {"a pure reactance cannot be matched", {50, 0.66, 75, 0.79, 0, 40, 14}, {}, {}},
};

}  // namespace

// Each row is checked two ways. The metres are compared with the table, which brings in velocity
// factor and frequency; the degrees are put through throughLine, which depends on neither.
TEST(SeriesSectionMatch, LoadsAgainstHandWorkedLengths) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::optional<SeriesSectionMatch> m = seriesSectionMatch(c.in);
        // A mismatch ends the whole test here, so neither optional is read while empty.
        ASSERT_EQ(m.has_value(), c.first.has_value());
        if (!m) continue;
        // The tolerance is 0.1 % of the wanted length, about 2.7 mm for 2.727931 m. The floor of
        // 1e-6 m serves the matched load, whose wanted lengths are 0, and the 0.000646 m sliver.
        auto near = [](double got, double want) {
            EXPECT_NEAR(got, want, std::max(1e-6, std::fabs(want) * 1e-3)) << "want " << want;
        };
        // Order matters: in the table the solution with the shorter section comes first. Outside
        // the matched row, the two section lengths add up to half a wavelength in the section, as
        // in 2.727931 + 5.730486 = 8.458417 m at 14 MHz.
        near(m->first.l1Metres, c.first->l1);
        near(m->first.l2Metres, c.first->l2);
        near(m->second.l1Metres, c.second->l1);
        near(m->second.l2Metres, c.second->l2);
        // Both solutions bring the load back to Z0: main line L1 from the load, then the section L2.
        for (const SeriesSectionSolution& s : {m->first, m->second}) {
            EXPECT_GE(s.l1Degrees, 0);
            // 180 degrees is excluded because it acts like 0, so each length has one value only.
            EXPECT_LT(s.l1Degrees, 180);
            EXPECT_GE(s.l2Degrees, 0);
            EXPECT_LT(s.l2Degrees, 180);
            const std::complex<double> zin =
                throughLine(throughLine({c.in.rLoad, c.in.xLoad}, c.in.z0, s.l1Degrees), c.in.z1, s.l2Degrees);
            EXPECT_NEAR(zin.real(), c.in.z0, 1e-6);
            EXPECT_NEAR(zin.imag(), 0, 1e-6);
        }
    }
}

// Same input as the first row of the table. The metres follow from the degrees: 58.05 / 360 of the
// 21.414 m wavelength, times 0.79, is 2.728 m.
TEST(SeriesSectionMatch, TheWorkedExampleInDegrees) {
    const auto m = seriesSectionMatch({50, 0.66, 75, 0.79, 100, 0, 14});
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->first.l2Degrees, 58.05, 0.005);
    EXPECT_NEAR(m->first.l1Degrees, 14.96, 0.005);
    EXPECT_NEAR(m->first.l2Metres, 2.728, 0.0005);
    EXPECT_NEAR(m->first.l1Metres, 0.587, 0.0005);
}

TEST(SeriesSectionMatch, InputsTheFormulasCannotTake) {
    struct Bad {
        SeriesSectionInput in;
        const char* message;
    };
    // Each row zeroes one input of a solvable set, so the message can only come from that input.
    const Bad bad[] = {
        {{0, 0.66, 75, 0.79, 100, 0, 14}, "Z0 must be above 0 ohms."},
        {{50, 0.66, 0, 0.79, 100, 0, 14}, "Z1 must be above 0 ohms."},
        {{50, 0.66, 75, 0.79, 100, 0, 0}, "Enter the frequency (0.01 ... 1500 MHz) to calculate the lengths."},
    };
    for (const Bad& b : bad) {
        EXPECT_EQ(checkSeriesSectionInput(b.in), QString::fromLatin1(b.message));
        EXPECT_FALSE(seriesSectionMatch(b.in));
    }
    // An empty text means accepted. Zero velocity factors and a zero load raise no message, and
    // 0.01 MHz, the lowest frequency the message names, still passes.
    EXPECT_TRUE(checkSeriesSectionInput({50, 0, 75, 0, 0, 0, 0.01}).isEmpty());
}

TEST(SeriesSectionMatch, FieldsAreReadInTheLocaleAndRangeChecked) {
    const QLocale comma(QLocale::German, QLocale::Germany);
    const auto in = readSeriesSectionInput({"50,0", "0,66", "75,0", "0,79", "100,25", "-12,5", "14,2"}, comma);
    ASSERT_TRUE(in);
    EXPECT_DOUBLE_EQ(in->rLoad, 100.25);
    EXPECT_DOUBLE_EQ(in->xLoad, -12.5);
    EXPECT_DOUBLE_EQ(in->fMHz, 14.2);
    // Here the comma groups thousands, so "1,5" below is refused as a number instead of being read
    // as 1.5.
    const QLocale dot(QLocale::English, QLocale::UnitedStates);
    struct Bad {
        SeriesSectionTexts texts;
        const char* message;
    };
    // Each row spoils one field. A Z0 of "0" lies within 0 ... 1000 and is still refused, with the
    // message checkSeriesSectionInput gives.
    const Bad bad[] = {
        {{"50", "0.66", "75", "0.79", "", "0", "14"}, "R Load must be a number within 0 ... 1000 Ohms."},
        {{"50", "0.66", "75", "0.79", "1,5", "0", "14"}, "R Load must be a number within 0 ... 1000 Ohms."},
        {{"50", "0.66", "75", "0.79", "100", "-1000.5", "14"}, "X Load must be a number within -1000 ... 1000 Ohms."},
        {{"50", "0.66", "75", "0.79", "100", "0", "0.005"}, "Frequency must be a number within 0.01 ... 1500 MHz."},
        {{"1001", "0.66", "75", "0.79", "100", "0", "14"}, "Z0 must be a number within 0 ... 1000 Ohms."},
        {{"0", "0.66", "75", "0.79", "100", "0", "14"}, "Z0 must be above 0 ohms."},
        {{"50", "x", "75", "0.79", "100", "0", "14"}, "Cable velocity factor (Z0) must be a number within 0 ... 1000."},
    };
    for (const Bad& b : bad) {
        const auto r = readSeriesSectionInput(b.texts, dot);
        // Stops before error() is read from a result that holds a value.
        ASSERT_FALSE(r) << b.message;
        EXPECT_EQ(r.error(), QString::fromLatin1(b.message));
    }
}
