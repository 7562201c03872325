#include "display/smith_grid.h"

#include <cmath>

namespace corvane {

namespace {
constexpr double kRadToDeg = 57.29577951308232;

QString valueText(double v) { return QString::number(v, 'g', 3); }
}  // namespace

QList<double> smithGridMainValues() { return {0.2, 0.5, 1.0, 2.0, 5.0}; }

QList<double> smithGridFineValues() { return {0.1, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9, 1.5, 3.0, 4.0, 10.0, 20.0}; }

SmithGridArc resistanceCircle(double r, SmithGridLevel level) {
    // z = r + jx for all x: centre r/(1+r) on the real axis, radius 1/(1+r), touching Γ = 1.
    return SmithGridArc{r / (1.0 + r), 0.0, 1.0 / (1.0 + r), 0.0, 360.0, level};
}

SmithGridArc reactanceArc(double x, SmithGridLevel level) {
    // z = r + jx for r >= 0: the circle with centre (1, 1/x) and radius 1/|x|, from Γ = 1 (r = ∞)
    // to its crossing with the unit circle at r = 0, Γ = (jx − 1)/(jx + 1).
    const double cy = 1.0 / x;
    const double radius = std::fabs(cy);
    const double crossRe = (x * x - 1.0) / (x * x + 1.0);
    const double crossIm = 2.0 * x / (x * x + 1.0);
    const double startDeg = std::atan2(0.0 - cy, 1.0 - 1.0) * kRadToDeg;  // the point Γ = 1
    const double endDeg = std::atan2(crossIm - cy, crossRe - 1.0) * kRadToDeg;
    double span = endDeg - startDeg;
    // The arc inside the unit circle is the short way round from Γ = 1 towards the centre side.
    while (span > 180.0) span -= 360.0;
    while (span < -180.0) span += 360.0;
    return SmithGridArc{1.0, cy, radius, startDeg, span, level};
}

SmithGrid buildSmithGrid() {
    SmithGrid grid;
    for (double v : smithGridFineValues()) {
        grid.arcs.append(resistanceCircle(v, SmithGridLevel::Light));
        grid.arcs.append(reactanceArc(v, SmithGridLevel::Light));
        grid.arcs.append(reactanceArc(-v, SmithGridLevel::Light));
    }
    for (double v : smithGridMainValues()) {
        grid.arcs.append(resistanceCircle(v, SmithGridLevel::Dark));
        grid.arcs.append(reactanceArc(v, SmithGridLevel::Dark));
        grid.arcs.append(reactanceArc(-v, SmithGridLevel::Dark));
        // Resistance labels on the real axis where the circle crosses it (left side), reactance
        // labels where the arc meets the unit circle.
        grid.labels.append({(v - 1.0) / (v + 1.0), 0.0, valueText(v)});
        const double reCross = (v * v - 1.0) / (v * v + 1.0);
        const double imCross = 2.0 * v / (v * v + 1.0);
        grid.labels.append({reCross, imCross, QStringLiteral("+j") + valueText(v)});
        grid.labels.append({reCross, -imCross, QStringLiteral("-j") + valueText(v)});
    }
    grid.arcs.append(resistanceCircle(0.0, SmithGridLevel::Dark));                      // the unit circle
    grid.segments.append(SmithGridSegment{-1.0, 0.0, 1.0, 0.0, SmithGridLevel::Dark});  // the real axis
    grid.labels.append({-1.0, 0.0, QStringLiteral("0")});
    return grid;
}

}  // namespace corvane
