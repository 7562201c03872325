#pragma once

// Exact decimal rounding of binary floating-point values, for the number formats of the export
// files. A value is rounded from its exact binary value, ties to even, as std::to_chars and printf
// round; but with integer arithmetic on the value's mantissa instead of a general conversion, which
// is what makes writing a file of 8001 points take a few milliseconds instead of tens.
//
// Each rounding covers the magnitudes a sweep produces and answers false outside them, so the
// caller falls back to std::to_chars for the rare rest. (The results come back through a
// reference rather than a std::optional: returning an optional integer costs a store-to-load stall
// that is a good part of the whole rounding.)

#include <cstdint>

#include "core/extended.h"

namespace corvane {

// A value taken apart once: its sign, its class and, when finite and not zero, its exact value
// mantissa * 2^exponent.
struct BinaryValue {
    enum class Kind { Zero, Finite, Infinite, NotANumber };
    Kind kind = Kind::Zero;
    bool negative = false;
    std::uint64_t mantissa = 0;  // the leading bit set, for the fast rounding below
    int exponent = 0;
    bool exact = false;  // mantissa and exponent hold the value (false for wider extended types)

    // By reference, so that a value held in memory is read where it lies.
    static BinaryValue of(const Extended& value);
    static BinaryValue of(double value);
};

// scaled = |value| * 10^decimals rounded to an integer. Answers true for every finite value whose
// result fits in 64 bits (decimals 0 ... 19).
bool roundToDecimals(const BinaryValue& value, int decimals, std::uint64_t& scaled);

// |value| = digits * 10^(exponent - significant + 1), digits of exactly `significant` decimal
// digits (1 ... 18), rounded; exponent is the decimal exponent of the rounded value, as in
// d.ddd...e<exponent>.
struct SignificantDigits {
    std::uint64_t digits = 0;
    int exponent = 0;
};

// Answers for every nonzero finite value from 10^(significant - 39) up to, not including,
// 10^significant, which holds every number of a sweep.
bool roundToSignificant(const BinaryValue& value, int significant, SignificantDigits& result);

}  // namespace corvane
