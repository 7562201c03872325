// The host's whole share of one received sweep of 8001 points, as the program does it after the last
// byte is in: the answer decoded into MeasData, corrected against an 8000-step reflection set with
// every derived quantity, the seven reflection traces put on the cartesian chart and the chart
// repainted (offscreen, 1200 x 800). The answer comes from the simulated instrument, once, before the
// timing. All of it runs on the calling thread (seven traces are too few for the chart's threads);
// times are wall-clock.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cmath>
#include <cstring>
#include <memory>

#include "calibration/correction.h"
#include "core/session.h"
#include "display/cartesian_plot.h"
#include "link/protocol.h"
#include "setup/sweep_limits.h"
#include "sim/sim_instrument.h"
#include "ui/display/rchart_widget.h"

namespace corvane {
namespace {

constexpr int kSteps = 8000;

QApplication& app() {
    static int argc = 1;
    static char name[] = "bench_sweep";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return a;
}

// A session sweeping 0.01 ... 200 MHz in 8000 steps with an 8000-step reflection set over the same
// range, and the simulator's answer to that sweep in tmpRaw.
std::unique_ptr<Session> receivedSweep(int mode) {
    auto s = Session::create();
    s->StepsToScan = kSteps;
    s->SweepStart = 0.01L;
    s->SweepStop = 200;
    RefCalibType& cal = s->RefCal;
    cal.Header.Steps = kSteps;
    cal.Header.Start = s->SweepStart;
    cal.Header.Stop = s->SweepStop;
    const double df = (200 - 0.01) / kSteps;
    for (int k = 0; k <= kSteps; ++k) {
        const double phase = 0.002 * k;
        cal.Freq[k] = static_cast<float>(0.01 + k * df);
        cal.OpenReIm[0][k] = static_cast<float>(16000 * std::cos(phase));
        cal.OpenReIm[1][k] = static_cast<float>(16000 * std::sin(phase));
        cal.ShortReIm[0][k] = static_cast<float>(-15000 * std::cos(phase) + 200);
        cal.ShortReIm[1][k] = static_cast<float>(-15000 * std::sin(phase) - 100);
        cal.LoadReIm[0][k] = static_cast<float>(-300 + 0.01 * k);
        cal.LoadReIm[1][k] = static_cast<float>(150 - 0.02 * k);
    }
    const protocol::CommandLines lines =
        protocol::sweepCommand(mode, kSteps, s->SweepStart, s->SweepStop, s->DDSClockMain);
    SimInstrument instrument;
    QByteArray answer;
    for (const QByteArray& line : *lines) answer += instrument.feed(line);
    const auto size = std::min<qsizetype>(answer.size(), kRawBytes);
    std::memcpy(s->tmpRaw.data(), answer.constData(), static_cast<size_t>(size));
    s->AntallMottatteTegn = static_cast<std::uint32_t>(size);
    return s;
}

SweepEndInput allReflectionTraces() {
    SweepEndInput in;
    in.reflectionDown = true;
    in.reflection = {true, true, true, true, true, true, true};
    return in;
}

void BM_HostPathOfOneSweep(benchmark::State& state) {
    app();
    const int mode = frequencyLimits(false).reflectionMode;
    auto s = receivedSweep(mode);
    const SweepEndInput in = allReflectionTraces();
    chart::RChart rc;
    rc.resize(1200, 800);
    chart::setupCartesianLayers(rc.model());
    QImage screen(1200, 800, QImage::Format_ARGB32_Premultiplied);
    rc.render(&screen);  // the scales and grid are drawn once, as on the first display
    for (auto _ : state) {
        // Decoding, as the sweep cycle does it once the answer is complete.
        s->MeasData.clear();
        s->MeasData.Header.Steps = kSteps;
        s->MeasData.Header.Mode = mode;
        protocol::buildRawData(s->tmpRaw, s->AntallMottatteTegn, s->RawData);
        if (!protocol::decodeSweep(s->RawData, mode, kSteps, s->SweepStart, s->SweepStop, s->MeasData)) {
            state.SkipWithError("the answer did not decode");
            return;
        }
        // The correction and every derived quantity.
        const Result<DisplayPlan> plan = correctSweep(*s, in);
        if (!plan) {
            state.SkipWithError("the correction failed");
            return;
        }
        // The chart: cleared, the planned traces added, one repaint.
        rc.model().clearGraf();
        chart::addPlannedTraces(rc.model(), *s, plan->traces, false);
        rc.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}

}  // namespace
}  // namespace corvane

BENCHMARK(corvane::BM_HostPathOfOneSweep)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
