/*
 * Evaluates the two load-capacitance formulas, samples either of them into a curve and supplies
 * the chart's mouse read-out. nearestPointIndex works in pixels while xtalCurveStatus takes the
 * (CL, value) pair, so the index is what links the two.
 */
#include "tools/xtal_curves.h"

#include <limits>

#include "display/chart_readout.h"

namespace corvane {

double pullingPpm(double clPF, double cmFF, double c0PF) { return 1000 * cmFF / (2 * (clPF + c0PF)); }

// The size of the slope of pullingPpm over CL, without its minus sign, as the pulling falls when
// CL grows. With Cm 10 fF, CL 20 pF and C0 5 pF the pulling is 200 ppm and this is 8 ppm/pF.
double trimSensitivityPpmPerPF(double clPF, double cmFF, double c0PF) {
    const double c = clPF + c0PF;
    return 1000 * cmFF / (2 * c * c);
}

double loadCurveCapacitancePF(int k) { return 1 + 0.04 * k; }

std::vector<QPointF> xtalLoadCurve(XtalCurveKind kind, double cmFF, double c0PF) {
    std::vector<QPointF> points;
    points.reserve(kLoadCurvePoints);
    for (int k = 0; k < kLoadCurvePoints; ++k) {
        const double cl = loadCurveCapacitancePF(k);
        points.emplace_back(
            cl, kind == XtalCurveKind::Pulling ? pullingPpm(cl, cmFF, c0PF) : trimSensitivityPpmPerPF(cl, cmFF, c0PF));
    }
    return points;
}

int nearestPointIndex(std::span<const QPointF> points, QPointF at) {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF d = points[i] - at;
        const double distance = d.x() * d.x() + d.y() * d.y();
        // Squared distances order the points just as distances do. The strict comparison keeps the
        // first of several equally near points.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::array<QString, 2> xtalCurveStatus(XtalCurveKind kind, QPointF point, double fsHz, const QLocale& locale) {
    const QLocale c = QLocale::c();
    std::array<QString, 2> texts;
    texts[0] = chart::formatFixed(point.x(), 2, c) + QStringLiteral(" pF");
    if (kind == XtalCurveKind::Pulling)
        texts[1] = chart::formatFixed(fsHz, 2, locale) + QStringLiteral("Hz + ") + chart::formatFixed(point.y(), 2, c) +
                   QStringLiteral(" ppm");
    else
        texts[1] = chart::formatFixed(point.y(), 2, c) + QStringLiteral(" ppm/pF");
    return texts;
}

}  // namespace corvane
