#pragma once

// The formulas behind every displayed quantity: one-port and transmission correction, and the
// quantities derived from a reflection coefficient Γ or a transmission coefficient S21. Reference
// impedance 50 Ω; frequencies in MHz, capacitance in pF, inductance in µH, phases in degrees.
//
// Divisions of complex numbers go through CpxDiv and raise CpxDivError on an exactly-zero divisor
// (degenerate calibration, through equal to open, Γ exactly 1 for R and X). Real divisions by zero
// (SWR of magnitude 1, phase of Z with R = 0, reactance or frequency 0 in the C/L functions, return
// loss of magnitude 0) follow IEEE arithmetic and give an infinity or NaN.

#include "calibration/cpx_math.h"
#include "core/session.h"

namespace corvane {

constexpr Extended kTwoPi = 6.283185307179586477L;
constexpr Extended kRadToDeg = 57.29577951308232L;
constexpr Extended kReferenceImpedance = 50.0L;

// Three-term one-port correction with ideal standards (open +1, short -1, load 0):
//   e00 = M_L, e11 = (M_O + M_S - 2 M_L) / (M_O - M_S), ΔE = e00 e11 - (M_O - M_L)(1 - e11),
//   Γ = (M - e00) / (M e11 - ΔE).
// This closed form is the textbook model without the intermediate step that divides by M_O + M_S, so
// an ideal bridge (M_O = 1, M_S = -1, M_L = 0) returns Γ = M and an open reading that is the exact
// negative of the short reading is handled. Only open equal to short, or M e11 - ΔE = 0, fail.
TComplex FindRHO(const TComplex& open, const TComplex& shortR, const TComplex& load, const TComplex& dut);
// S21 = (DUT - open) / (through - open).
TComplex FindRHOTra(const TComplex& open, const TComplex& through, const TComplex& dut);

// |Γ|, except that exactly 1 becomes 0.99999999999999 so that the SWR stays finite.
Extended FindMag(const TComplex& rho);
Extended FindSWR(Extended mag);      // |(1 + mag) / (1 - mag)|
Extended FindRL(Extended mag);       // 20 log10(mag), dB
Extended FindPhaseRL(const TComplex& rho);  // degrees, (-180, 180]
Extended FindR(const TComplex& rho);        // Re of 50 (1 + Γ) / (1 - Γ)
Extended FindX(const TComplex& rho);        // Im of the same
// Z = 50 (1 + Γ) / (1 - Γ) once, for callers that need both R and X.
TComplex FindImpedance(const TComplex& rho);
Extended FindZ(Extended x, Extended r);       // sqrt(x² + r²)
Extended FindPhaseZ(Extended x, Extended r);  // arctan(x / r) in degrees, (-90, 90)
Extended FindTL(const TComplex& s21);         // 20 log10|S21|, never below -90 dB
Extended FindPhaseTL(const TComplex& s21);    // degrees, (-180, 180]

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
