/*
 * Turns a reflection coefficient into series resistance and reactance, then into parallel values
 * and equivalent C or L.
 */
#include "math/measurement_math.h"

#include <cmath>

namespace corvane {

Extended FindRs_sc(const TComplex& rho) {
    const Extended d = (1 - rho.re) * (1 - rho.re) + rho.im * rho.im;
    // For Γ = 0.5i, d = 1.25 and R = 50 · 0.75 / 1.25 = 30 Ω. Γ = 1 gives 0/0, a NaN rather than a
    // CpxDivError.
    return kReferenceImpedance * (1 - rho.re * rho.re - rho.im * rho.im) / d;
}

Extended FindXs_sc(const TComplex& rho) {
    const Extended d = (1 - rho.re) * (1 - rho.re) + rho.im * rho.im;
    return kReferenceImpedance * 2 * rho.im / d;
}

Extended FindRs_sc(const MeasDataType& meas, int i) { return FindRs_sc(Cpx(meas.RhoReIm[0][i], meas.RhoReIm[1][i])); }

Extended FindXs_sc(const MeasDataType& meas, int i) { return FindXs_sc(Cpx(meas.RhoReIm[0][i], meas.RhoReIm[1][i])); }

Extended FindRp_sc(Extended rs, Extended xs) { return (rs * rs + xs * xs) / rs; }

Extended FindXP(Extended rs, Extended xs) { return (rs * rs + xs * xs) / xs; }

// The minus sign makes capacitive (negative) reactance a positive capacitance: -50 Ω at 10 MHz
// gives about 318 pF.
Extended FindCp(Extended xp, Extended fMHz) { return -1e6L / (xp * kTwoPi * fMHz); }

Extended FindLp(Extended xp, Extended fMHz) { return xp / (kTwoPi * fMHz); }

Extended FindCs(Extended xs, Extended fMHz) { return -1e6L / (xs * kTwoPi * fMHz); }

Extended FindLs(Extended xs, Extended fMHz) { return xs / (kTwoPi * fMHz); }

}  // namespace corvane
