#pragma once

// Frequency pulling and trim sensitivity of a crystal against its load capacitance CL: the formulas,
// the curves the two chart windows draw, and the texts of their read-outs.
//
//   pulling           Cm / (2 (CL + C0))    relative frequency shift, in ppm
//   trim sensitivity  Cm / (2 (CL + C0)^2)  its slope, in ppm/pF
//
// Cm in fF and C0, CL in pF (so Cm / C is 10^-3 of the ratio: 1000 Cm / ... gives ppm).

#include <QLocale>
#include <QPointF>
#include <QString>
#include <array>
#include <span>
#include <vector>

namespace corvane {

double pullingPpm(double clPF, double cmFF, double c0PF);
double trimSensitivityPpmPerPF(double clPF, double cmFF, double c0PF);

enum class XtalCurveKind { Pulling, TrimSensitivity };

// The load capacitances the charts draw: CL = 1 + 0.04 k pF, k = 0 ... 1000.
constexpr int kLoadCurvePoints = 1001;
double loadCurveCapacitancePF(int k);

// The kLoadCurvePoints points (CL, value) of a curve.
std::vector<QPointF> xtalLoadCurve(XtalCurveKind kind, double cmFF, double c0PF);

// The index of the point nearest to `at` (all in pixels); -1 for no points.
int nearestPointIndex(std::span<const QPointF> points, QPointF at);

// The two status panels while the mouse reads point (CL, value): "CL pF" with 2 decimals, and
// "fs Hz + shift ppm" (pulling; fs in the locale's notation) or "value ppm/pF" (trim sensitivity).
// CL and the curve's value are written with ".", whatever the locale.
std::array<QString, 2> xtalCurveStatus(XtalCurveKind kind, QPointF point, double fsHz, const QLocale& locale);

}  // namespace corvane
