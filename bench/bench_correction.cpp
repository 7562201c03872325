// Correcting the largest reflection sweep (8001 points) against an 8000-step calibration set, with
// every derived quantity: once as the program does it (interval search by bisection and a moving
// index, the points then worked in blocks, one quantity at a time, on the calling thread), once with a
// scan of the frequency table from point 0 for every standard of every point. Wall-clock times.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "calibration/correction.h"
#include "calibration/standard_interpolation.h"
#include "math/measurement_math.h"

namespace corvane {
namespace {

std::unique_ptr<Session> largeSweep() {
    auto s = Session::create();
    RefCalibType& cal = s->RefCal;
    cal.Header.Steps = 8000;
    cal.Header.Start = 0.01L;
    cal.Header.Stop = 200;
    double f = 0.01;
    const double df = (200 - 0.01) / 8000;
    for (int k = 0; k <= 8000; ++k, f += df) {
        const double phase = 0.002 * k;
        cal.Freq[k] = static_cast<float>(f);
        cal.OpenReIm[0][k] = static_cast<float>(16000 * std::cos(phase));
        cal.OpenReIm[1][k] = static_cast<float>(16000 * std::sin(phase));
        cal.ShortReIm[0][k] = static_cast<float>(-15000 * std::cos(phase) + 200);
        cal.ShortReIm[1][k] = static_cast<float>(-15000 * std::sin(phase) - 100);
        cal.LoadReIm[0][k] = static_cast<float>(-300 + 0.01 * k);
        cal.LoadReIm[1][k] = static_cast<float>(150 - 0.02 * k);
    }
    s->StepsToScan = 8000;
    s->SweepStart = 0.01L;
    s->SweepStop = 200;
    for (int i = 0; i <= 8000; ++i) {
        s->MeasData.ReIm[0][i] = 5000 * std::cos(0.003 * i) + 40;
        s->MeasData.ReIm[1][i] = 5000 * std::sin(0.003 * i) - 20;
    }
    return s;
}

ReflectionTraceTicks allTraces() {
    ReflectionTraceTicks t;
    t.SWR = t.ReturnLoss = t.PhaseRL = t.X = t.R = t.Z = t.PhaseZ = true;
    return t;
}

void BM_CorrectReflectionSweep(benchmark::State& state) {
    auto s = largeSweep();
    const ReflectionTraceTicks ticks = allTraces();
    for (auto _ : state) {
        DisplayPlan plan = CalcDisplayRef(*s, ticks, ChartOptions{});
        benchmark::DoNotOptimize(plan);
        benchmark::DoNotOptimize(s->MeasData.PhaseZ[8000]);
    }
}
BENCHMARK(BM_CorrectReflectionSweep)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The same work with each standard's interval found by a scan from point 0.
void BM_CorrectReflectionSweepScanFromZero(benchmark::State& state) {
    auto s = largeSweep();
    for (auto _ : state) {
        MeasDataType& m = s->MeasData;
        const RefCalibType& cal = s->RefCal;
        const double start = static_cast<double>(s->SweepStart);
        const double step = (static_cast<double>(s->SweepStop) - start) / (s->StepsToScan + 1);
        double f = start;
        TComplex open{}, shortR{}, load{};
        for (int i = 0; i <= s->StepsToScan; ++i) {
            int k = findCalIntervalByScan(cal.Freq, f);
            if (k >= 0) open = interpolateStandard(cal.OpenReIm, cal.Freq, k, f);
            k = findCalIntervalByScan(cal.Freq, f);
            if (k >= 0) shortR = interpolateStandard(cal.ShortReIm, cal.Freq, k, f);
            k = findCalIntervalByScan(cal.Freq, f);
            if (k >= 0) load = interpolateStandard(cal.LoadReIm, cal.Freq, k, f);
            const TComplex rho = FindRHO(open, shortR, load, Cpx(m.ReIm[0][i], m.ReIm[1][i]));
            const Extended mag = FindMag(rho);
            m.RhoReIm[0][i] = rho.re;
            m.RhoReIm[1][i] = rho.im;
            m.RL[i] = FindRL(mag);
            m.PhaseRL[i] = FindPhaseRL(rho);
            m.SWR[i] = FindSWR(mag);
            m.R[i] = FindR(rho);
            m.X[i] = FindX(rho);
            m.Z[i] = FindZ(m.X[i], m.R[i]);
            m.PhaseZ[i] = FindPhaseZ(m.X[i], m.R[i]);
            f += step;
        }
        benchmark::DoNotOptimize(m.PhaseZ[8000]);
    }
}
BENCHMARK(BM_CorrectReflectionSweepScanFromZero)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();
