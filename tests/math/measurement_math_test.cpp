/*
 * Checks the complex arithmetic and the reflection and transmission formulas built on it, from raw
 * bridge readings to derived quantities such as impedance, SWR and return loss. FindRHO is tested
 * from three sides: an ideal bridge, readings made from a known error model, and a second
 * derivation run on random sets. Calibrations that leave a zero divisor have to surface as
 * CpxDivError. The closing test holds the extended-precision arctangent and logarithm to the C
 * library. The tests share no state, and the random ones use fixed seeds, so a failure repeats.
 */
#include "math/measurement_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "math/x87_elementary.h"

namespace corvane {
namespace {

TEST(CpxDiv, ExactZeroDivisorRaisesTheProgramsError) {
    // Caught by hand rather than with EXPECT_THROW because the message text is checked too.
    try {
        CpxDiv(Cpx(1, 1), Cpx(0, 0));
        FAIL() << "no error raised";
    } catch (const CpxDivError& e) {
        EXPECT_EQ(std::string(e.what()), "CpxDiv: division by zero");
    }
    const TComplex q = CpxDiv(Cpx(1, 2), Cpx(3, -4));  // (1+2j)/(3-4j) = -0.2 + 0.4j
    // Doubles near 0.2 lie about 2.8e-17 apart, so 1e-18 leaves no slack: the quotient must round
    // to the very double nearest -0.2.
    EXPECT_NEAR(static_cast<double>(q.re), -0.2, 1e-18);
    EXPECT_NEAR(static_cast<double>(q.im), 0.4, 1e-18);
}

// The range is half open: a point on the negative real axis gives +π even when its imaginary part
// is -0. std::atan2 gives -π there, and the last test holds atan2Ext to that, so the two angles
// are not interchangeable.
TEST(ConvertRectToPolar, AngleLiesInMinusPiToPi) {
    struct Case {
        TComplex z;
        Extended phi;
    } cases[] = {
        {{-1, 0}, kPi},
        {{-1, -0.0L}, kPi},
        {{0, -1}, -kPi / 2},
        {{1, 1}, kPi / 4},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertRectToPolar(c.z).phi, c.phi);
    const TComplex back = ConvertPolarToRect(ConvertRectToPolar(Cpx(3, -4)));
    EXPECT_NEAR(static_cast<double>(back.re), 3, 1e-15);
    EXPECT_NEAR(static_cast<double>(back.im), -4, 1e-15);
}

// With +1, -1 and 0 read for open, short and load, the correction must change nothing, hence exact
// equality. 0.9+0.9j and -2.5+7j lie outside the unit circle: such results are passed on, not
// clamped.
TEST(FindRHO, IdealBridgeReturnsTheReadingItself) {
    const TComplex readings[] = {{0, 0}, {0.3L, -0.4L}, {-1, 0}, {1, 0}, {0.9L, 0.9L}, {-2.5L, 7}};
    for (const auto& m : readings) {
        const TComplex g = FindRHO(Cpx(1, 0), Cpx(-1, 0), Cpx(0, 0), m);
        EXPECT_EQ(g.re, m.re);
        EXPECT_EQ(g.im, m.im);
    }
}

TEST(FindRHO, StandardsReadBackAsTheirIdealValues) {
    // A bridge with directivity, source match and tracking errors: the three standards' own readings
    // must come back as +1, -1 and 0.
    const TComplex e00 = Cpx(0.05L, -0.02L), e11 = Cpx(0.1L, 0.07L), tracking = Cpx(0.8L, -0.3L);
    // One-port error model: M = e00 + tracking·Γ / (1 - e11·Γ). At Γ = 0 the second term vanishes,
    // so the load reads e00 itself, here 0.05-0.02j.
    auto measure = [&](const TComplex& g) {
        return CpxAdd(e00, CpxDiv(CpxMult(tracking, g), CpxSub(Cpx(1, 0), CpxMult(e11, g))));
    };
    const TComplex mo = measure(Cpx(1, 0)), ms = measure(Cpx(-1, 0)), ml = measure(Cpx(0, 0));
    const TComplex actual[] = {{1, 0}, {-1, 0}, {0, 0}, {0.2L, 0.5L}, {-0.7L, -0.1L}};
    for (const auto& g : actual) {
        const TComplex back = FindRHO(mo, ms, ml, measure(g));
        EXPECT_NEAR(static_cast<double>(back.re), static_cast<double>(g.re), 1e-15);
        EXPECT_NEAR(static_cast<double>(back.im), static_cast<double>(g.im), 1e-15);
    }
}

// The six-step form with actual standards A1 = 0 (load), A2 = -1 (short), A3 = +1 (open), where its
// divisor A3·M_O - A2·M_S is not zero, gives the same Γ as the closed form.
TComplex stepFormRHO(const TComplex& mo, const TComplex& ms, const TComplex& ml, const TComplex& m) {
    const TComplex a1 = Cpx(0, 0), a2 = Cpx(-1, 0), a3 = Cpx(1, 0);
    const TComplex a3mo_a2ms = CpxSub(CpxMult(a3, mo), CpxMult(a2, ms));
    const TComplex a1ml_a2ms = CpxSub(CpxMult(a1, ml), CpxMult(a2, ms));
    // With these standards the two products above shrink to M_O + M_S and M_S, so d is M_O - M_S
    // and n is 2·M_O·M_S - M_L·(M_O + M_S).
    const TComplex d = CpxSub(CpxMult(a3mo_a2ms, CpxSub(a1, a2)), CpxMult(a1ml_a2ms, CpxSub(a3, a2)));
    const TComplex n = CpxAdd(CpxMult(a3mo_a2ms, CpxSub(ms, ml)), CpxMult(a1ml_a2ms, CpxSub(mo, ms)));
    const TComplex deltaE = CpxDiv(n, d);
    // deltaE equals e00·e11 - tracking, which turns the model into M = (e00 - deltaE·Γ) / (1 -
    // e11·Γ); the return line solves that for Γ. For ideal readings 1, -1, 0, deltaE is -2 / 2 =
    // -1 and this division becomes (2 - 2) / 0, which raises.
    const TComplex e11 = CpxDiv(CpxAdd(CpxSub(mo, ms), CpxMult(CpxSub(a3, a2), deltaE)), a3mo_a2ms);
    const TComplex e00 = CpxAdd(CpxSub(ms, CpxMult(CpxMult(a2, ms), e11)), CpxMult(a2, deltaE));
    return CpxDiv(CpxSub(m, e00), CpxSub(CpxMult(m, e11), deltaE));
}

TEST(FindRHO, AgreesWithTheSixStepFormWhereThatIsDefined) {
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(-20000, 20000);
    for (int i = 0; i < 2000; ++i) {
        const TComplex mo = Cpx(u(rng), u(rng)), ms = Cpx(u(rng), u(rng)), ml = Cpx(u(rng) / 20, u(rng) / 20);
        const TComplex m = Cpx(u(rng), u(rng));
        const TComplex closed = FindRHO(mo, ms, ml, m);
        const TComplex steps = stepFormRHO(mo, ms, ml, m);
        // Random readings can give a Γ far above 1, so the tolerance is relative there and
        // absolute below 1: at |Γ| = 50 it is 5e-11.
        const Extended scale = std::max<Extended>(1, CpxAbs(closed));
        EXPECT_NEAR(static_cast<double>(closed.re), static_cast<double>(steps.re), 1e-12 * scale);
        EXPECT_NEAR(static_cast<double>(closed.im), static_cast<double>(steps.im), 1e-12 * scale);
    }
    // Where the step form divides 0 by 0, the closed form still answers.
    EXPECT_THROW(stepFormRHO(Cpx(1, 0), Cpx(-1, 0), Cpx(0, 0), Cpx(0.5L, 0)), CpxDivError);
}

// Equal open and short readings cannot tell +1 from -1, so there is no Γ to compute, and the
// caller must get an error rather than infinity or NaN.
TEST(FindRHO, DegenerateCalibrationsFailWithCpxDiv) {
    EXPECT_THROW(FindRHO(Cpx(0, 0), Cpx(0, 0), Cpx(0, 0), Cpx(1, 1)), CpxDivError);  // all-zero set
    EXPECT_THROW(FindRHO(Cpx(0.5L, 0.5L), Cpx(0.5L, 0.5L), Cpx(0, 0), Cpx(1, 1)), CpxDivError);
    // Open the exact negative of short is a sound set, not a failure.
    EXPECT_NO_THROW(FindRHO(Cpx(0.6L, 0.2L), Cpx(-0.6L, -0.2L), Cpx(0.1L, 0), Cpx(0.3L, 0.1L)));
    EXPECT_THROW(FindRHOTra(Cpx(2, 3), Cpx(2, 3), Cpx(5, 5)), CpxDivError);
}

// Argument order is open, through, reading. Here the reading less the open is (2+2j) - (1+1j) =
// 1+1j, and the through less the open is (3+1j) - (1+1j) = 2.
TEST(FindRHOTra, DividesTheOpenCorrectedReadingByTheOpenCorrectedThrough) {
    const TComplex s21 = FindRHOTra(Cpx(1, 1), Cpx(3, 1), Cpx(2, 2));  // (1+1j)/(2) = 0.5+0.5j
    EXPECT_EQ(s21.re, 0.5L);
    EXPECT_EQ(s21.im, 0.5L);
}

TEST(FindMag, OnlyExactlyOneIsPulledInside) {
    EXPECT_EQ(FindMag(Cpx(1, 0)), 0.99999999999999L);
    EXPECT_EQ(FindMag(Cpx(0, -1)), 0.99999999999999L);
    EXPECT_EQ(FindMag(Cpx(1.0000001L, 0)), 1.0000001L);
    EXPECT_EQ(FindMag(Cpx(0.3L, -0.4L)), 0.5L);
    // A magnitude of exactly 1 would make 1 - m zero in the SWR. Pulled inside, it gives
    // 1.99999999999999 / 1e-14, about 2e14: huge but finite.
    const Extended swr = FindSWR(FindMag(Cpx(1, 0)));
    EXPECT_TRUE(std::isfinite(swr));
    EXPECT_NEAR(static_cast<double>(swr), 2e14, 1e12);
}

TEST(DerivedQuantities, TableOfKnownValues) {
    struct Case {
        const char* what;
        Extended got;
        double want;
        // Zero demands equality once the result is narrowed to double.
        double tolerance;
    };
    // Impedances follow 50·(1+Γ)/(1-Γ): Γ = j gives 50j, so R is 0 and X is 50. Return loss keeps
    // its negative sign, and TL of 0 has a floor of -90 dB. Capacitances come out in pF and
    // inductances in µH for a frequency in MHz.
    const Case cases[] = {
        {"TL of 0", FindTL(Cpx(0, 0)), -90.0, 1e-12},
        {"TL of 1", FindTL(Cpx(0, 1)), 0.0, 1e-15},
        {"R of 0", FindR(Cpx(0, 0)), 50, 0},
        {"X of 0", FindX(Cpx(0, 0)), 0, 0},
        {"R of -1", FindR(Cpx(-1, 0)), 0, 0},
        {"X of -1", FindX(Cpx(-1, 0)), 0, 0},
        {"R of j", FindR(Cpx(0, 1)), 0, 0},
        {"X of j", FindX(Cpx(0, 1)), 50, 0},
        {"SWR of 0.5", FindSWR(0.5L), 3, 0},
        {"RL of 0.1", FindRL(0.1L), -20, 1e-15},
        {"phase RL of -1", FindPhaseRL(Cpx(-1, 0)), 180, 0},
        {"phase RL of -j", FindPhaseRL(Cpx(0, -1)), -90, 1e-15},
        {"phase TL of 1+j", FindPhaseTL(Cpx(1, 1)), 45, 1e-14},
        {"Z of 3,4", FindZ(3, 4), 5, 0},
        {"phase Z of X=50,R=50", FindPhaseZ(50, 50), 45, 1e-14},
        {"phase Z with R < 0 is arctan(X/R)", FindPhaseZ(50, -50), -45, 1e-14},
        {"Cp of Xp=-100 at 1 MHz", FindCp(-100, 1), 1591.549430918953, 1e-9},
        {"Lp of Xp=100 at 1 MHz", FindLp(100, 1), 15.91549430918953, 1e-12},
        {"Cs of Xs=-100 at 1 MHz", FindCs(-100, 1), 1591.549430918953, 1e-9},
        {"Ls of Xs=100 at 1 MHz", FindLs(100, 1), 15.91549430918953, 1e-12},
        {"Rp of 50+50j", FindRp_sc(50, 50), 100, 0},
        {"Xp of 50+50j", FindXP(50, 50), 100, 0},
        {"Rs of Γ=0", FindRs_sc(Cpx(0, 0)), 50, 0},
        {"Rs of Γ=1/3 (100 Ω)", FindRs_sc(Cpx(1.0L / 3, 0)), 100, 1e-13},
        {"Xs of Γ=j", FindXs_sc(Cpx(0, 1)), 50, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(static_cast<double>(c.got), c.want, c.tolerance) << c.what;
    // Γ = 1 makes 1-Γ zero. Unlike FindMag, FindR does not nudge it inside.
    EXPECT_THROW(FindR(Cpx(1, 0)), CpxDivError);
}

// The phase and loss functions agree with the C library's long double functions to a few units of
// the last place, over many decades, near 1 (return loss of an open) and on the special values.
TEST(ExtendedElementary, AgreeWithTheCLibrary) {
    const Extended ulp = std::numeric_limits<Extended>::epsilon();
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<double> u(-1, 1);
    Extended worstAtan = 0, worstLog = 0;
    for (int i = 0; i < 200000; ++i) {
        const Extended x = u(rng) * std::pow(10.0L, static_cast<Extended>(8 * u(rng)));
        const Extended y = u(rng) * std::pow(10.0L, static_cast<Extended>(8 * u(rng)));
        const Extended a = std::atan2(y, x);
        worstAtan = std::max(worstAtan, std::fabs(atan2Ext(y, x) - a) / std::fabs(a));
        const Extended t = std::atan(y / x);
        worstAtan = std::max(worstAtan, std::fabs(atanExt(y / x) - t) / std::fabs(t));
        // The second value lies within 1e-4 of 1, where the logarithm is close to zero and a small
        // absolute slip becomes a large relative error. An exact 1 gives l = 0 and is skipped,
        // since nothing can be divided by it.
        for (Extended v : {std::fabs(x), 1 + static_cast<Extended>(u(rng)) * 1e-4L}) {
            const Extended l = std::log10(v);
            if (l != 0) worstLog = std::max(worstLog, std::fabs(log10Ext(v) - l) / std::fabs(l));
        }
    }
    EXPECT_LE(worstAtan, 4 * ulp);
    EXPECT_LE(worstLog, 4 * ulp);

    const Extended inf = std::numeric_limits<Extended>::infinity();
    // Pairs are y, then x. 1e-4940 is below the smallest normal 80-bit value, so it must survive
    // without being flushed to zero.
    const Extended specials[][2] = {{0, 1},    {0, -1},       {-0.0L, -1}, {1, 0},   {-1, 0}, {inf, 1},
                                    {1, -inf}, {1e-4940L, 1}, {1, 1},      {-1, -1}, {1, -1}};
    for (const auto& s : specials) EXPECT_EQ(atan2Ext(s[0], s[1]), std::atan2(s[0], s[1])) << s[0] << "," << s[1];
    EXPECT_EQ(log10Ext(1), 0);
    EXPECT_EQ(log10Ext(100), 2);
    EXPECT_EQ(log10Ext(0), -inf);
    EXPECT_TRUE(std::isnan(log10Ext(-1)));
    EXPECT_EQ(log10Ext(inf), inf);
}

}  // namespace
}  // namespace corvane
