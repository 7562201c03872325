/*
 * Works out which rectangle of the Γ plane is shown and converts points between it and pixels. The
 * zoom, centring and pan functions each return a new window, and SmithMapping reduces a window,
 * chart size and margins to one scale and one shown window that both conversions use.
 */
#include "display/smith_geometry.h"

#include <algorithm>
#include <limits>

namespace corvane {

int plotPixelsX(const QSize& chartSize, const SmithMargins& margins) {
    // The floor of 1 keeps later divisions by the pixel count valid when the margins exceed the
    // chart.
    return std::max(1, chartSize.width() - margins.left - margins.right + 1);
}

int plotPixelsY(const QSize& chartSize, const SmithMargins& margins) {
    return std::max(1, chartSize.height() - margins.top - margins.bottom + 1);
}

double imagHalfRange(double halfWidth, const QSize& chartSize, const SmithMargins& margins) {
    // A half-width of 1.2 on a plot of 400 by 300 pixels gives 0.9.
    return halfWidth * plotPixelsY(chartSize, margins) / plotPixelsX(chartSize, margins);
}

SmithWindow zoomedWindow(const SmithWindow& current, int position, const QSize& chartSize,
                         const SmithMargins& margins) {
    const double w = std::clamp(position, kSmithZoomMin, kSmithZoomMax) / 100.0;
    const double h = imagHalfRange(w, chartSize, margins);
    const double cx = current.centerX();
    const double cy = current.centerY();
    return SmithWindow{cx - w, cy - h, cx + w, cy + h};
}

SmithWindow centeredOnOrigin(const SmithWindow& window) {
    const double w = window.halfWidth();
    const double h = window.halfHeight();
    return SmithWindow{-w, -h, w, h};
}

SmithWindow pannedWindow(const SmithWindow& window, double dxPixels, double dyPixels, const QSize& chartSize,
                         const SmithMargins& margins) {
    const SmithMapping mapping(window, chartSize, margins);
    // Uses the scale really shown, so the picture keeps pace with the mouse: at 200 pixels per
    // unit, a drag of 40 to the right shifts the window by -0.2.
    const double dRe = -dxPixels / mapping.scale();
    const double dIm = dyPixels / mapping.scale();  // screen y grows downwards, im upwards
    return SmithWindow{window.lowX + dRe, window.lowY + dIm, window.highX + dRe, window.highY + dIm};
}

SmithMapping::SmithMapping(const SmithWindow& window, const QSize& chartSize, const SmithMargins& margins) {
    const double pw = plotPixelsX(chartSize, margins);
    const double ph = plotPixelsY(chartSize, margins);
    m_plot = QRectF(margins.left, margins.top, pw, ph);

    // An empty or inverted window would divide by zero; show a unit square around its centre instead.
    double w = window.halfWidth();
    double h = window.halfHeight();
    // Written as a negated test so that NaN is caught too.
    if (!(w > 0.0)) w = 1.0;
    if (!(h > 0.0)) h = 1.0;
    // The smaller scale lets the whole window fit; the other axis is then widened. Half-ranges of
    // 1.2 on 480 by 360 pixels give 200 and 150, so 150 is used and w grows to 1.6.
    m_scale = std::min(pw / (2.0 * w), ph / (2.0 * h));
    w = pw / (2.0 * m_scale);
    h = ph / (2.0 * m_scale);
    const double cx = window.centerX();
    const double cy = window.centerY();
    m_shown = SmithWindow{cx - w, cy - h, cx + w, cy + h};
}

QPointF SmithMapping::toPixel(double re, double im) const {
    return QPointF(m_plot.left() + (re - m_shown.lowX) * m_scale, m_plot.top() + (m_shown.highY - im) * m_scale);
}

// Exact inverse of toPixel; the two must change together.
QPointF SmithMapping::toGamma(const QPointF& pixel) const {
    return QPointF(m_shown.lowX + (pixel.x() - m_plot.left()) / m_scale,
                   m_shown.highY - (pixel.y() - m_plot.top()) / m_scale);
}

namespace {
// This is |1 − Γ|², left after multiplying z above and below by the conjugate of 1 − Γ.
double denominator(double re, double im) { return (1.0 - re) * (1.0 - re) + im * im; }
}  // namespace

double CalcResistance(double re, double im) {
    const double d = denominator(re, im);
    if (d == 0.0) return std::numeric_limits<double>::infinity();
    // Γ = 0.5 gives 0.75 / 0.25 = 3; outside the unit circle the result is negative.
    return (1.0 - re * re - im * im) / d;
}

double CalcReactance(double re, double im) {
    const double d = denominator(re, im);
    // Without this, Γ = 1 would give 0 / 0, a NaN.
    if (d == 0.0) return 0.0;
    return 2.0 * im / d;
}

}  // namespace corvane
