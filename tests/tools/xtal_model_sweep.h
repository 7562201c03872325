#pragma once

// A reflection sweep of a simulated device computed without the bridge, the calibration or noise:
// the device's own reflection coefficient at each point, with the program's formulas for R, X and
// the phase. The points are labelled as the program labels them (start + i * width / points); the
// device is evaluated either at exactly those frequencies or where the DDS really puts them (its
// start and step words truncated with the program's clock, run by the instrument's real clock).

#include <cstdint>
#include <memory>

#include "core/session.h"
#include "link/protocol.h"
#include "math/measurement_math.h"
#include "sim/dut_model.h"

namespace corvane::testing {

struct ModelSweepPlan {
    QString device;
    double startMHz = 0;
    double stopMHz = 0;
    int steps = 800;
    // Evaluate the device where the DDS puts the points, with the program's clock and the real one;
    // false: at the labelled frequencies.
    bool ddsWords = false;
    double programClockMHz = 520.0026;
    double realClockMHz = 520.0026;
};

// Fills Freq, RhoReIm, PhaseRL, R and X of points 0 ... steps.
inline std::unique_ptr<MeasDataType> modelSweep(const ModelSweepPlan& plan) {
    DutSpec device;
    QString error;
    if (!parseDut(plan.device, &device, &error)) return nullptr;
    auto meas = std::make_unique<MeasDataType>();
    const int points = plan.steps + 1;
    const double factor = protocol::ddsClockFactor(plan.programClockMHz);
    const auto startWord = protocol::startTuningWord(plan.startMHz, factor);
    const auto stepWord = protocol::stepTuningWord(plan.startMHz, plan.stopMHz, points, factor);
    if (!startWord || !stepWord) return nullptr;
    for (int i = 0; i <= plan.steps; ++i) {
        const double labelled = protocol::pointFrequency(plan.startMHz, plan.stopMHz, plan.steps, i);
        const double word = static_cast<double>(static_cast<std::uint32_t>(*startWord + i * *stepWord));
        const double real = plan.ddsWords ? word * plan.realClockMHz / 4294967296.0 : labelled;
        const std::complex<double> g = dutReflection(device, real);
        const TComplex rho{g.real(), g.imag()};
        const TComplex z = FindImpedance(rho);
        meas->Freq[i] = labelled;
        meas->RhoReIm[0][i] = rho.re;
        meas->RhoReIm[1][i] = rho.im;
        meas->PhaseRL[i] = FindPhaseRL(rho);
        meas->R[i] = z.re;
        meas->X[i] = z.im;
    }
    return meas;
}

}  // namespace corvane::testing
