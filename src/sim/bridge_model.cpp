/*
 * Computes what the simulated bridge reads for a device: the error terms are worked out for the
 * band and frequency, then the device's true reflection or transmission is passed through them. No
 * state is kept between calls, so equal arguments give equal readings.
 */
#include "sim/bridge_model.h"

#include <cmath>
#include <numbers>

namespace corvane {

namespace {

using Cpx = std::complex<double>;

// A term of magnitude base + slope·f/fTop whose phase starts at phase0 and turns with a delay.
Cpx term(double fMHz, double fTop, double base, double slope, double phase0, double delayNs) {
    const double mag = base + slope * fMHz / fTop;
    // A delay of 2.5 ns at 200 MHz is 0.5 cycle, so the phase turns by −π; a negative delay turns
    // it forwards.
    const double phase = phase0 - 2.0 * std::numbers::pi * fMHz * delayNs * 1e-3;  // MHz · ns = 1e-3 cycles
    return std::polar(mag, phase);
}

}  // namespace

BridgeTerms bridgeTerms(double fMHz, bool extender) {
    BridgeTerms t;
    if (!extender) {
        constexpr double top = 200.0;
        t.directivity = term(fMHz, top, 0.020, 0.030, 0.5, 0.8);
        t.sourceMatch = term(fMHz, top, 0.040, 0.060, 1.2, 1.5);
        t.tracking = term(fMHz, top, 0.900, -0.100, 0.0, 2.5);
        t.isolation = term(fMHz, top, 0.0002, 0.0010, 0.3, -3.0);
        t.throughTracking = term(fMHz, top, 0.920, -0.120, 0.0, 4.0);
    } else {
        constexpr double top = 1500.0;
        t.directivity = term(fMHz, top, 0.030, 0.050, 0.3, 0.6);
        t.sourceMatch = term(fMHz, top, 0.060, 0.080, 2.0, 1.0);
        t.tracking = term(fMHz, top, 0.850, -0.150, 0.0, 1.8);
        t.isolation = term(fMHz, top, 0.0005, 0.0030, 0.7, -2.0);
        t.throughTracking = term(fMHz, top, 0.880, -0.200, 0.0, 3.2);
    }
    return t;
}

std::complex<double> reflectionReading(std::complex<double> gamma, double fMHz, bool extender) {
    const BridgeTerms t = bridgeTerms(fMHz, extender);
    // Inside the bands |e11| reaches at most 0.06 + 0.08 = 0.14, so for |Γ| ≤ 1 the denominator
    // stays at or above 0.86.
    return t.directivity + t.tracking * gamma / (1.0 - t.sourceMatch * gamma);
}

std::complex<double> transmissionReading(std::complex<double> s21, double fMHz, bool extender) {
    const BridgeTerms t = bridgeTerms(fMHz, extender);
    return t.isolation + t.throughTracking * s21;
}

double detectorDrift(double fMHz) { return kDriftAmplitude * std::sin(2.0 * std::numbers::pi * fMHz / 37.0 + 0.4); }

}  // namespace corvane
