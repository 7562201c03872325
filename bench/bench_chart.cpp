// Repaint time of the cartesian chart at 1200 x 800: nine traces of 8001 points replaced after a
// sweep, and "Keep traces" holding 50 sweeps of two traces: the repaint after a sweep, a repaint of
// every item, and a repaint after a change of scale. The scales and grid are drawn once and cached.
//
// Runs of 16 or more polylines are mapped and drawn on up to four threads; the "Keep traces" cases take
// the most threads as their argument (1: one core, 4: as the program runs). Times are wall-clock.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <cmath>
#include <random>

#include "core/chunked_work.h"
#include "ui/display/rchart_widget.h"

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

// The most threads the painting may use, from the benchmark's argument, for the benchmark's run.
struct ThreadLimit {
    explicit ThreadLimit(const benchmark::State& state) { corvane::chunkLimit() = static_cast<int>(state.range(0)); }
    ~ThreadLimit() { corvane::chunkLimit() = 4; }
};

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

// "Keep traces" holding 50 sweeps of two traces.
void keepFiftySweeps(RChart& chart) {
    setUp(chart);
    for (int sweep = 0; sweep < 50; ++sweep) {
        addTrace(chart, 1, 100 + sweep, kRed, trace(1, sweep));
        addTrace(chart, 2, 100 + sweep, kBlue, trace(2, sweep));
    }
    repaint(chart);
}

// The repaint after a sweep: two new traces over the 49 kept sweeps (the sweep is taken away again
// outside the timing so the chart keeps holding 50).
void BM_KeepTracesAfterSweep(benchmark::State& state) {
    app();
    const ThreadLimit threads(state);
    RChart chart;
    keepFiftySweeps(chart);
    chart.model().removeItemsByClass(149);
    repaint(chart);
    const std::vector<QPointF> a = trace(1, 99), b = trace(2, 99);
    for (auto _ : state) {
        addTrace(chart, 1, 149, kRed, a);
        addTrace(chart, 2, 149, kBlue, b);
        repaint(chart);
        state.PauseTiming();
        chart.model().removeItemsByClass(149);
        repaint(chart);
        state.ResumeTiming();
    }
}

// Every item drawn again from its cached pixels (as when the grid or a layer is switched).
void BM_KeepTracesRedrawAll(benchmark::State& state) {
    app();
    const ThreadLimit threads(state);
    RChart chart;
    keepFiftySweeps(chart);
    bool visible = true;
    for (auto _ : state) {
        visible = !visible;
        chart.model().setLayerVisible(16, visible);  // an empty layer: only the scene is redrawn
        repaint(chart);
    }
}

// After a change of scale: every trace is mapped to pixels anew.
void BM_KeepTracesNewScale(benchmark::State& state) {
    app();
    const ThreadLimit threads(state);
    RChart chart;
    keepFiftySweeps(chart);
    int k = 0;
    for (auto _ : state) {
        chart.model().setRangeY(2, -0.5 - 0.01 * (k++ % 2), 1.5);
        repaint(chart);
    }
}

// The threaded cases run with one painting thread and with four, wall-clock timed.
void onOneAndFourThreads(benchmark::internal::Benchmark* b) {
    b->ArgName("threads")
        ->Arg(1)
        ->Arg(4)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BM_NineTraces)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_KeepTracesAfterSweep)->Apply(onOneAndFourThreads);
BENCHMARK(BM_KeepTracesRedrawAll)->Apply(onOneAndFourThreads);
BENCHMARK(BM_KeepTracesNewScale)->Apply(onOneAndFourThreads);

BENCHMARK_MAIN();
