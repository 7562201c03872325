// Repainting the Smith chart at 800 × 800 with an 8001-point trace and ten markers, grid cached
// (the target is a median of at most 5 ms). Also the cost of rebuilding the grid image alone.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <complex>

#include "ui/display/smith_chart_widget.h"

namespace {

using corvane::SmithChartWidget;

constexpr int kPoints = 8001;

// A lossy line swept 1 ... 200 MHz: a spiral of twenty turns across the chart, points a few
// pixels apart, so none of them merge on screen.
void drawTrace(SmithChartWidget& sc) {
    sc.setDataColor(Qt::blue);
    sc.setClassDefault(200);
    for (int i = 0; i < kPoints; ++i) {
        const double f = 1.0 + 199.0 * i / (kPoints - 1);
        const std::complex<double> g = std::polar(0.98 * std::pow(0.9, f / 20.0), -2 * M_PI * f / 10.0);
        if (i == 0) sc.MoveTo(g.real(), g.imag());
        sc.DrawTo(g.real(), g.imag());
    }
    sc.setDataColor(QColor(0, 0x80, 0));
    for (int n = 1; n <= 10; ++n) {
        sc.setClassDefault(10 + n);
        const double a = n * 0.6;
        sc.MarkAt(0.6 * std::cos(a), 0.6 * std::sin(a), corvane::kSmithSymbolMarker);
        sc.Text(0.6 * std::cos(a), 0.6 * std::sin(a) + 0.075, QStringLiteral("(%1)").arg(n), 8);
    }
}

void BM_SmithRepaintCachedGrid(benchmark::State& state) {
    SmithChartWidget sc;
    sc.resize(800, 800);
    drawTrace(sc);
    QImage target(800, 800, QImage::Format_ARGB32_Premultiplied);
    sc.render(&target);  // builds the grid image once
    for (auto _ : state) {
        sc.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["grid_builds"] = sc.gridBuildCount();
}
BENCHMARK(BM_SmithRepaintCachedGrid)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_SmithRepaintWithGridRebuild(benchmark::State& state) {
    SmithChartWidget sc;
    sc.resize(800, 800);
    drawTrace(sc);
    QImage target(800, 800, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        const double w = 1.2 - 0.001 * (step++ % 100);  // a new window each time: the grid is rebuilt
        sc.SetRange(-w, -w, w, w);
        sc.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_SmithRepaintWithGridRebuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
