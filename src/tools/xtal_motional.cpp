/*
 * Finds the resonances of a crystal in measured sweeps and computes its equivalent circuit from
 * them. The series sweep gives the two 45-degree points and Rs, from which
 * motionalFromThreeDbPoints derives Lm, Cm, Q and fs. parallelSearchRange then places a second
 * sweep just above fs, searchParallelResonance finds fa in it, and shuntCapacitancePF combines fa
 * with Lm and Cm. The searches look at pairs of neighbouring points and report the first point of
 * the pair, without interpolating.
 */
#include "tools/xtal_motional.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "core/session.h"

namespace corvane {

namespace {

constexpr Extended kPi = 3.14159265358979323846264338327950288L;
// 4 pi^2, as the shunt-capacitance formula writes it.
constexpr Extended kFourPiSquared = 39.478417604357434478L;
constexpr Extended kSameWithin = 0.0001L;  // degrees
constexpr Extended kSourceAndLoadOhms = 100;
constexpr double kKiloHertzBelowMHz = 0.1;
constexpr int kReactanceZeroOffset = 5;

// A value within 0.0001 degrees of the level counts as on it, so −45.00005 still passes as at or
// above −45.
bool atOrAbove(Extended value, Extended level) { return value > level || std::fabs(value - level) < kSameWithin; }
bool atOrBelow(Extended value, Extended level) { return value < level || std::fabs(value - level) < kSameWithin; }

// The general number format of the message box: up to 15 significant digits.
QString general(Extended value) { return QLocale().toString(static_cast<double>(value), 'g', 15); }

// The last point index whose successor is still in the sweep.
int lastPairStart(const XtalSweep& s) {
    const auto shortest = std::min({s.freqMHz.size(), s.phaseRL.size(), s.r.size(), s.x.size()});
    // `steps` is the index of the last point, not a count: with 200 steps and 401 stored values
    // the last pair is 199 and 200. An empty array gives −2, so the search loops do not run at
    // all.
    return std::min(s.steps, static_cast<int>(shortest) - 1) - 1;
}

XtalSweepPoint pointAt(const XtalSweep& s, int i, Extended value) {
    return XtalSweepPoint{i, s.freqMHz[static_cast<size_t>(i)], value};
}

}  // namespace

XtalSweep xtalSweepOf(const MeasDataType& meas, int steps) {
    XtalSweep s;
    s.freqMHz = meas.Freq;
    s.phaseRL = meas.PhaseRL;
    s.r = meas.R;
    s.x = meas.X;
    s.steps = std::clamp(steps, 0, kMaxSteps);
    return s;
}

XtalSeriesSearch searchSeriesSweep(const XtalSweep& s) {
    XtalSeriesSearch out;
    const int last = lastPairStart(s);
    auto phase = [&](int i) { return s.phaseRL[static_cast<size_t>(i)]; };
    for (int i = 0; i <= last && !out.lower; ++i)
        if (atOrAbove(phase(i), -45) && phase(i + 1) < -45) out.lower = pointAt(s, i, phase(i));
    if (out.lower) out.memo << QStringLiteral("Phase low: ") + general(out.lower->value);
    for (int i = 0; i <= last && !out.upper; ++i)
        if (atOrAbove(phase(i), 45) && phase(i + 1) < 45) out.upper = pointAt(s, i, phase(i));
    if (out.upper) out.memo << QStringLiteral("Phase high: ") + general(out.upper->value);
    for (int i = 0; i <= last && !out.series; ++i) {
        // The phase falls to −180 and wraps round to +180: −179 followed by 179 is the jump looked
        // for. The point keeps the reactance as its value, not the phase as the two 45-degree
        // points do.
        if (atOrBelow(phase(i), -150) && phase(i + 1) > 150) {
            out.series = pointAt(s, i, s.x[static_cast<size_t>(i)]);
            out.rs = s.r[static_cast<size_t>(i)];
        }
    }
    if (out.series) {
        out.memo << QStringLiteral("Rs: ") + general(out.rs);
        // Rounded half to even, as the reactance read-out rounds.
        auto whole = [&](int i) { return std::nearbyint(s.x[static_cast<size_t>(i)]); };
        // Starts a few points beyond the series point, so that a change of sign right beside it is
        // not taken. Both neighbours must still differ from 0 once rounded: 0.4 counts as 0 and
        // does not match.
        for (int i = out.series->index + kReactanceZeroOffset; i <= last && !out.reactanceZero; ++i)
            if (whole(i) > 0 && whole(i + 1) < 0) out.reactanceZero = pointAt(s, i, s.x[static_cast<size_t>(i)]);
        if (out.reactanceZero) out.memo << QStringLiteral("X: ") + general(out.reactanceZero->value);
    }
    if (out.bothThreeDbPoints()) {
        out.differenceMHz = out.upper->freqMHz - out.lower->freqMHz;
        if (out.differenceMHz < kKiloHertzBelowMHz) {
            out.difference = out.differenceMHz * 1000;
            out.differenceUnit = QStringLiteral("kHz");
        } else {
            out.difference = out.differenceMHz;
            out.differenceUnit = QStringLiteral("MHz");
        }
        out.difference = std::fabs(out.difference);
        out.phaseDifference = std::fabs(out.upper->value - out.lower->value);
    }
    return out;
}

// The two points must differ in frequency: at zero bandwidth Lm is infinite and fs is not a
// number. For 9.999 and 10.001 MHz with rm = 20 Ω, f0 is 10 MHz, the bandwidth 2000 Hz and rt 120
// Ω, which gives Lm = 9.549 mH, Cm = 26.53 fF and Q = 30000.
XtalMotional motionalFromThreeDbPoints(double lowerMHz, double upperMHz, Extended rm) {
    XtalMotional m;
    m.rm = rm;
    const Extended rt = rm + kSourceAndLoadOhms;
    m.f0Hz = (static_cast<Extended>(lowerMHz) + upperMHz) * 1e6L / 2;
    m.bwHz = std::fabs(static_cast<Extended>(upperMHz) - lowerMHz) * 1e6L;
    m.cmFF = 1e15L * m.bwHz / (2 * kPi * m.f0Hz * m.f0Hz * rt);
    m.lmMH = rt / (2 * kPi * m.bwHz) * 1000;
    // The bandwidth was measured with source and load in the circuit, so Lm and Cm use rt;
    // dividing by rm alone gives the Q of the crystal by itself.
    m.q = 2 * kPi * m.f0Hz * (m.lmMH / 1000) / m.rm;
    // mH times fF is 1e-18 s², and its root 1e-9 s, hence the 1e9. Lm and Cm both come from f0, so
    // fs equals f0 apart from rounding.
    m.fsHz = 1 / (2 * kPi * std::sqrt(m.lmMH * m.cmFF) / 1e9L);
    return m;
}

// From fs to 0.4 % above it, in MHz: 10 MHz gives 10.00 ... 10.04.
XtalSweepRange parallelSearchRange(Extended fsHz) { return XtalSweepRange{fsHz / 1e6L, fsHz * 1.004L / 1e6L}; }

std::optional<XtalSweepPoint> searchParallelResonance(const XtalSweep& s) {
    const int last = lastPairStart(s);
    for (int i = 0; i <= last; ++i)
        if (s.x[static_cast<size_t>(i)] > 0 && s.x[static_cast<size_t>(i) + 1] < 0)
            return pointAt(s, i, s.x[static_cast<size_t>(i)]);
    return std::nullopt;
}

// The product 4π² fa² Lm Cm is (fa / fs)², so fa must lie above fs: at fs the divisor is 0, and
// below it the result is negative. With fs 10 MHz, fa 10.02 MHz and Cm 20 fF the divisor is
// 0.004004 and C0 about 5.0 pF.
Extended shuntCapacitancePF(Extended faHz, Extended cmFF, Extended lmMH) {
    const Extended cm = cmFF * 1e-15L;
    const Extended lm = lmMH * 1e-3L;
    return cm / (kFourPiSquared * faHz * faHz * lm * cm - 1) * 1e12L;
}

}  // namespace corvane
