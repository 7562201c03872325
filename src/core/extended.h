#pragma once

// The program's extended-precision real. On x86-64 this is the 80-bit x87 format; calibration files
// store it as 10 bytes through the codec in extended80.h, never by copying memory.
namespace corvane {
using Extended = long double;
}  // namespace corvane
