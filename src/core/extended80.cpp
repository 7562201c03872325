/*
 * Converts between Extended values and their 10-byte form by way of two fields, a 64-bit
 * significand and a 16-bit word of sign and exponent. Encoding settles NaN, infinity and zero
 * first, then scales a finite magnitude until its significand is a whole number. Decoding joins
 * the bytes and scales back. fieldsOf and bytesOf move the same fields with no floating-point
 * step, so they keep bit patterns, such as a NaN payload, that decoding and encoding again would
 * replace.
 */
#include "core/extended80.h"

#include <cmath>
#include <limits>

namespace corvane {

namespace {

constexpr int kBias = 16383;
constexpr std::uint16_t kMaxExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000ULL;
constexpr std::uint64_t kQuietNaN = 0xC000000000000000ULL;

void storeFields(std::uint64_t significand, std::uint16_t exponentWord, std::uint8_t* out) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    out[8] = static_cast<std::uint8_t>(exponentWord & 0xFF);
    out[9] = static_cast<std::uint8_t>(exponentWord >> 8);
}

}  // namespace

void writeExtended80(Extended value, std::uint8_t* out) {
    // signbit also sees the sign of -0.0 and of a NaN, which a comparison with zero would miss.
    const std::uint16_t sign = std::signbit(value) ? 0x8000 : 0;
    if (std::isnan(value)) {
        storeFields(kQuietNaN, sign | kMaxExponent, out);
        return;
    }
    if (std::isinf(value)) {
        storeFields(kIntegerBit, sign | kMaxExponent, out);
        return;
    }
    if (value == 0) {
        storeFields(0, sign, out);
        return;
    }
    const Extended magnitude = std::fabs(value);
    int e = 0;
    // For 1.0, m is 0.5 and e is 1: biased becomes 16383 and sig 0.5 * 2^64 = 2^63, the integer
    // bit alone.
    const Extended m = std::frexp(magnitude, &e);  // magnitude = m * 2^e, m in [0.5, 1)
    // With the integer bit at bit 63, magnitude = (significand / 2^63) * 2^(biased - bias).
    int biased = e - 1 + kBias;
    Extended sig = 0;
    if (biased >= 1) {
        sig = std::round(std::ldexp(m, 64));       // exact for 64-bit significands, rounded for wider ones
        if (sig >= std::ldexp(Extended(1), 64)) {  // rounding carried into the next binade
            sig = std::ldexp(sig, -1);
            ++biased;
        }
    } else {
        // Denormal: exponent field 0 stands for 2^(1 - bias) with no implicit integer bit.
        sig = std::round(std::ldexp(magnitude, 63 + kBias - 1));
        biased = sig >= std::ldexp(Extended(1), 63) ? 1 : 0;  // rounded up into the normal range
    }
    // Tested after rounding, because the carry above can lift the exponent from 0x7FFE to 0x7FFF.
    if (biased >= kMaxExponent) {
        storeFields(kIntegerBit, sign | kMaxExponent, out);
        return;
    }
    storeFields(static_cast<std::uint64_t>(sig), static_cast<std::uint16_t>(sign | biased), out);
}

Extended readExtended80(const std::uint8_t* in) {
    std::uint64_t significand = 0;
    for (int i = 0; i < 8; ++i) significand |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    const std::uint16_t word = static_cast<std::uint16_t>(in[8] | (in[9] << 8));
    const bool negative = (word & 0x8000) != 0;
    const int biased = word & kMaxExponent;
    Extended magnitude = 0;
    if (biased == kMaxExponent) {
        const bool fractionBits = (significand & ~kIntegerBit) != 0;
        magnitude =
            fractionBits ? std::numeric_limits<Extended>::quiet_NaN() : std::numeric_limits<Extended>::infinity();
    } else {
        // The significand counts as a whole number, hence the further 63: 1.0 reads as 2^63 *
        // 2^(16383 - 16383 - 63).
        const int exponent = (biased == 0 ? 1 : biased) - kBias - 63;
        magnitude = std::ldexp(static_cast<Extended>(significand), exponent);
    }
    return negative ? -magnitude : magnitude;
}

Extended80Fields fieldsOf(const Extended80Bytes& bytes) {
    Extended80Fields f;
    for (int i = 0; i < 8; ++i) f.significand |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    f.exponentWord = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
    return f;
}

Extended80Bytes bytesOf(const Extended80Fields& fields) {
    Extended80Bytes bytes{};
    storeFields(fields.significand, fields.exponentWord, bytes.data());
    return bytes;
}

}  // namespace corvane
