#pragma once

// Texts of the Smith view's status-bar read-outs and the values they are computed from:
//  - the cursor along the sweep (track bar `tbSc`): frequency, series and parallel equivalents,
//  - the mouse over the chart: Γ, normalised and 50 Ω impedance,
//  - what the L/C window shows for the series reactance at the cursor.

#include <QLocale>
#include <QString>
#include <array>
#include <optional>

#include "core/extended.h"

namespace corvane {

inline constexpr int kStatusPanelCount = 9;
using StatusTexts = std::array<QString, kStatusPanelCount>;

inline const QString kOhmSign = QStringLiteral("\u2126");    // Ω, the ohm sign
inline const QString kMicroSign = QStringLiteral("\u00B5");  // µ, the micro sign

// Fixed-point text with `decimals` decimals and at most 16 significant digits, the decimal
// separator of `locale`, no thousands separator. A value that rounds to zero carries no minus
// sign. An infinite value (a reactance of a pure resistance, say) is written "∞" or "-∞", an
// undefined one "?".
QString formatFixed(Extended value, int decimals, const QLocale& locale);

// Series and parallel equivalents of the impedance at one sweep point (ohms, pF, µH; f in MHz).
struct SmithCursorValues {
    Extended f = 0;
    Extended Rs = 0, Xs = 0;
    Extended Rp = 0, Xp = 0;
    Extended Cp = 0, Lp = 0;
    Extended Cs = 0, Ls = 0;
};

// From the frequency (MHz) and the reflection coefficient of a point, with the measurement
// formulas: Rs, Xs = 50·r, 50·x of z = (1 + Γ)/(1 − Γ); Rp = (Rs² + Xs²)/Rs, Xp = (Rs² + Xs²)/Xs;
// Cp, Cs = −10⁶/(X·2π·f) pF; Lp, Ls = X/(2π·f) µH. Divisions by zero give infinities or NaN (the
// texts show "∞" or "?"), never a crash.
SmithCursorValues smithCursorValues(Extended fMHz, Extended re, Extended im);

// The nine status panels of the cursor read-out: "14.200MHz", "Rs:50.0Ω", "Xs:…", "Rp:…",
// "Xp:…", "Cp:…pF", "Lp:…µH", "Cs:…pF", "Ls:…µH".
StatusTexts smithCursorPanels(const SmithCursorValues& values, const QLocale& locale);

// The nine status panels of the mouse read-out at Γ = re + j·im: "", "RHOre:…", "RHOim:…j",
// "Z50re:…", "Z50im:…j", "Zre:…", "Zim:…j", "", "".
StatusTexts smithMousePanels(double re, double im, const QLocale& locale);

// What the L/C window shows for the series reactance xs (ohms) at f (MHz): the inductance field is
// visible when xs >= 0 and gets L = xs/(2π·f) µH when that is a positive number; the capacitance
// field is visible when xs <= 0 and gets C = −10⁶/(2π·f·xs) pF when positive. A field without a
// value keeps what it showed.
struct LcReadout {
    bool inductanceVisible = false;
    bool capacitanceVisible = false;
    std::optional<double> inductanceUh;
    std::optional<double> capacitancePf;
};
LcReadout lcReadoutFor(Extended fMHz, Extended xs);

}  // namespace corvane
