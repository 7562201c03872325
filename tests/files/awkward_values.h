#pragma once

// Values that are hard to print right: signed zeros, ties at the last printed digit, values just
// either side of a rounding or format boundary, tiny, huge and subnormal numbers, and a seeded run
// of values spread over many magnitudes. The golden-file and oracle tests of the writers use them.

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "core/extended.h"

namespace corvane::testing {

// Finite values only (a Touchstone file refuses the others).
inline std::vector<Extended> awkwardFiniteValues() {
    const Extended tiny = std::numeric_limits<Extended>::denorm_min();
    std::vector<Extended> values = {
        0.0L,
        -0.0L,
        0.5L,
        -0.5L,
        1.0L,
        -1.0L,
        1.5L,
        2.5L,
        // Ties at the 8th decimal: odd multiples of 2^-9 end in a 5 at the 9th decimal.
        1.0L / 512,
        3.0L / 512,
        -1.0L / 512,
        5.0L / 1024,
        1.0L + 1.0L / 512,
        1000.0L + 7.0L / 512,
        // Either side of half of the last Touchstone digit, and values that print as "-0.00000000".
        5e-9L,
        -5e-9L,
        4.999999999e-9L,
        5.000000001e-9L,
        -1e-12L,
        0.123456785L,
        0.123456795L,
        // Ties at the 15th significant digit (exactly representable integers ending in 5).
        1000000000000005.0L,
        1000000000000015.0L,
        -1000000000000025.0L,
        100000000000000.5L,
        100000000000001.5L,
        // Rounding that carries into a new leading digit, and the general format's exponent boundaries.
        999999999999999.5L,
        999999999999999.4L,
        9.999999999999995e-5L,
        9.9999999999999949e-5L,
        0.0001L,
        0.00001L,
        -0.000099999999999999995L,
        0.99999999999999995L,
        9.9999999999999995L,
        99999999.999999995L,
        999999999999999.0L,
        1e15L,
        1e15L + 1,
        1e20L,
        1e21L,
        99999999999999999999.0L,
        123456789012.25L,
        // Values the program holds as doubles first.
        static_cast<double>(0.1L),
        static_cast<double>(14.2L),
        static_cast<double>(1.0L / 3),
        0.1L,
        1.0L / 3,
        2.0L / 3,
        -123.456L,
        180.0L,
        -180.0L,
        57.29577951308232L,
        // Binary and decimal magnitude boundaries.
        137438953472.0L,
        137438953471.99999999L,
        137438953472.5L,
        1e11L,
        1.8e19L,
        18446744073709551615.0L,
        1e-24L,
        9.99999999999999e-25L,
        1e-25L,
        1e-5L,
        1.0000000000000001e-5L,
        // Tiny, huge and subnormal.
        1e-300L,
        -1e-300L,
        1e-4940L,
        tiny,
        -tiny,
        std::numeric_limits<Extended>::min(),
        1e30L,
        -1e30L,
        1e125L,
        1e300L,
        -1e4000L,
        std::numeric_limits<Extended>::max(),
        -std::numeric_limits<Extended>::lowest() / 3,
        static_cast<Extended>(std::numeric_limits<double>::max()),
        static_cast<Extended>(std::numeric_limits<double>::min()),
        static_cast<Extended>(std::numeric_limits<double>::denorm_min()),
    };
    // A seeded run over magnitudes 2^-90 ... 2^60 with full 64-bit mantissas, both signs, and
    // decimals of a few digits as a user types them (frequencies, dB, degrees).
    std::mt19937_64 bits(20261230);
    for (int k = 0; k < 60; ++k) {
        const std::uint64_t mantissa = bits() | (std::uint64_t{1} << 63);
        const int exponent = static_cast<int>(bits() % 151) - 90;
        const Extended v = std::ldexp(static_cast<Extended>(mantissa), exponent - 64);
        values.push_back(bits() % 2 ? -v : v);
    }
    for (int k = 0; k < 40; ++k) {
        const auto digits = static_cast<Extended>(bits() % 100000000);
        const Extended v = digits / std::pow(10.0L, static_cast<int>(bits() % 12));
        values.push_back(k % 2 ? static_cast<Extended>(static_cast<double>(v)) : -v);
    }
    return values;
}

// The finite values and not-a-number and the infinities (CSV and Zplot files write them).
inline std::vector<Extended> awkwardValues() {
    std::vector<Extended> values = awkwardFiniteValues();
    values.push_back(std::numeric_limits<Extended>::quiet_NaN());
    values.push_back(-std::numeric_limits<Extended>::quiet_NaN());
    values.push_back(std::numeric_limits<Extended>::infinity());
    values.push_back(-std::numeric_limits<Extended>::infinity());
    return values;
}

}  // namespace corvane::testing
