/*
 * Converts between values and pixels on linear and logarithmic axes, picks round tick values with
 * their labels, and shifts a range. AxisMapping works out its origin and scale in the constructor
 * and falls back to a linear axis unless both ends are positive. logTicks likewise hands over to
 * linearTicks when the low end is not positive or the range spans less than a decade.
 */
#include "display/chart_axis.h"

#include <algorithm>
#include <cmath>

namespace corvane::chart {

namespace {

// Values this far below the low end of a logarithmic scale stand for "not positive": they are
// drawn well outside the plot and clipped, never turned into infinities.
constexpr double kLogFloorDecades = 12;

// Rounds up to 1, 2, 5 or 10 times a power of ten: 0.37 has power 0.1 and fraction 3.7, which
// gives 0.5. The tolerance keeps a fraction a rounding error above 2 from jumping to 5. A zero,
// negative or NaN step gives 1, so the callers never divide by it.
double niceStep(double rawStep) {
    if (!(rawStep > 0) || !std::isfinite(rawStep)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(rawStep)));
    const double fraction = rawStep / power;
    if (fraction <= 1.0 + 1e-9) return power;
    if (fraction <= 2.0 + 1e-9) return 2 * power;
    if (fraction <= 5.0 + 1e-9) return 5 * power;
    return 10 * power;
}

}  // namespace

AxisMapping::AxisMapping(double low, double high, bool logarithmic, double pixelAtLow, double pixelAtHigh)
    : m_low(low), m_high(high), m_log(logarithmic && low > 0 && high > 0), m_p0(pixelAtLow), m_p1(pixelAtHigh) {
    const double pixels = m_p1 - m_p0;
    m_origin = m_p0;
    if (m_log) {
        m_logLow = std::log10(low);
        m_logSpan = std::log10(high) - m_logLow;
        // A range of 1 ... 100 spans 2 decades, so the floor lies 24 decades below the low end; a
        // span under one decade counts as one.
        m_logFloor = m_logLow - kLogFloorDecades * std::max(1.0, std::abs(m_logSpan));
        if (m_logSpan == 0) {
            // One value: it lands in the middle.
            m_origin = m_p0 + pixels / 2;
            m_pixelsPerUnit = 0;
        } else {
            m_pixelsPerUnit = pixels / m_logSpan;
        }
        return;
    }
    const double span = m_high - m_low;
    if (span == 0) {
        m_origin = m_p0 + pixels / 2;
        m_pixelsPerUnit = 0;
    } else {
        m_pixelsPerUnit = pixels / span;
    }
}

// Pixels outside the axis are extrapolated, not clamped. With 1 ... 100 on a logarithmic axis over
// pixels 0 ... 200, pixel 100 gives t = 0.5 and the value 10.
double AxisMapping::toValue(double pixel) const {
    const double pixelSpan = m_p1 - m_p0;
    const double t = pixelSpan == 0 ? 0 : (pixel - m_p0) / pixelSpan;
    if (m_log) return std::pow(10.0, m_logLow + t * m_logSpan);
    return m_low + t * (m_high - m_low);
}

QString tickLabel(double value, double step) {
    int decimals = 0;
    // A step of 0.05 needs ceil(1.30) = 2 decimals. The 1e-9 keeps 0.01 at 2 should its logarithm
    // come out slightly above 2.
    if (step > 0 && step < 1) decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 12);
    if (std::abs(value) < step * 1e-6) value = 0.0;  // also turns -0 into 0
    return QString::number(value, 'f', decimals);
}

std::vector<AxisTick> linearTicks(double low, double high, int maxTicks) {
    std::vector<AxisTick> ticks;
    if (!std::isfinite(low) || !std::isfinite(high)) return ticks;
    if (low > high) std::swap(low, high);
    if (low == high) {
        ticks.push_back({low, tickLabel(low, 1)});
        return ticks;
    }
    // For -100 ... 5 with maxTicks 6 the raw step 17.5 becomes 20, and the ticks run from -100 to
    // 0. maxTicks bounds the intervals, so there can be one tick more.
    const double step = niceStep((high - low) / std::max(1, maxTicks));
    const double eps = step * 1e-9;
    const double first = std::ceil((low - eps) / step);
    // Multiplying k by the step avoids the error that repeated adding would build up.
    for (double k = first;; k += 1) {
        const double v = k * step;
        if (v > high + eps) break;
        ticks.push_back({v, tickLabel(v, step)});
        if (ticks.size() > 1000) break;  // cannot happen with a sane step; a guard against loops
    }
    return ticks;
}

std::vector<AxisTick> logTicks(double low, double high, int maxTicks) {
    if (low > high) std::swap(low, high);
    if (!(low > 0) || !std::isfinite(high)) return linearTicks(low, high, maxTicks);
    const double decades = std::log10(high / low);
    if (decades < 1) return linearTicks(low, high, maxTicks);

    std::vector<AxisTick> ticks;
    const int firstDecade = static_cast<int>(std::floor(std::log10(low)));
    const int lastDecade = static_cast<int>(std::ceil(std::log10(high)));
    // For 1 ... 30 decades is about 1.48: with maxTicks 6 the ticks are 1, 2, 5, 10 and 20, with 4
    // they are 1 and 10.
    const bool withSubSteps = decades * 3 <= std::max(1, maxTicks);
    const int decadeStride = std::max(1, static_cast<int>(std::ceil(decades / std::max(1, maxTicks))));
    for (int d = firstDecade; d <= lastDecade; ++d) {
        const double base = std::pow(10.0, d);
        for (double m : {1.0, 2.0, 5.0}) {
            if (m != 1.0 && !withSubSteps) continue;
            if (m == 1.0 && (d - firstDecade) % decadeStride != 0) continue;
            const double v = m * base;
            if (v < low * (1 - 1e-9) || v > high * (1 + 1e-9)) continue;
            ticks.push_back({v, tickLabel(v, base)});
        }
    }
    return ticks;
}

// On a logarithmic scale both ends move by the same factor, which keeps the number of decades: 1
// ... 100 shifted by 0.5 becomes 10 ... 1000. A linear 0 ... 200 shifted by 0.25 becomes 50 ...
// 250.
ScaleRange shiftedRange(double low, double high, bool logarithmic, double fraction) {
    if (logarithmic && low > 0 && high > 0) {
        const double decades = (std::log10(high) - std::log10(low)) * fraction;
        const double factor = std::pow(10.0, decades);
        return {low * factor, high * factor};
    }
    const double by = (high - low) * fraction;
    return {low + by, high + by};
}

}  // namespace corvane::chart
