#pragma once

// Coordinate mapping between scale values and pixels, and the placement of axis ticks. Pure functions
// of the scale range, so the widget only calls them and the tests need no display.

#include <QString>
#include <cmath>
#include <vector>

namespace corvane::chart {

// Maps a scale range onto a pixel interval: low lands on pixelAtLow, high on pixelAtHigh (for a
// vertical scale pixelAtLow is the larger pixel number, the bottom of the plot).
class AxisMapping {
public:
    AxisMapping() = default;
    AxisMapping(double low, double high, bool logarithmic, double pixelAtLow, double pixelAtHigh);

    // Inline: called for every vertex of every trace at each repaint.
    double toPixel(double value) const {
        if (!m_log) return m_origin + (value - m_low) * m_pixelsPerUnit;
        const double lv = value > 0 ? std::log10(value) : m_logFloor;
        return m_origin + ((lv < m_logFloor ? m_logFloor : lv) - m_logLow) * m_pixelsPerUnit;
    }
    double toValue(double pixel) const;

    double low() const { return m_low; }
    double high() const { return m_high; }
    // A logarithmic scale needs a positive range; otherwise it is mapped linearly.
    bool logarithmic() const { return m_log; }

private:
    double m_low = 0;
    double m_high = 1;
    bool m_log = false;
    double m_logLow = 0;
    double m_logSpan = 1;
    double m_logFloor = 0;  // values below this (in decades) are drawn there: far outside, never infinite
    double m_p0 = 0;
    double m_p1 = 1;
    double m_origin = 0;         // pixel of the low end (of the middle for a range of one value)
    double m_pixelsPerUnit = 1;  // pixels per scale unit (per decade on a logarithmic scale)
};

struct AxisTick {
    double value = 0;
    QString label;  // empty for an unlabelled minor tick
};

// Ticks for a linear scale: steps of 1, 2 or 5 times a power of ten, at most about maxTicks of them,
// every tick inside [low, high]. A reversed range is handled as its mirror image.
std::vector<AxisTick> linearTicks(double low, double high, int maxTicks);

// Ticks for a logarithmic scale: 1-2-5 values of each decade when few decades are shown, decades
// only when many are; a range narrower than a decade gets linear ticks placed on the log scale.
std::vector<AxisTick> logTicks(double low, double high, int maxTicks);

// The label of a tick value for a given step: as many decimals as the step needs, no "-0".
QString tickLabel(double value, double step);

struct ScaleRange {
    double low = 0;
    double high = 0;
};
// A scale range moved by a fraction of its own width (in decades on a logarithmic scale): 0..100
// moved by 0.1 is 10..110, 1..100 logarithmic moved by -0.5 is 0.1..10. A logarithmic range that is
// not positive is moved linearly, as it is drawn.
ScaleRange shiftedRange(double low, double high, bool logarithmic, double fraction);

}  // namespace corvane::chart
