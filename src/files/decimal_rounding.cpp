#include "files/decimal_rounding.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace corvane {

namespace {

// GCC and Clang have a 128-bit integer; __extension__ tells -Wpedantic we mean it.
__extension__ typedef unsigned __int128 Uint128;

// 10^0 ... 10^38, the powers that fit in 128 bits.
constexpr int kMaxPower = 38;
constexpr std::array<Uint128, kMaxPower + 1> kPowersOfTen = [] {
    std::array<Uint128, kMaxPower + 1> powers{};
    Uint128 p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

Uint128 powerOfTen(int power) { return kPowersOfTen[static_cast<std::size_t>(power)]; }

// The 80-bit x87 layout: 64-bit mantissa with its leading bit, then 15 bits of exponent and the sign.
constexpr bool kX87Layout = std::numeric_limits<Extended>::digits == 64 &&
                            std::numeric_limits<Extended>::max_exponent == 16384 && sizeof(Extended) >= 10 &&
                            std::endian::native == std::endian::little;

// Every mantissa bit fits in 64 bits (80-bit x87 and plain double alike); wider types (quadruple
// precision) take the callers' general path.
constexpr bool kMantissaFits = std::numeric_limits<Extended>::digits <= 64;

BinaryValue classified(Extended value) {
    BinaryValue b;
    b.negative = std::signbit(value);
    if (std::isnan(value)) {
        b.kind = BinaryValue::Kind::NotANumber;
    } else if (std::isinf(value)) {
        b.kind = BinaryValue::Kind::Infinite;
    } else if (value == 0) {
        b.kind = BinaryValue::Kind::Zero;
    } else {
        b.kind = BinaryValue::Kind::Finite;
        if constexpr (kMantissaFits) {
            int exponent = 0;
            const Extended fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
            b.mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
            b.exponent = exponent - 64;
            b.exact = true;
        }
    }
    return b;
}

// A product of up to 192 bits, least significant word first.
struct Wide {
    std::array<std::uint64_t, 3> w{};

    static Wide product(std::uint64_t a, Uint128 b) {
        const Uint128 low = static_cast<Uint128>(a) * static_cast<std::uint64_t>(b);
        const Uint128 high = static_cast<Uint128>(a) * static_cast<std::uint64_t>(b >> 64);
        const Uint128 middle = (low >> 64) + static_cast<std::uint64_t>(high);
        Wide r;
        r.w[0] = static_cast<std::uint64_t>(low);
        r.w[1] = static_cast<std::uint64_t>(middle);
        r.w[2] = static_cast<std::uint64_t>(high >> 64) + static_cast<std::uint64_t>(middle >> 64);
        return r;
    }

    bool bit(int position) const { return ((w[position / 64] >> (position % 64)) & 1) != 0; }

    // The 64 bits from `position` (0 ... 191) on.
    std::uint64_t bitsFrom(int position) const {
        const int word = position / 64;
        const int offset = position % 64;
        const std::uint64_t low = w[word];
        const std::uint64_t high = word + 1 < 3 ? w[word + 1] : 0;
        return offset == 0 ? low : (low >> offset) | (high << (64 - offset));
    }

    // Whether any bit below `position` is set.
    bool anyBelow(int position) const {
        const int word = position / 64;
        for (int k = 0; k < word; ++k) {
            if (w[k] != 0) return true;
        }
        const int offset = position % 64;
        return offset != 0 && (w[word] & ((std::uint64_t{1} << offset) - 1)) != 0;
    }

    // Whether any bit at or above `position` is set.
    bool anyFrom(int position) const {
        if (position >= 192) return false;
        const int word = position / 64;
        const int offset = position % 64;
        if ((w[word] >> offset) != 0) return true;
        for (int k = word + 1; k < 3; ++k) {
            if (w[k] != 0) return true;
        }
        return false;
    }

    // q = floor(this / 2^shift) rounded half to even by the bits shifted out; shift is 1 ... 191
    // and the quotient fits in 64 bits. False when the rounding carries past 64 bits.
    bool shiftRounded(int shift, std::uint64_t& q) const {
        q = bitsFrom(shift);
        if (bit(shift - 1) && (anyBelow(shift - 1) || (q & 1) != 0)) {
            if (q == std::numeric_limits<std::uint64_t>::max()) return false;
            ++q;
        }
        return true;
    }
};

// q = p / 2^shift rounded half to even, for shift 1 ... 127. False when the quotient does not fit
// in 64 bits.
bool shiftRounded(Uint128 p, int shift, std::uint64_t& q) {
    const Uint128 quotient = p >> shift;
    if ((quotient >> 64) != 0) return false;
    q = static_cast<std::uint64_t>(quotient);
    const Uint128 remainder = p & ((Uint128{1} << shift) - 1);
    const Uint128 half = Uint128{1} << (shift - 1);
    if (remainder > half || (remainder == half && (q & 1) != 0)) {
        if (q == std::numeric_limits<std::uint64_t>::max()) return false;
        ++q;
    }
    return true;
}

}  // namespace

BinaryValue BinaryValue::of(double value) {
    static_assert(std::numeric_limits<double>::is_iec559, "doubles in the IEEE 754 binary64 layout");
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    BinaryValue b;
    b.negative = (bits >> 63) != 0;
    if (biased == 0x7ff) {
        b.kind = fraction == 0 ? Kind::Infinite : Kind::NotANumber;
        return b;
    }
    if (biased == 0) {
        if (fraction == 0) return b;  // zero
        // Subnormal: fraction * 2^-1074, the leading bit moved to the top.
        const int leadingZeros = std::countl_zero(fraction);
        b.kind = Kind::Finite;
        b.mantissa = fraction << leadingZeros;
        b.exponent = -1074 - leadingZeros;
        b.exact = true;
        return b;
    }
    b.kind = Kind::Finite;
    b.mantissa = (fraction | (std::uint64_t{1} << 52)) << 11;
    b.exponent = biased - 1023 - 52 - 11;
    b.exact = true;
    return b;
}

BinaryValue BinaryValue::of(const Extended& value) {
    if constexpr (kX87Layout) {
        // Read off the bits: library calls and conversions through the x87 unit would cost more
        // than all the rest of the rounding.
        std::uint64_t mantissa = 0;
        std::uint16_t signAndExponent = 0;
        std::memcpy(&mantissa, &value, sizeof mantissa);
        std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + sizeof mantissa, sizeof signAndExponent);
        const int biased = signAndExponent & 0x7fff;
        const bool leadingBit = (mantissa >> 63) != 0;
        BinaryValue b;
        b.negative = (signAndExponent & 0x8000) != 0;
        if (biased == 0x7fff) {
            if (!leadingBit) return classified(value);  // an encoding no arithmetic produces
            b.kind = (mantissa << 1) == 0 ? Kind::Infinite : Kind::NotANumber;
            return b;
        }
        if (biased == 0) {
            if (mantissa == 0) return b;  // zero
            // Subnormal: no leading bit, the smallest exponent.
            const int leadingZeros = std::countl_zero(mantissa);
            b.kind = Kind::Finite;
            b.mantissa = mantissa << leadingZeros;
            b.exponent = 1 - 16383 - 63 - leadingZeros;
            b.exact = true;
            return b;
        }
        if (!leadingBit) return classified(value);  // an encoding no arithmetic produces
        b.kind = Kind::Finite;
        b.mantissa = mantissa;
        b.exponent = biased - 16383 - 63;
        b.exact = true;
        return b;
    } else {
        return classified(value);
    }
}

bool roundToDecimals(const BinaryValue& value, int decimals, std::uint64_t& scaled) {
    if (decimals < 0 || decimals > 19) return false;
    if (value.kind == BinaryValue::Kind::Zero) {
        scaled = 0;
        return true;
    }
    if (value.kind != BinaryValue::Kind::Finite || !value.exact) return false;
    const int shift = -value.exponent;
    if (shift <= 0) return false;  // 2^63 and more
    if (shift >= 128) {            // mantissa * 10^decimals has fewer than 128 bits: below a half
        scaled = 0;
        return true;
    }
    return shiftRounded(static_cast<Uint128>(value.mantissa) * static_cast<std::uint64_t>(powerOfTen(decimals)), shift,
                        scaled);
}

bool roundToSignificant(const BinaryValue& value, int significant, SignificantDigits& result) {
    if (significant < 1 || significant > 18) return false;
    if (value.kind != BinaryValue::Kind::Finite || !value.exact) return false;
    // |value| lies in [2^(e-1), 2^e) for e = exponent + 64, so its decimal exponent is
    // floor((e-1) * log10(2)) or one more.
    const int binaryExponent = value.exponent + 64;
    if (binaryExponent < -200 || binaryExponent > 200) return false;
    // floor(x * log10(2)) as x * 78913 / 2^18, exact for |x| <= 200; a wrong estimate would only
    // send the value to the general path.
    int exponent = ((binaryExponent - 1) * 78913) >> 18;
    int power = significant - 1 - exponent;  // scale so that `significant` digits are left of the point
    const int shift = -value.exponent;
    if (power < 0 || power > kMaxPower || shift < 1 || shift >= 192) return false;

    const auto lowest = static_cast<std::uint64_t>(powerOfTen(significant - 1));
    const auto limit = static_cast<std::uint64_t>(powerOfTen(significant));
    std::uint64_t digits = 0;
    if (power <= 19 && shift < 128) {
        // 10^power fits in 64 bits: the scaled value in 128 (values from about 10^-5 on).
        Uint128 p = static_cast<Uint128>(value.mantissa) * static_cast<std::uint64_t>(powerOfTen(power));
        if ((p >> shift) >= limit) {  // the estimate was one too low
            if (power == 0) return false;
            ++exponent;
            --power;
            p = static_cast<Uint128>(value.mantissa) * static_cast<std::uint64_t>(powerOfTen(power));
        }
        const Uint128 truncated = p >> shift;
        if (truncated < lowest || truncated >= limit || !shiftRounded(p, shift, digits)) return false;
    } else {
        Wide p = Wide::product(value.mantissa, powerOfTen(power));
        if (p.anyFrom(shift + 64) || p.bitsFrom(shift) >= limit) {  // the estimate was one too low
            if (power == 0) return false;
            ++exponent;
            --power;
            p = Wide::product(value.mantissa, powerOfTen(power));
        }
        const std::uint64_t truncated = p.bitsFrom(shift);
        if (p.anyFrom(shift + 64) || truncated < lowest || truncated >= limit || !p.shiftRounded(shift, digits)) {
            return false;
        }
    }
    if (digits == limit) {  // 9.99...95 rounded up to 10.00...0
        digits = lowest;
        ++exponent;
    }
    result = {digits, exponent};
    return true;
}

}  // namespace corvane
