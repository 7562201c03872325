/*
 * Turns raw bridge readings into corrected coefficients and those into the displayed quantities.
 * FindRHO and FindRHOTra remove the errors measured by calibration; a corrected Γ then feeds
 * magnitude, phase and impedance, while the series resistance and reactance lead on to the
 * parallel values and to C and L. The functions share no state, so each result depends on the
 * arguments alone.
 */
#include "calibration/measurement_math.h"

#include <cmath>

namespace corvane {

namespace {

constexpr Extended kMagnitudeOfOne = 0.99999999999999L;
constexpr Extended kTransmissionFloor = 3.16227766016837933e-5L;  // -90 dB

Extended degreesOf(const TComplex& z) {
    return ConvertRectToPolar(z).phi * kRadToDeg;
}

}  // namespace

// With open 0.9, short -1.1 and load -0.1, e11 is 0, e10e01 is 1 and deltaE is -1, so a reading of
// 0.4 becomes (0.4 + 0.1) / 1 = 0.5.
TComplex FindRHO(const TComplex& open, const TComplex& shortR, const TComplex& load, const TComplex& dut) {
    const TComplex one = Cpx(1, 0);
    const TComplex e00 = load;
    const TComplex twoLoad = CpxAdd(load, load);
    const TComplex e11 = CpxDiv(CpxSub(CpxAdd(open, shortR), twoLoad), CpxSub(open, shortR));
    const TComplex e10e01 = CpxMult(CpxSub(open, load), CpxSub(one, e11));
    const TComplex deltaE = CpxSub(CpxMult(e00, e11), e10e01);
    return CpxDiv(CpxSub(dut, e00), CpxSub(CpxMult(dut, e11), deltaE));
}

TComplex FindRHOTra(const TComplex& open, const TComplex& through, const TComplex& dut) {
    return CpxDiv(CpxSub(dut, open), CpxSub(through, open));
}

Extended FindMag(const TComplex& rho) {
    const Extended mag = CpxAbs(rho);
    return mag == 1 ? kMagnitudeOfOne : mag;
}

Extended FindSWR(Extended mag) { return std::fabs((1 + mag) / (1 - mag)); }

Extended FindRL(Extended mag) { return 20 * std::log10(mag); }

Extended FindPhaseRL(const TComplex& rho) { return degreesOf(rho); }

TComplex FindImpedance(const TComplex& rho) {
    const TComplex one = Cpx(1, 0);
    const TComplex z = CpxDiv(CpxAdd(one, rho), CpxSub(one, rho));
    return {kReferenceImpedance * z.re, kReferenceImpedance * z.im};
}

Extended FindR(const TComplex& rho) { return FindImpedance(rho).re; }

Extended FindX(const TComplex& rho) { return FindImpedance(rho).im; }

Extended FindZ(Extended x, Extended r) { return std::sqrt(x * x + r * r); }

Extended FindPhaseZ(Extended x, Extended r) { return std::atan(x / r) * kRadToDeg; }

Extended FindTL(const TComplex& s21) {
    Extended mag = CpxAbs(s21);
    // The negated test catches NaN as well as zero, so neither reaches the logarithm.
    if (!(mag > 0)) mag = kTransmissionFloor;
    return 20 * std::log10(mag);
}

Extended FindPhaseTL(const TComplex& s21) { return degreesOf(s21); }

// Real arithmetic throughout: Γ = 1 gives 0 / 0 = NaN here, where FindR raises CpxDivError. Γ =
// 0.5 gives 50 · 0.75 / 0.25 = 150.
Extended FindRs_sc(const TComplex& rho) {
    const Extended d = (1 - rho.re) * (1 - rho.re) + rho.im * rho.im;
    return kReferenceImpedance * (1 - rho.re * rho.re - rho.im * rho.im) / d;
}

Extended FindXs_sc(const TComplex& rho) {
    const Extended d = (1 - rho.re) * (1 - rho.re) + rho.im * rho.im;
    return kReferenceImpedance * 2 * rho.im / d;
}

Extended FindRs_sc(const MeasDataType& meas, int i) {
    return FindRs_sc(Cpx(meas.RhoReIm[0][i], meas.RhoReIm[1][i]));
}

Extended FindXs_sc(const MeasDataType& meas, int i) {
    return FindXs_sc(Cpx(meas.RhoReIm[0][i], meas.RhoReIm[1][i]));
}

Extended FindRp_sc(Extended rs, Extended xs) { return (rs * rs + xs * xs) / rs; }

Extended FindXP(Extended rs, Extended xs) { return (rs * rs + xs * xs) / xs; }

// 1e6 is what remains of pF per farad (1e12) over Hz per MHz (1e6). The minus sign turns a
// negative, capacitive reactance into a positive capacitance: -50 Ω at 10 MHz gives about 318 pF.
Extended FindCp(Extended xp, Extended fMHz) { return -1e6L / (xp * kTwoPi * fMHz); }

Extended FindLp(Extended xp, Extended fMHz) { return xp / (kTwoPi * fMHz); }

Extended FindCs(Extended xs, Extended fMHz) { return -1e6L / (xs * kTwoPi * fMHz); }

Extended FindLs(Extended xs, Extended fMHz) { return xs / (kTwoPi * fMHz); }

}  // namespace corvane
