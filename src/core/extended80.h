#pragma once

// The 80-bit extended-precision float of the calibration files, as 10 little-endian bytes:
// bytes 0-7 the 64-bit significand with its explicit integer bit as bit 63, bytes 8-9 the 15-bit
// exponent (bias 16383) in bits 0-14 and the sign in bit 15.
//
// The codec works by arithmetic (frexp/ldexp), never by copying memory, so it gives the same bytes on
// every platform whatever the in-memory layout of long double is. Where long double is narrower than
// 80 bits, decoding rounds to the nearest representable value (and over/underflows to inf/zero).

#include <array>
#include <cstdint>

#include "core/extended.h"

namespace corvane {

constexpr int kExtended80Size = 10;
using Extended80Bytes = std::array<std::uint8_t, kExtended80Size>;

// Writes the 10 bytes of value to out. NaN is written as the quiet NaN of its sign.
void writeExtended80(Extended value, std::uint8_t* out);
// Reads 10 bytes. Every bit pattern decodes without fault: zero, denormals, infinities, NaN and the
// unnormal patterns (integer bit clear with a non-zero exponent) by plain arithmetic on the fields.
Extended readExtended80(const std::uint8_t* in);

inline Extended80Bytes encodeExtended80(Extended value) {
    Extended80Bytes bytes{};
    writeExtended80(value, bytes.data());
    return bytes;
}
inline Extended decodeExtended80(const Extended80Bytes& bytes) { return readExtended80(bytes.data()); }

// The two fields of an encoded value, for callers that want to look at them.
struct Extended80Fields {
    std::uint64_t significand = 0;
    std::uint16_t exponentWord = 0;  // sign in bit 15
};
Extended80Fields fieldsOf(const Extended80Bytes& bytes);
Extended80Bytes bytesOf(const Extended80Fields& fields);

}  // namespace corvane
