#pragma once

// Geometry of the Smith chart: the window of the Γ plane it shows, the zoom that keeps one unit of
// Γ the same length on both axes, the mapping between Γ and pixels, and the normalised impedance
// of a point of the Γ plane. Pure functions, no painting.

#include <QPointF>
#include <QRectF>
#include <QSize>

namespace corvane {

// A rectangle of the Γ plane: re from lowX to highX, im from lowY to highY.
struct SmithWindow {
    double lowX = -1.2;
    double lowY = -1.2;
    double highX = 1.2;
    double highY = 1.2;

    double centerX() const { return (lowX + highX) / 2.0; }
    double centerY() const { return (lowY + highY) / 2.0; }
    double halfWidth() const { return (highX - lowX) / 2.0; }
    double halfHeight() const { return (highY - lowY) / 2.0; }
    bool operator==(const SmithWindow&) const = default;
};

// Blank border around the plot area of the chart, pixels.
struct SmithMargins {
    int left = 5;
    int top = 5;
    int right = 5;
    int bottom = 5;
    bool operator==(const SmithMargins&) const = default;
};

// Zoom track bar range: positions 5 ... 120 are half-widths 0.05 ... 1.20 of Γ.
inline constexpr int kSmithZoomMin = 5;
inline constexpr int kSmithZoomMax = 120;

// Pixels of the plot area along each axis, counted as the chart counts them (both ends included).
int plotPixelsX(const QSize& chartSize, const SmithMargins& margins);
int plotPixelsY(const QSize& chartSize, const SmithMargins& margins);

// Half-range of im that goes with the half-range w of re so that one unit of Γ has the same
// length in pixels on both axes.
double imagHalfRange(double halfWidth, const QSize& chartSize, const SmithMargins& margins);

// The window after moving the zoom track bar to `position` (5 ... 120): half-width position/100
// around the centre of `current`, height in proportion to the plot area.
SmithWindow zoomedWindow(const SmithWindow& current, int position, const QSize& chartSize, const SmithMargins& margins);

// The same window moved so that its centre is the origin of the Γ plane.
SmithWindow centeredOnOrigin(const SmithWindow& window);

// The window moved by (dx, dy) pixels of a drag (right and down positive): the picture follows
// the mouse, so the window moves the opposite way.
SmithWindow pannedWindow(const SmithWindow& window, double dxPixels, double dyPixels, const QSize& chartSize,
                         const SmithMargins& margins);

// Maps Γ to pixels and back. The window is widened along one axis if needed, around its centre, so
// that the scale is the same on both axes: circles of the Γ plane stay circles on screen whatever
// window is set.
class SmithMapping {
public:
    SmithMapping(const SmithWindow& window, const QSize& chartSize, const SmithMargins& margins);

    QPointF toPixel(double re, double im) const;
    QPointF toGamma(const QPointF& pixel) const;  // x = re, y = im
    // Pixels per unit of Γ (the same on both axes).
    double scale() const { return m_scale; }
    // The plot area inside the margins, pixels.
    QRectF plotRect() const { return m_plot; }
    // The window actually shown (the set window, widened to square pixels).
    SmithWindow shownWindow() const { return m_shown; }

private:
    QRectF m_plot;
    SmithWindow m_shown;
    double m_scale = 1.0;
};

// Normalised resistance and reactance of the point Γ = re + j·im: z = (1 + Γ) / (1 − Γ).
// At Γ = 1 exactly (the open circuit) the resistance is +infinity and the reactance 0.
double CalcResistance(double re, double im);
double CalcReactance(double re, double im);

}  // namespace corvane
