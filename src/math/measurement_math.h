#pragma once

// The formulas behind every displayed quantity: one-port and transmission correction, and the
// quantities derived from a reflection coefficient Γ or a transmission coefficient S21. Reference
// impedance 50 Ω; frequencies in MHz, capacitance in pF, inductance in µH, phases in degrees.
//
// Divisions of complex numbers go through CpxDiv and raise CpxDivError on an exactly-zero divisor
// (degenerate calibration, through equal to open, Γ exactly 1 for R and X). Real divisions by zero
// (SWR of magnitude 1, phase of Z with R = 0, reactance or frequency 0 in the C/L functions, return
// loss of magnitude 0) follow IEEE arithmetic and give an infinity or NaN.

#include <cmath>

#include "core/session.h"
#include "math/cpx_math.h"
#include "math/x87_elementary.h"

namespace corvane {

constexpr Extended kTwoPi = 6.283185307179586477L;
constexpr Extended kRadToDeg = 57.29577951308232L;
constexpr Extended kReferenceImpedance = 50.0L;

constexpr Extended kMagnitudeOfOne = 0.99999999999999L;
constexpr Extended kTransmissionFloor = 3.16227766016837933e-5L;  // -90 dB

// The per-point formulas are inline: a sweep calls them thousands of times, and extended values
// passed through memory between separately compiled functions cost more than the arithmetic.

// Three-term one-port correction with ideal standards (open +1, short -1, load 0):
//   e00 = M_L, e11 = (M_O + M_S - 2 M_L) / (M_O - M_S), ΔE = e00 e11 - (M_O - M_L)(1 - e11),
//   Γ = (M - e00) / (M e11 - ΔE).
// This closed form is the textbook model without the intermediate step that divides by M_O + M_S, so
// an ideal bridge (M_O = 1, M_S = -1, M_L = 0) returns Γ = M and an open reading that is the exact
// negative of the short reading is handled. Only open equal to short, or M e11 - ΔE = 0, fail.
inline TComplex FindRHO(const TComplex& open, const TComplex& shortR, const TComplex& load, const TComplex& dut) {
    const TComplex one = Cpx(1, 0);
    const TComplex e00 = load;
    const TComplex twoLoad = CpxAdd(load, load);
    const TComplex e11 = CpxDiv(CpxSub(CpxAdd(open, shortR), twoLoad), CpxSub(open, shortR));
    const TComplex e10e01 = CpxMult(CpxSub(open, load), CpxSub(one, e11));
    const TComplex deltaE = CpxSub(CpxMult(e00, e11), e10e01);
    return CpxDiv(CpxSub(dut, e00), CpxSub(CpxMult(dut, e11), deltaE));
}

// S21 = (DUT - open) / (through - open).
inline TComplex FindRHOTra(const TComplex& open, const TComplex& through, const TComplex& dut) {
    return CpxDiv(CpxSub(dut, open), CpxSub(through, open));
}

// |Γ|, except that exactly 1 becomes 0.99999999999999 so that the SWR stays finite.
inline Extended FindMag(const TComplex& rho) {
    const Extended mag = CpxAbs(rho);
    return mag == 1 ? kMagnitudeOfOne : mag;
}

// |(1 + mag) / (1 - mag)|
inline Extended FindSWR(Extended mag) { return std::fabs((1 + mag) / (1 - mag)); }

// 20 log10(mag), dB
inline Extended FindRL(Extended mag) { return 20 * log10Ext(mag); }

inline Extended degreesOf(const TComplex& z) {
    const Extended phi = atan2Ext(z.im, z.re);
    return (phi <= -kPi ? -phi : phi) * kRadToDeg;  // (-180, 180], as ConvertRectToPolar
}

// Angle of Γ in degrees, (-180, 180]
inline Extended FindPhaseRL(const TComplex& rho) { return degreesOf(rho); }

// Z = 50 (1 + Γ) / (1 - Γ), for callers that need both R and X.
inline TComplex FindImpedance(const TComplex& rho) {
    const TComplex one = Cpx(1, 0);
    const TComplex z = CpxDiv(CpxAdd(one, rho), CpxSub(one, rho));
    return {kReferenceImpedance * z.re, kReferenceImpedance * z.im};
}

inline Extended FindR(const TComplex& rho) { return FindImpedance(rho).re; }
inline Extended FindX(const TComplex& rho) { return FindImpedance(rho).im; }

// sqrt(x² + r²)
inline Extended FindZ(Extended x, Extended r) { return std::sqrt(x * x + r * r); }

// arctan(x / r) in degrees, (-90, 90): not a four-quadrant angle, also for r < 0.
inline Extended FindPhaseZ(Extended x, Extended r) { return atanExt(x / r) * kRadToDeg; }

// 20 log10|S21|, dB; a magnitude not above 0 counts as 3.16e-5, so the result is never below -90 dB.
inline Extended FindTL(const TComplex& s21) {
    Extended mag = CpxAbs(s21);
    if (!(mag > 0)) mag = kTransmissionFloor;
    return 20 * log10Ext(mag);
}

// Angle of S21 in degrees, (-180, 180]
inline Extended FindPhaseTL(const TComplex& s21) { return degreesOf(s21); }

// Series and parallel equivalents of sweep point i (Γ from MeasData.RhoReIm).
Extended FindRs_sc(const MeasDataType& meas, int i);  // 50 r, r the Smith-chart resistance
Extended FindXs_sc(const MeasDataType& meas, int i);  // 50 x, x the Smith-chart reactance
// The same from a Γ directly.
Extended FindRs_sc(const TComplex& rho);
Extended FindXs_sc(const TComplex& rho);
Extended FindRp_sc(Extended rs, Extended xs);  // (rs² + xs²) / rs
Extended FindXP(Extended rs, Extended xs);     // (rs² + xs²) / xs
Extended FindCp(Extended xp, Extended fMHz);   // -1e6 / (xp 2π f), pF
Extended FindLp(Extended xp, Extended fMHz);   // xp / (2π f), µH
Extended FindCs(Extended xs, Extended fMHz);   // pF
Extended FindLs(Extended xs, Extended fMHz);   // µH

}  // namespace corvane
