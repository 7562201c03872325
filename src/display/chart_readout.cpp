/*
 * Turns a sweep and a cursor frequency into status panel texts and turns such texts back into
 * numbers. readoutTexts picks the sweep point with findReadoutIndex and hands it to
 * readoutTextsAtPoint, which can also be called directly with an index. Numbers written here go
 * through formatFixed, and numberBetween parses with the same locale settings, so both directions
 * must be given the same locale. Nothing is kept between calls.
 */
#include "display/chart_readout.h"

#include <cmath>
#include <numbers>

namespace corvane::chart {

namespace {

// The ohm constant is the ohm sign U+2126, not the Greek omega U+03A9. numberBetween compares
// characters exactly, so a unit passed to it must use the same one.
const QString kPhi = QStringLiteral("\u03A6");
const QString kOhm = QStringLiteral("\u2126");

QLocale withoutGroups(const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

}  // namespace

QString formatFixed(double value, int decimals, const QLocale& locale) {
    const QLocale l = withoutGroups(locale);
    // NaN and infinity leave here too, so the zero test below sees finite numbers only.
    if (!std::isfinite(value) || std::abs(value) >= 1e15) return l.toString(value, 'E', 14);
    QString text = l.toString(value, 'f', decimals);
    // A value that rounds to zero is shown without a minus sign.
    const QString zero = l.toString(0.0, 'f', decimals);
    // With one decimal, -0.04 comes out as "-0.0", one character longer than "0.0", and loses its
    // sign. The digit test protects "10.0", which also ends in "0.0" and has the same length.
    if (text.size() == zero.size() + 1 && text.endsWith(zero) && !text.at(0).isDigit()) text = zero;
    return text;
}

QString frequencyText(double x, const QLocale& locale) { return formatFixed(x, 6, locale) + QStringLiteral("MHz"); }

std::optional<int> findReadoutIndex(const MeasDataType& data, double x) {
    // With Steps = 10 the last index tried is 8; with Steps = 1 the limit is -1 and the loop never
    // runs. Capping at kMaxSteps keeps the result within what readoutTextsAtPoint accepts.
    const int last = std::min(data.Header.Steps - 2, kMaxSteps);
    for (int i = 0; i <= last; ++i)
        if (data.Freq[static_cast<size_t>(i)] >= x) return i;
    return std::nullopt;
}

PanelTexts readoutTexts(const MeasDataType& data, double x, const CurveSelection& c, bool reflection,
                        const QLocale& locale) {
    const std::optional<int> found = findReadoutIndex(data, x);
    if (!found) {
        PanelTexts p;
        p[0] = frequencyText(x, locale);
        return p;
    }
    return readoutTextsAtPoint(data, *found, x, c, reflection, locale);
}

PanelTexts readoutTextsAtPoint(const MeasDataType& data, int index, double x, const CurveSelection& c, bool reflection,
                               const QLocale& locale) {
    PanelTexts p;
    p[0] = frequencyText(x, locale);
    // The upper limit is kMaxSteps, not this sweep's step count, so the caller must choose a point
    // that holds data.
    if (index < 0 || index > kMaxSteps) return p;
    const size_t i = static_cast<size_t>(index);
    auto fixed1 = [&](Extended v) { return formatFixed(static_cast<double>(v), 1, locale); };

    // This switch overrides both the ticked curves and the reflection mode.
    if (c.keepS11S21) {
        p[1] = QStringLiteral("RL: ") + fixed1(data.RL[i]) + QStringLiteral("dB");
        p[2] = QStringLiteral("TL: ") + fixed1(data.TL[i]) + QStringLiteral("dB");
        return p;
    }
    if (!reflection) {
        if (c.tl) p[1] = QStringLiteral("TL: ") + fixed1(data.TL[i]) + QStringLiteral("dB");
        if (c.phaseTL) p[2] = kPhi + QStringLiteral(" TL: ") + fixed1(data.PhaseTL[i]) + QStringLiteral("deg");
        return p;
    }
    // Panel numbers are fixed per quantity, so an unticked curve leaves its panel unset instead of
    // moving the others up. Phase of Z goes to panel 7, after R and X.
    if (c.swr) p[1] = QStringLiteral("SWR: ") + formatFixed(static_cast<double>(data.SWR[i]), 2, locale) + ":1";
    if (c.returnLoss) p[2] = QStringLiteral("RL: ") + fixed1(data.RL[i]) + QStringLiteral("dB");
    if (c.phaseRL) p[3] = kPhi + QStringLiteral(" RL: ") + fixed1(data.PhaseRL[i]) + QStringLiteral("deg");
    if (c.z) p[4] = QStringLiteral("Z: ") + fixed1(data.Z[i]) + kOhm;
    if (c.phaseZ) p[7] = kPhi + QStringLiteral(" Z: ") + fixed1(data.PhaseZ[i]) + QStringLiteral("deg");
    if (c.r) p[5] = QStringLiteral("R: ") + fixed1(data.R[i]) + kOhm;
    if (c.x) p[6] = QStringLiteral("X: ") + fixed1(data.X[i]) + kOhm;
    return p;
}

LcValues lcFromReactance(double x, double f) {
    LcValues v;
    v.showInductance = x >= 0;
    v.showCapacitance = x <= 0;
    // A zero frequency (no sweep yet) or zero reactance gives no finite value to show.
    if (!(f > 0) || x == 0 || !std::isfinite(x)) return v;
    // With f in MHz, x / w is directly in µH, and the capacitance in µF needs the factor 1e6 to
    // become pF. At 10 MHz, 50 ohms gives about 0.796 µH and -50 ohms about 318 pF.
    const double w = 2 * std::numbers::pi * f;
    const double l = x / w;
    const double c = -1 / (w * x);
    if (l > 0) v.inductanceUH = l;
    if (c > 0) v.capacitancePF = c * 1e6;
    return v;
}

std::optional<double> numberBetween(const QString& text, const QString& lead, const QString& unit,
                                    const QLocale& locale) {
    // The length test stops lead and unit from sharing characters: "Z:1" starts with "Z:" and ends
    // with ":1", but has 3 characters where 4 are needed.
    if (!text.startsWith(lead) || !text.endsWith(unit) || text.size() < lead.size() + unit.size()) return std::nullopt;
    const QString number = text.mid(lead.size(), text.size() - lead.size() - unit.size()).trimmed();
    if (number.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = withoutGroups(locale).toDouble(number, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace corvane::chart
