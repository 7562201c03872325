// "Keep traces" over a long run, at 1200 x 800: the repaint after a sweep (two traces of 2001 points,
// the older sweeps lighter, the chart bounded to its limits) once 10, 100 and 1000 sweeps have been
// kept, and a repaint after a change of scale at those points. The time and the memory held (trace
// points, baked pictures) stay flat past the limits; for comparison, the same repaint with every
// sweep held as data. Painting runs on several threads, hence real time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <cmath>
#include <random>

#include "display/kept_traces.h"
#include "ui/display/rchart_widget.h"

using namespace corvane::chart;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "bench_kept_traces";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return a;
}

constexpr int kPoints = 2001;

std::vector<QPointF> trace(int which, int sweep) {
    std::mt19937 rng(static_cast<unsigned>(which * 100000 + sweep));
    std::normal_distribution<double> noise(0, 0.02);
    std::vector<QPointF> p(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double f = 1 + i * 29.0 / (kPoints - 1);
        p[static_cast<size_t>(i)] = QPointF(f, std::sin(f / (2.0 + which)) * 0.4 + 0.5 + noise(rng));
    }
    return p;
}

void setUp(RChart& chart) {
    ChartModel& m = chart.model();
    for (int n = 2; n <= kLayerCount; ++n) m.setJointX(n, 1);
    m.editLayer(1, [](LayerSettings& l) {
        l.x = {1, 30, false, true, "MHz", kBlack, AxisSlot::Bottom};
        l.y = {-0.5, 1.5, false, true, "SWR", kRed, AxisSlot::LeftOuter};
    });
    m.setRangeY(2, -0.5, 1.5);
    m.setFadeOlderSweeps(true);
    chart.resize(1200, 800);
}

void repaint(RChart& chart) {
    static QImage image(1200, 800, QImage::Format_RGB32);
    QPainter p(&image);
    p.drawImage(0, 0, chart.copyToImage());
    benchmark::DoNotOptimize(image.bits());
}

// No bound at all: every sweep stays as data, as the chart was before the limits (for comparison).
bool g_unbounded = false;

// One sweep as the cartesian view draws it with traces kept.
void sweep(RChart& chart, const std::vector<QPointF>& a, const std::vector<QPointF>& b) {
    ChartModel& m = chart.model();
    m.markSweepStart();
    for (const auto& [layer, colour, points] : {std::tuple(1, kRed, &a), std::tuple(2, kBlue, &b)}) {
        m.setActiveLayer(layer);
        m.setClassDefault(layer);
        m.setDataColor(colour);
        m.addPolyline(*points);
    }
    if (!g_unbounded) chart.boundKeptTraces();
}

void counters(benchmark::State& state, const RChart& chart) {
    size_t points = 0;
    for (const ChartItem& it : chart.model().items()) points += it.points.size();
    state.counters["points_held"] = static_cast<double>(points);
    state.counters["baked_MB"] = static_cast<double>(chart.bakedBytes()) / 1e6;
}

// A few distinct sweeps, reused so that preparing a long run stays quick.
const std::vector<std::vector<QPointF>>& sweeps() {
    static const auto all = [] {
        std::vector<std::vector<QPointF>> s;
        for (int k = 0; k < 16; ++k) s.push_back(trace(k % 2 + 1, k));
        return s;
    }();
    return all;
}

void run(RChart& chart, int count) {
    for (int k = 0; k < count; ++k) {
        sweep(chart, sweeps()[static_cast<size_t>(2 * k % 16)], sweeps()[static_cast<size_t>((2 * k + 1) % 16)]);
        if (k % 8 == 0) repaint(chart);
    }
    repaint(chart);
}

void BM_KeptSweepRepaint(benchmark::State& state) {
    app();
    RChart chart;
    setUp(chart);
    run(chart, static_cast<int>(state.range(0)));
    int k = 0;
    for (auto _ : state) {
        sweep(chart, sweeps()[static_cast<size_t>(k % 16)], sweeps()[static_cast<size_t>((k + 3) % 16)]);
        repaint(chart);
        ++k;
    }
    counters(state, chart);
}

void BM_UnboundedSweepRepaint(benchmark::State& state) {
    g_unbounded = true;
    BM_KeptSweepRepaint(state);
    g_unbounded = false;
}

void BM_KeptNewScale(benchmark::State& state) {
    app();
    RChart chart;
    setUp(chart);
    run(chart, static_cast<int>(state.range(0)));
    int k = 0;
    for (auto _ : state) {
        chart.model().setRangeY(2, -0.5 - 0.01 * (k++ % 2), 1.5);
        repaint(chart);
    }
    counters(state, chart);
}

}  // namespace

BENCHMARK(BM_KeptSweepRepaint)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnboundedSweepRepaint)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeptNewScale)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
