/*
 * Computes impedance values from a frequency and a reflection coefficient and turns them into the
 * texts of the status panels. The cursor path goes from Γ to series values, from those to parallel
 * values, and on to capacitances and inductances; the mouse path computes its impedance directly.
 * Both end in formatFixed, which turns infinities and NaN into symbols, so the formulas may divide
 * by zero without special handling.
 */
#include "display/smith_readout.h"

#include <cmath>

#include "math/measurement_math.h"

namespace corvane {

namespace {

constexpr int kSignificantDigits = 16;

bool allZeroDigits(const QString& text) {
    for (const QChar c : text)
        if (c.isDigit() && c != QLatin1Char('0')) return false;
    return true;
}

}  // namespace

QString formatFixed(Extended value, int decimals, const QLocale& locale) {
    if (std::isnan(value)) return QStringLiteral("?");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("\u221E") : QStringLiteral("-\u221E");
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const double v = static_cast<double>(value);
    // More integer digits than the precision holds: the exponent form says honestly what is known.
    if (std::fabs(v) >= 1e16) return plain.toString(v, 'E', kSignificantDigits - 1);
    // Digits beyond the 16th are noise of the binary representation; round them away first.
    const double rounded = QString::number(v, 'g', kSignificantDigits).toDouble();
    QString text = plain.toString(rounded, 'f', decimals);
    // Rounding can leave a bare minus: -0.04 with one decimal gives "-0.0", which becomes "0.0",
    // while -0.06 gives "-0.1" and keeps its sign.
    if (text.startsWith(plain.negativeSign()) && allZeroDigits(text)) text.remove(0, plain.negativeSign().size());
    return text;
}

SmithCursorValues smithCursorValues(Extended fMHz, Extended re, Extended im) {
    const TComplex rho{re, im};
    SmithCursorValues v;
    v.f = fMHz;
    // The order matters: Rp and Xp are computed from Rs and Xs, and each capacitance and
    // inductance from the reactance found before it.
    v.Rs = FindRs_sc(rho);
    v.Xs = FindXs_sc(rho);
    v.Rp = FindRp_sc(v.Rs, v.Xs);
    v.Xp = FindXP(v.Rs, v.Xs);
    v.Cp = FindCp(v.Xp, fMHz);
    v.Lp = FindLp(v.Xp, fMHz);
    v.Cs = FindCs(v.Xs, fMHz);
    v.Ls = FindLs(v.Xs, fMHz);
    return v;
}

StatusTexts smithCursorPanels(const SmithCursorValues& v, const QLocale& locale) {
    auto fx = [&](Extended x, int n) { return formatFixed(x, n, locale); };
    return StatusTexts{
        fx(v.f, 3) + QStringLiteral("MHz"),
        QStringLiteral("Rs:") + fx(v.Rs, 1) + kOhmSign,
        QStringLiteral("Xs:") + fx(v.Xs, 1) + kOhmSign,
        QStringLiteral("Rp:") + fx(v.Rp, 1) + kOhmSign,
        QStringLiteral("Xp:") + fx(v.Xp, 1) + kOhmSign,
        QStringLiteral("Cp:") + fx(v.Cp, 1) + QStringLiteral("pF"),
        QStringLiteral("Lp:") + fx(v.Lp, 1) + kMicroSign + QStringLiteral("H"),
        QStringLiteral("Cs:") + fx(v.Cs, 1) + QStringLiteral("pF"),
        QStringLiteral("Ls:") + fx(v.Ls, 1) + kMicroSign + QStringLiteral("H"),
    };
}

StatusTexts smithMousePanels(double re, double im, const QLocale& locale) {
    const Extended d = (1.0L - re) * (1.0L - re) + Extended(im) * im;
    // At Γ = 1, the open circuit, the denominator is zero; the resistance is then shown as
    // infinite and the reactance as 0. For Γ = 0.5 the denominator is 0.25 and r = 0.75 / 0.25 =
    // 3, hence 150 Ω.
    const Extended r = d == 0 ? Extended(INFINITY) : (1.0L - Extended(re) * re - Extended(im) * im) / d;
    const Extended x = d == 0 ? 0 : 2.0L * im / d;
    auto fx = [&](Extended v) { return formatFixed(v, 3, locale); };
    const QString j = QStringLiteral("j");
    return StatusTexts{
        QString(),
        QStringLiteral("RHOre:") + fx(re),
        QStringLiteral("RHOim:") + fx(im) + j,
        QStringLiteral("Z50re:") + fx(r),
        QStringLiteral("Z50im:") + fx(x) + j,
        QStringLiteral("Zre:") + fx(50 * r),
        QStringLiteral("Zim:") + fx(50 * x) + j,
        QString(),
        QString(),
    };
}

LcReadout lcReadoutFor(Extended fMHz, Extended xs) {
    LcReadout out;
    // At exactly 0 both fields are visible but neither gets a value; for NaN both comparisons fail
    // and both are hidden.
    out.inductanceVisible = xs >= 0;
    out.capacitanceVisible = xs <= 0;
    // With f in MHz the quotient is already in µH: 50 Ω at 10 MHz gives about 0.796.
    const Extended l = xs / (kTwoPi * fMHz);
    if (std::isfinite(l) && l > 0) out.inductanceUh = static_cast<double>(l);
    // The quotient is in µF, hence the factor 1e6 below: -50 Ω at 10 MHz gives about 318.3 pF. A
    // zero reactance gives an infinity, which the test rejects.
    const Extended c = -1 / (kTwoPi * fMHz * xs);
    if (std::isfinite(c) && c > 0) out.capacitancePf = static_cast<double>(c * 1e6L);
    return out;
}

}  // namespace corvane
