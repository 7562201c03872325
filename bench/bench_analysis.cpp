// The running average of the largest sweeps (8001 points) with a full history of 100 sweeps, the
// correction of such a sweep with and without the average in its path, and the limit test of a
// sweep against twenty segments.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "calibration/correction.h"
#include "tools/limit_lines.h"
#include "tools/sweep_averaging.h"

namespace corvane {
namespace {

// An 8000-step sweep has both end points, hence indices 0 to 8000. The loops below write 8000
// literally, so a change of size has to be made there as well.
constexpr int kPoints = 8001;

// Measurement and calibration share one frequency grid. Each frequency is computed from its index
// instead of by repeated addition, so rounding does not build up: k = 4000 gives 0.01 + 199.99 / 2
// = 100.005.
std::unique_ptr<Session> largeSweep() {
    auto s = Session::create();
    RefCalibType& cal = s->RefCal;
    cal.Header.Steps = 8000;
    cal.Header.Start = 0.01L;
    cal.Header.Stop = 200;
    for (int k = 0; k <= 8000; ++k) {
        cal.Freq[k] = static_cast<float>(0.01 + (200 - 0.01) * k / 8000);
        cal.OpenReIm[0][k] = 16000;
        cal.ShortReIm[0][k] = -15000;
        cal.LoadReIm[0][k] = static_cast<float>(-300 + 0.01 * k);
    }
    s->StepsToScan = 8000;
    s->SweepStart = 0.01L;
    s->SweepStop = 200;
    for (int i = 0; i <= 8000; ++i) {
        s->MeasData.Freq[i] = 0.01 + (200 - 0.01) * i / 8000;
        // The readings run round a circle of radius 5000 centred on (40, -20), 0.003 rad per
        // point, which is nearly four turns over the sweep.
        s->MeasData.ReIm[0][i] = 5000 * std::cos(0.003 * i) + 40;
        s->MeasData.ReIm[1][i] = 5000 * std::sin(0.003 * i) - 20;
    }
    return s;
}

void BM_AverageOfHundredSweeps(benchmark::State& state) {
    SweepAverager averager;
    averager.setSweeps(100);
    AveragingKey key;
    std::vector<Extended> re(kPoints, 0.3L), im(kPoints, -0.1L);
    // The history is filled before the timing starts; otherwise the first timed calls would work
    // on fewer than 100 sweeps.
    for (int k = 0; k < 100; ++k) averager.add(key, re, im);
    for (auto _ : state) {
        averager.add(key, re, im);
        benchmark::DoNotOptimize(re.back());
    }
}
BENCHMARK(BM_AverageOfHundredSweeps)->Unit(benchmark::kMillisecond);

void BM_CorrectReflectionSweep(benchmark::State& state) {
    auto s = largeSweep();
    SweepAverager averager;
    averager.setSweeps(static_cast<int>(state.range(0)));
    SweepEndInput in;
    in.reflectionDown = true;
    in.reflection = {true, true, true, true, true, true, true};
    // A null filter leaves the averager out of the path for argument 0. For the other arguments
    // the averager starts empty, so its first sweeps are added within the timed loop.
    in.filter = state.range(0) > 0 ? &averager : nullptr;
    for (auto _ : state) {
        const Result<DisplayPlan> plan = correctSweep(*s, in);
        benchmark::DoNotOptimize(plan.ok());
    }
}
// 0: no average in the path; 1 and 16 sweeps averaged.
BENCHMARK(BM_CorrectReflectionSweep)->Arg(0)->Arg(1)->Arg(16)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LimitTestOfTwentySegments(benchmark::State& state) {
    auto s = largeSweep();
    // A constant 1.5 lies below the upper limit of 2 set in each segment.
    for (int i = 0; i <= 8000; ++i) s->MeasData.SWR[i] = 1.5;
    LimitTables t;
    for (int n = 0; n < kMaxLimitSegments; ++n) {
        LimitSegment seg;
        // Segments are 15 wide but start 10 apart, so neighbours overlap by 5: 0 to 15, then 10 to
        // 25. A point at 12 MHz falls into both.
        seg.startMHz = 10.0 * n;
        seg.stopMHz = 10.0 * n + 15;
        seg.upper = 2;
        t.segments[0].push_back(seg);
    }
    for (auto _ : state) benchmark::DoNotOptimize(checkLimits(t, s->MeasData, 8000, true).testedPoints);
}
BENCHMARK(BM_LimitTestOfTwentySegments)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();
