/*
 * Checks the conversion between Extended and its ten-byte x87 form in both directions. Encoding is
 * examined by splitting the bytes with fieldsOf into a 64-bit significand and a 16-bit
 * sign-and-exponent word; decoding is fed bytes that bytesOf builds from such fields. Fixed
 * patterns pin the format itself, and the round trips then show that no bit of a finite value is
 * lost.
 */
#include "core/extended80.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace corvane {
namespace {

// The value is significand / 2^63 times 2^(exponent - 0x3FFF), with the sign in the top bit of the
// exponent word. For 200 the significand is 1.5625 and the exponent 0x4006 - 0x3FFF = 7, giving
// 1.5625 * 128.
struct KnownPattern {
    Extended value;
    std::uint64_t significand;
    std::uint16_t exponentWord;
};

// Bit patterns as the x87 unit stores them.
const KnownPattern kKnown[] = {
    {200.0L, 0xC800000000000000ULL, 0x4006},
    {0.01L, 0xA3D70A3D70A3D70AULL, 0x3FF8},
    {1.0L, 0x8000000000000000ULL, 0x3FFF},
    {-1.0L, 0x8000000000000000ULL, 0xBFFF},
    {1500.0L, 0xBB80000000000000ULL, 0x4009},
    {0.5L, 0x8000000000000000ULL, 0x3FFE},
    {0.0L, 0, 0x0000},
    {-0.0L, 0, 0x8000},
};

TEST(Extended80, EncodesKnownPatternsAndDecodesThemBack) {
    for (const auto& k : kKnown) {
        const Extended80Fields f = fieldsOf(encodeExtended80(k.value));
        EXPECT_EQ(f.significand, k.significand) << static_cast<double>(k.value);
        EXPECT_EQ(f.exponentWord, k.exponentWord) << static_cast<double>(k.value);
        // Decoding starts from the table and not from the encoder's output, so matching errors in
        // the two directions cannot cancel out.
        const Extended back = decodeExtended80(bytesOf({k.significand, k.exponentWord}));
        EXPECT_EQ(back, k.value);
        // Zero and minus zero compare equal, so only the sign bit tells them apart.
        EXPECT_EQ(std::signbit(back), std::signbit(k.value));
    }
}

TEST(Extended80, BytesAreLittleEndianSignificandThenExponentWord) {
    const Extended80Bytes b = encodeExtended80(200.0L);
    const Extended80Bytes expected{0, 0, 0, 0, 0, 0, 0, 0xC8, 0x06, 0x40};
    EXPECT_EQ(b, expected);
}

TEST(Extended80, RoundTripsFiniteValuesExactly) {
    const Extended values[] = {
        3.141592653589793238L,
        -2.718281828459045235L,
        1e-300L,
        1e300L,
        123456789.123456789L,
        0.1L,
        std::numeric_limits<Extended>::max(),
        -std::numeric_limits<Extended>::max(),
        std::numeric_limits<Extended>::min(),
        std::numeric_limits<Extended>::denorm_min(),
        -std::numeric_limits<Extended>::denorm_min() * 12345,
        static_cast<Extended>(static_cast<float>(2.0099)),
    };
    for (Extended v : values) {
        EXPECT_EQ(decodeExtended80(encodeExtended80(v)), v) << static_cast<double>(v);
    }
}

TEST(Extended80, SpecialValuesEncodeToTheirPatterns) {
    const auto inf = fieldsOf(encodeExtended80(std::numeric_limits<Extended>::infinity()));
    EXPECT_EQ(inf.significand, 0x8000000000000000ULL);
    EXPECT_EQ(inf.exponentWord, 0x7FFF);
    const auto minusInf = fieldsOf(encodeExtended80(-std::numeric_limits<Extended>::infinity()));
    EXPECT_EQ(minusInf.exponentWord, 0xFFFF);
    const auto nan = fieldsOf(encodeExtended80(std::numeric_limits<Extended>::quiet_NaN()));
    EXPECT_EQ(nan.exponentWord & 0x7FFF, 0x7FFF);
    // The mask drops the integer bit. Infinity has nothing below it, so a non-zero rest is what
    // makes this a NaN.
    EXPECT_NE(nan.significand & 0x7FFFFFFFFFFFFFFFULL, 0u);
    const auto tiny = fieldsOf(encodeExtended80(std::numeric_limits<Extended>::denorm_min()));
    EXPECT_EQ(tiny.exponentWord, 0);
    EXPECT_EQ(tiny.significand, 1u);
}

TEST(Extended80, EveryKindOfPatternDecodesWithoutFault) {
    struct Case {
        Extended80Fields fields;
        const char* what;
    };
    const Case cases[] = {
        {{0x8000000000000000ULL, 0x7FFF}, "infinity"},
        {{0x8000000000000000ULL, 0xFFFF}, "minus infinity"},
        {{0xC000000000000000ULL, 0x7FFF}, "quiet NaN"},
        {{0x8000000000000001ULL, 0xFFFF}, "signalling NaN"},
        {{0x0000000000000000ULL, 0x7FFF}, "pseudo-infinity"},
        {{0x0000000000000001ULL, 0x0000}, "smallest denormal"},
        {{0x4000000000000000ULL, 0x3FFF}, "unnormal (integer bit clear)"},
        {{0xFFFFFFFFFFFFFFFFULL, 0x7FFE}, "largest finite"},
    };
    // The expected values pair with cases by index, so an added case needs its result at the same
    // place.
    const auto inf = std::numeric_limits<Extended>::infinity();
    const Extended expected[] = {inf,  -inf,
                                 NAN,  NAN,
                                 inf,  std::numeric_limits<Extended>::denorm_min(),
                                 0.5L, std::numeric_limits<Extended>::max()};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Extended v = decodeExtended80(bytesOf(cases[i].fields));
        // A NaN is unequal even to itself, so EXPECT_EQ could not confirm one.
        if (std::isnan(expected[i])) {
            EXPECT_TRUE(std::isnan(v)) << cases[i].what;
        } else {
            EXPECT_EQ(v, expected[i]) << cases[i].what;
        }
    }
}

}  // namespace
}  // namespace corvane
