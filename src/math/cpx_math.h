#pragma once

// Complex arithmetic in extended precision, with the semantics the measurement formulas rely on:
// plain textbook operations, and a division that refuses an exactly-zero divisor with the program's
// own error text instead of producing infinities.

#include <cmath>
#include <stdexcept>

#include "core/extended.h"

namespace corvane {

struct TComplex {
    Extended re = 0;
    Extended im = 0;
};

struct TComplexPolar {
    Extended r = 0;    // magnitude
    Extended phi = 0;  // angle in radians, (-pi, pi]
};

// Raised by CpxDiv when the divisor is exactly zero. The action that started the computation catches
// it and shows what() to the user.
class CpxDivError : public std::runtime_error {
public:
    static constexpr const char* kText = "CpxDiv: division by zero";
    CpxDivError() : std::runtime_error(kText) {}
};

[[noreturn]] void throwCpxDivError();

inline TComplex Cpx(Extended real, Extended imag) { return {real, imag}; }
inline Extended CpxAbs(const TComplex& z) { return std::sqrt(z.re * z.re + z.im * z.im); }

inline TComplex CpxAdd(const TComplex& a, const TComplex& b) { return {a.re + b.re, a.im + b.im}; }
inline TComplex CpxSub(const TComplex& a, const TComplex& b) { return {a.re - b.re, a.im - b.im}; }
inline TComplex CpxMult(const TComplex& a, const TComplex& b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
inline TComplex CpxDiv(const TComplex& a, const TComplex& b) {
    const Extended s = b.re * b.re + b.im * b.im;
    if (s == 0) throwCpxDivError();
    return {(a.re * b.re + a.im * b.im) / s, (a.im * b.re - a.re * b.im) / s};
}

// Three-argument forms: the result goes into c.
inline void CpxAdd(const TComplex& a, const TComplex& b, TComplex& c) { c = CpxAdd(a, b); }
inline void CpxSub(const TComplex& a, const TComplex& b, TComplex& c) { c = CpxSub(a, b); }
inline void CpxMult(const TComplex& a, const TComplex& b, TComplex& c) { c = CpxMult(a, b); }
inline void CpxDiv(const TComplex& a, const TComplex& b, TComplex& c) { c = CpxDiv(a, b); }

constexpr Extended kPi = 3.14159265358979323846264338327950288L;

// The angle lies in (-pi, pi]: a negative zero imaginary part on the negative real axis gives +pi.
inline TComplexPolar ConvertRectToPolar(const TComplex& z) {
    const Extended phi = std::atan2(z.im, z.re);
    return {CpxAbs(z), phi <= -kPi ? -phi : phi};
}
inline TComplex ConvertPolarToRect(const TComplexPolar& p) { return {p.r * std::cos(p.phi), p.r * std::sin(p.phi)}; }
inline void ConvertRectToPolar(const TComplex& z, TComplexPolar& p) { p = ConvertRectToPolar(z); }
inline void ConvertPolarToRect(const TComplexPolar& p, TComplex& z) { z = ConvertPolarToRect(p); }

}  // namespace corvane
