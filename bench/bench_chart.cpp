// Repaint time of the cartesian chart at 1200 x 800: nine traces of 8001 points, and "Keep traces"
// holding 50 sweeps of two traces. Each iteration is a full repaint after new items (the situation
// after a sweep): the cached scales and grid are reused, the items are drawn anew.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <cmath>
#include <random>

#include "display/rchart_widget.h"

using namespace corvane::chart;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "bench_chart";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return a;
}

constexpr int kPoints = 8001;

std::vector<QPointF> trace(int which, int sweep) {
    std::mt19937 rng(static_cast<unsigned>(which * 1000 + sweep));
    std::normal_distribution<double> noise(0, 0.01);
    std::vector<QPointF> p(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double f = 0.01 + i * (200 - 0.01) / kPoints;
        const double shape = std::sin(f / (10.0 + which)) * 0.4 + 0.5;
        p[static_cast<size_t>(i)] = QPointF(f, shape + noise(rng));
    }
    return p;
}

// A chart set up like the program's: layer 1 on a log scale, the others linear.
void setUp(RChart& chart) {
    ChartModel& m = chart.model();
    for (int n = 2; n <= kLayerCount; ++n) m.setJointX(n, 1);
    m.editLayer(1, [](LayerSettings& l) {
        l.x = {0.01, 200, false, true, "MHz", kBlack, AxisSlot::Bottom};
        l.y = {0.5, 1.5, true, true, "SWR", kRed, AxisSlot::LeftOuter};
    });
    for (int n = 2; n <= 9; ++n) m.setRangeY(n, -0.5, 1.5);
    m.setActiveLayer(12);
    m.setGridDx(25);
    m.setGridDy(0.25);
    m.setGridStyle(GridStyle::Dotted);
    chart.resize(1200, 800);
}

QImage& target() {
    static QImage image(1200, 800, QImage::Format_RGB32);
    return image;
}

// Draws what the widget shows (the scene it paints from its caches) into the target image.
void repaint(RChart& chart) {
    QPainter p(&target());
    p.drawImage(0, 0, chart.copyToImage());
    benchmark::DoNotOptimize(target().bits());
}

void addTrace(RChart& chart, int layer, int itemClass, ColorRef colour, const std::vector<QPointF>& points) {
    chart.model().setActiveLayer(layer);
    chart.model().setClassDefault(itemClass);
    chart.model().setDataColor(colour);
    chart.model().addPolyline(points);
}

// After each sweep the nine traces are replaced by new ones and the chart repainted.
void BM_NineTraces(benchmark::State& state) {
    app();
    RChart chart;
    setUp(chart);
    std::vector<std::vector<QPointF>> traces;
    for (int t = 1; t <= 9; ++t) traces.push_back(trace(t, 0));
    repaint(chart);  // the scales and grid are drawn once, as on the first display
    for (auto _ : state) {
        chart.model().clearGraf();
        for (int t = 1; t <= 9; ++t)
            addTrace(chart, t, t, colorRef(20 * t, 255 - 20 * t, 100), traces[static_cast<size_t>(t - 1)]);
        repaint(chart);
    }
}

// "Keep traces" holding 50 sweeps of two traces: each sweep adds two new traces over the 49 kept
// ones (the oldest is taken away so the chart keeps holding 50).
void BM_KeepTraces50Sweeps(benchmark::State& state) {
    app();
    RChart chart;
    setUp(chart);
    std::vector<std::vector<QPointF>> traces;
    for (int sweep = 0; sweep < 60; ++sweep)
        for (int t : {1, 2}) traces.push_back(trace(t, sweep));
    int next = 0;
    auto addSweep = [&] {
        const int k = next % 60;
        addTrace(chart, 1, 100 + next, kRed, traces[static_cast<size_t>(2 * k)]);
        addTrace(chart, 2, 100 + next, kBlue, traces[static_cast<size_t>(2 * k + 1)]);
        ++next;
    };
    for (int i = 0; i < 50; ++i) addSweep();
    repaint(chart);
    for (auto _ : state) {
        chart.model().removeItemsByClass(100 + next - 50);
        addSweep();
        repaint(chart);
    }
}

}  // namespace

BENCHMARK(BM_NineTraces)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_KeepTraces50Sweeps)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
