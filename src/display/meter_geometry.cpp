/*
 * Turns a meter's scale and size into plain numbers for painting. meterFraction is the centre of
 * it: the needle angle, the ticks and the coloured bands all place values through it, so they
 * agree on linear and logarithmic scales alike. Tick values are chosen first, then converted to
 * fractions, and meterPoint turns an angle and a radius into a position on the dial that meterDial
 * has fitted to the widget. No state is kept between calls.
 */
#include "display/meter_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace corvane {

namespace {

constexpr double kRelativeEps = 1e-9;

// The negated comparison refuses equal and reversed ends. A logarithmic scale also needs a minimum
// above 0, since its logarithm is taken.
bool validScale(const MeterScale& s) {
    if (!std::isfinite(s.minimum) || !std::isfinite(s.maximum) || !(s.maximum > s.minimum)) return false;
    return !s.logarithmic || s.minimum > 0;
}

// Round values per decade for the labelled ticks of a logarithmic scale, from the richest set down.
const std::array<std::vector<double>, 6>& mantissaSets() {
    static const std::array<std::vector<double>, 6> sets{{
        {1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 7, 8, 9},
        {1, 1.5, 2, 3, 5, 7},
        {1, 2, 3, 5},
        {1, 2, 5},
        {1, 3},
        {1},
    }};
    return sets;
}

// The round values strictly inside the scale for one set of mantissas, keeping one decade in
// `decadeStep`, without those so close to an end that their labels would run into the end's label.
std::vector<double> innerLogValues(const MeterScale& s, const std::vector<double>& mantissas, int decadeStep) {
    std::vector<double> out;
    const int first = static_cast<int>(std::floor(std::log10(s.minimum)));
    const int last = static_cast<int>(std::ceil(std::log10(s.maximum)));
    // An inner label keeps at least 0.4 of an even division from both ends: with 5 ticks that is
    // 0.08 of the scale.
    const double minGap = 0.4 / std::max(1, s.ticks);
    for (int d = first; d <= last; ++d) {
        // The remainder of a negative decade is negative in C++, so it is shifted before the test.
        // Decades are counted from 10^0: a step of 3 keeps 0.001, 1 and 1000.
        if (((d % decadeStep) + decadeStep) % decadeStep != 0) continue;
        for (const double m : mantissas) {
            const double v = m * std::pow(10.0, d);
            // The tolerance stops a value equal to an end, apart from rounding, from being listed
            // a second time beside that end.
            if (!(v > s.minimum * (1 + kRelativeEps)) || !(v < s.maximum * (1 - kRelativeEps))) continue;
            const double f = meterFraction(s, v);
            if (f < minGap || 1 - f < minGap) continue;
            out.push_back(v);
        }
    }
    return out;
}

std::vector<double> majorValues(const MeterScale& s) {
    const int ticks = std::max(1, s.ticks);
    std::vector<double> values;
    if (!s.logarithmic) {
        for (int k = 0; k <= ticks; ++k) values.push_back(s.minimum + (s.maximum - s.minimum) * k / ticks);
        return values;
    }
    std::vector<double> inner;
    bool chosen = false;
    for (const auto& set : mantissaSets()) {
        inner = innerLogValues(s, set, 1);
        // The 2 stands for the two ends, which are added below. From 1 to 100 with 5 ticks, {1, 2,
        // 5} leaves 5 inner values, one too many, and {1, 3} leaves 3, so the labels are 1, 3, 10,
        // 30, 100.
        if (static_cast<int>(inner.size()) + 2 <= ticks + 1) {
            chosen = true;
            break;
        }
    }
    // A scale over very many decades: every second, third ... decade.
    for (int step = 2; !chosen && step <= 400; ++step) {
        inner = innerLogValues(s, {1}, step);
        chosen = static_cast<int>(inner.size()) + 2 <= ticks + 1;
    }
    values.push_back(s.minimum);
    values.insert(values.end(), inner.begin(), inner.end());
    values.push_back(s.maximum);
    return values;
}

// The step of the short ticks between two labelled values: the smallest of 1, 2, 2.5 and 5 times a
// power of ten that cuts the interval into 2 ... 5 whole parts; 0 when none does.
double shortTickStep(double a, double b) {
    const double diff = b - a;
    if (!(diff > 0)) return 0;
    const int top = static_cast<int>(std::floor(std::log10(diff)));
    // Steps are tried in rising order, so the first match is the smallest. An interval of 2 gives
    // 0.5 in 4 parts; an interval of 7 fits none of them and gets no short ticks.
    for (int e = top - 3; e <= top + 1; ++e) {
        for (const double m : {1.0, 2.0, 2.5, 5.0}) {
            const double step = m * std::pow(10.0, e);
            const double parts = diff / step;
            const double whole = std::round(parts);
            if (parts <= 5 + 1e-9 && whole >= 2 && std::fabs(parts - whole) < 1e-6) return step;
        }
    }
    return 0;
}

}  // namespace

double meterFraction(const MeterScale& s, double value) {
    if (!validScale(s) || std::isnan(value)) return 0;
    double f = 0;
    if (s.logarithmic) {
        if (!(value > 0)) return 0;
        // The base of the logarithm cancels out: on a scale from 1 to 100, the value 10 lies at
        // 0.5.
        f = (std::log(value) - std::log(s.minimum)) / (std::log(s.maximum) - std::log(s.minimum));
    } else {
        f = (value - s.minimum) / (s.maximum - s.minimum);
    }
    // An infinite value on a scale whose span overflows gives infinity over infinity, and clamp
    // would let that result through.
    if (std::isnan(f)) return 0;
    return std::clamp(f, 0.0, 1.0);
}

double meterValueAt(const MeterScale& s, double fraction) {
    if (!validScale(s)) return s.minimum;
    const double f = std::clamp(fraction, 0.0, 1.0);
    // Equal fractions multiply by equal factors: halfway from 1 to 100 is 100^0.5 = 10.
    if (s.logarithmic) return s.minimum * std::pow(s.maximum / s.minimum, f);
    return s.minimum + (s.maximum - s.minimum) * f;
}

double needleAngle(const MeterScale& s, double value) {
    // On a linear scale from 0 to 10, the value 2.5 has the fraction 0.25 and the angle -45 + 90 *
    // 0.25 = -22.5 degrees.
    return -kMeterHalfSweep + 2 * kMeterHalfSweep * meterFraction(s, value);
}

std::vector<MeterTick> meterTicks(const MeterScale& s) {
    std::vector<MeterTick> ticks;
    if (!validScale(s)) return ticks;
    const std::vector<double> majors = majorValues(s);
    for (std::size_t k = 0; k < majors.size(); ++k) {
        ticks.push_back({majors[k], meterFraction(s, majors[k]), true});
        if (!s.shortTicks || k + 1 == majors.size()) continue;
        const double step = shortTickStep(majors[k], majors[k + 1]);
        if (step <= 0) continue;
        // Rounded, because the division may fall just under a whole number. The loop stops before
        // parts, since that position is the next labelled tick.
        const int parts = static_cast<int>(std::lround((majors[k + 1] - majors[k]) / step));
        for (int j = 1; j < parts; ++j) {
            const double v = majors[k] + j * step;
            ticks.push_back({v, meterFraction(s, v), false});
        }
    }
    return ticks;
}

QString meterTickLabel(double value, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    if (value == 0) return plain.toString(0);
    const double whole = std::round(value);
    // Whole numbers are printed as integers, because four significant digits would turn 12000 into
    // an exponent form. The tolerance absorbs rounding in computed ticks, and the bound keeps the
    // cast in range.
    if (std::fabs(value - whole) <= std::fabs(value) * kRelativeEps && std::fabs(whole) < 1e9)
        return plain.toString(static_cast<qlonglong>(whole));
    return plain.toString(value, 'g', 4);
}

std::vector<MeterBandArc> meterBandArcs(const MeterSettings& settings) {
    std::vector<MeterBandArc> arcs;
    const MeterScale& s = settings.scale;
    const std::size_t bands = settings.bandColours.size();
    // There must be one colour more than thresholds; otherwise no band is drawn.
    if (bands == 0 || bands != settings.thresholds.size() + 1 || !validScale(s)) return arcs;
    for (std::size_t k = 0; k < bands; ++k) {
        const double from = k == 0 ? 0.0 : meterFraction(s, settings.thresholds[k - 1]);
        const double to = k + 1 == bands ? 1.0 : meterFraction(s, settings.thresholds[k]);
        // Thresholds off the scale are pinned to 0 or 1, so a band wholly outside has no length
        // and is dropped. Thresholds 2 and 3 on a linear scale from 0 to 10 give 0 to 0.2, 0.2 to
        // 0.3 and 0.3 to 1.
        if (to > from) arcs.push_back({from, to, settings.bandColours[k]});
    }
    return arcs;
}

MeterDial meterDial(QSizeF size) {
    const double w = std::max(size.width(), 1.0);
    const double h = std::max(size.height(), 1.0);
    const double small = std::min(w, h);
    const double margin = std::max(3.0, small * 0.03);
    const double hub = std::max(3.0, small * 0.03);
    const double halfSweep = kMeterHalfSweep * std::numbers::pi / 180;

    MeterDial d;
    d.labelPixels = std::clamp(small * 0.065, 7.0, 16.0);
    // Room above the arc for the labels, and beside its ends for half of the widest label.
    const double labelRoom = d.labelPixels + 4;
    const double labelHalfWidth = 1.6 * d.labelPixels;
    // The arc's ends are 2 * radius * sin(45°) apart, so the free width is divided by that factor.
    // For 200 by 100 pixels the width would allow about 121 and the height 80, so the radius is 80
    // and the pivot stands at (100, 94).
    const double byWidth = (w - 2 * margin - 2 * labelHalfWidth) / (2 * std::sin(halfSweep));
    const double byHeight = h - 2 * margin - labelRoom - hub;
    d.radius = std::max(8.0, std::min(byWidth, byHeight));
    // The dial stands in the middle of whatever height is left over.
    const double spare = std::max(0.0, byHeight - d.radius);
    d.pivot = QPointF(w / 2, margin + labelRoom + d.radius + spare / 2);
    d.tickLength = std::max(3.0, d.radius * 0.09);
    d.bandWidth = std::max(2.0, d.radius * 0.07);
    d.labelRadius = d.radius + 2 + d.labelPixels * 0.6;
    d.captionPixels = std::clamp(d.radius * 0.14, 8.0, 28.0);
    d.captionCentre = d.pivot - QPointF(0, d.radius * 0.45);
    // This puts the figures 1.3 caption heights below the caption's centre.
    d.valueCentre = d.pivot - QPointF(0, d.radius * 0.45 - d.captionPixels * 1.3);
    return d;
}

QPointF meterPoint(const MeterDial& dial, double angleDegrees, double radius) {
    const double a = angleDegrees * std::numbers::pi / 180;
    // Screen y grows downwards, hence the minus: angle 0 points straight up and positive angles
    // lean right.
    return dial.pivot + QPointF(radius * std::sin(a), -radius * std::cos(a));
}

}  // namespace corvane
