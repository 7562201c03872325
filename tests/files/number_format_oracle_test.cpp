// The export number formats against the straightforward formatting they replaced, over many
// seeded random values of every kind: the texts must be equal character for character.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "files/awkward_values.h"
#include "files/number_format.h"
#include "files/reference_number_format.h"
#include "files/text_lines.h"

namespace corvane {
namespace {

using testing::referenceGeneral;
using testing::referenceTouchstone;
using testing::referenceZplot;

constexpr std::uint64_t kSeed = 5318008;
constexpr int kPerKind = 25000;

Extended fromBits(std::uint64_t mantissa, int exponent, bool negative) {
    const Extended v = std::ldexp(static_cast<Extended>(mantissa | (std::uint64_t{1} << 63)), exponent - 64);
    return negative ? -v : v;
}

// Values of every kind a sweep can hold and a few it should not: full 64-bit mantissas over the
// magnitudes of a sweep, doubles, short decimals, exact ties at the 8th decimal and at the 15th
// significant digit, neighbours of powers of ten, and anything from the smallest to the largest.
std::vector<Extended> randomValues() {
    std::mt19937_64 bits(kSeed);
    std::vector<Extended> values;
    auto sign = [&bits] { return (bits() & 1) != 0; };
    for (int k = 0; k < kPerKind; ++k) {  // everyday magnitudes, 2^-100 ... 2^70
        values.push_back(fromBits(bits(), static_cast<int>(bits() % 171) - 100, sign()));
    }
    for (int k = 0; k < kPerKind; ++k) {  // doubles, as frequencies and the values of R and X are
        const double d = static_cast<double>(fromBits(bits(), static_cast<int>(bits() % 171) - 100, sign()));
        values.push_back(d);
    }
    for (int k = 0; k < kPerKind; ++k) {  // a few decimal digits, as typed or measured
        const auto digits = static_cast<Extended>(bits() % 10000000000ULL);
        const Extended v = digits / std::pow(10.0L, static_cast<int>(bits() % 16));
        values.push_back(sign() ? -v : (k % 2 ? v : static_cast<Extended>(static_cast<double>(v))));
    }
    for (int k = 0; k < kPerKind / 4; ++k) {  // ties at the 8th decimal: odd multiples of 2^-9
        const Extended v = static_cast<Extended>(2 * (bits() % 100000000000ULL) + 1) / 512;
        values.push_back(sign() ? -v : v);
    }
    for (int k = 0; k < kPerKind / 4; ++k) {  // ties at the 15th significant digit
        const std::uint64_t head = 100000000000000ULL + bits() % 900000000000000ULL;  // 15 digits
        const std::uint64_t tie = head * 10 + 5;                                      // 16 digits
        Extended v = static_cast<Extended>(tie);
        if (k % 3 == 1) v = static_cast<Extended>(tie * 1000 + 500) / 1000;  // still exact: below 2^64
        if (k % 3 == 2)
            v = std::ldexp(static_cast<Extended>(2 * (bits() % (1ULL << 40)) + 1), -static_cast<int>(bits() % 30));
        values.push_back(sign() ? -v : v);
    }
    for (int k = 0; k < kPerKind / 4; ++k) {  // next to powers of ten and to halves of the last digit
        const int power = static_cast<int>(bits() % 60) - 30;
        Extended v = std::pow(10.0L, power);
        if (k % 2) v *= 1.5L;
        const int steps = static_cast<int>(bits() % 5) - 2;
        for (int s = 0; s < std::abs(steps); ++s) v = std::nextafter(v, steps > 0 ? 1e4000L : 0.0L);
        values.push_back(sign() ? -v : v);
    }
    for (int k = 0; k < kPerKind / 4; ++k) {  // the whole range of the extended type
        values.push_back(fromBits(bits(), static_cast<int>(bits() % 32000) - 16000, sign()));
    }
    const std::vector<Extended> awkward = testing::awkwardValues();
    values.insert(values.end(), awkward.begin(), awkward.end());
    return values;
}

TEST(NumberFormatOracle, GeneralFormatMatchesCharacterForCharacter) {
    int mismatches = 0;
    for (const Extended v : randomValues()) {
        for (const QChar separator : {QChar(u'.'), QChar(u','), QChar(0x066B)}) {
            const QString want = referenceGeneral(v, separator);
            const QString got = formatGeneral(v, separator);
            if (got != want && ++mismatches <= 10) {
                ADD_FAILURE() << "value " << static_cast<double>(v) << ": " << got.toStdString() << " instead of "
                              << want.toStdString();
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberFormatOracle, ZplotFormatMatchesCharacterForCharacter) {
    int mismatches = 0;
    for (const Extended v : randomValues()) {
        const double d = static_cast<double>(v);
        const QString want = referenceZplot(d);
        const QString got = formatZplot(d);
        if (got != want && ++mismatches <= 10) {
            ADD_FAILURE() << "value " << d << ": " << got.toStdString() << " instead of " << want.toStdString();
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberFormatOracle, TouchstoneFormatMatchesCharacterForCharacter) {
    int mismatches = 0;
    for (const Extended v : randomValues()) {
        const QString want = referenceTouchstone(v);
        const QString got = formatTouchstone(v);
        if (got != want && ++mismatches <= 10) {
            ADD_FAILURE() << "value " << static_cast<double>(v) << ": " << got.toStdString() << " instead of "
                          << want.toStdString();
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace corvane
