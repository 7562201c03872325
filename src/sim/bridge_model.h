#pragma once

// Physical model of the simulated instrument's measuring paths and its A/D converter.
//
// Reflection: the bridge reading is the three-term one-port model
//     m = e00 + e01e10 · Γ / (1 − e11 · Γ)
// with directivity e00, source match e11 and tracking e01e10 that all change with frequency (a
// little leakage rising with f, a cable delay that turns the phase), so uncorrected data are visibly
// wrong and an open/short/load calibration makes them right again.
// Transmission: t = eIso + eTrk · S21 (isolation leakage plus through response), the model that an
// open/through calibration corrects exactly.
// The extender band (modes 6 and 7) has its own, larger error terms.
//
// A/D converter: 16-bit words 0 ... 65535. A reading of magnitude 1 is kReadingScale A/D units
// (kExtenderScale through the extender). With every passive device |m| stays below about 1.1, so
//   normal modes:   each of the four words of a point = kMidWord ± (common-mode drift ≤ kDriftAmplitude)
//                   ± reading ≤ 1.1·kReadingScale + noise, i.e. inside about 13000 ... 52500;
//   extender modes: each word = kExtenderCenter + reading ≤ 1.1·kExtenderScale, i.e. inside about
//                   31000 ... 32800.
// Words are finally clamped to kMinWord ... kMaxWord, which no passive device reaches.

#include <complex>
#include <cstdint>

namespace corvane {

constexpr int kAdcBits = 16;
constexpr int kAdcMaxWord = 65535;
constexpr int kMidWord = 32768;            // normal modes: words sit around mid-scale
constexpr double kReadingScale = 16000.0;  // normal modes: A/D units per unit reading
constexpr double kDriftAmplitude = 300.0;  // normal modes: common-mode detector drift, cancels in w0 − w2
constexpr int kExtenderCenter = 31900;     // extender modes: word of a zero reading
constexpr double kExtenderScale = 800.0;   // extender modes: A/D units per unit reading
constexpr int kMinWord = 1024;             // margin kept at both ends of the A/D range
constexpr int kMaxWord = kAdcMaxWord - 1024;

// The error terms of one band at one frequency.
struct BridgeTerms {
    std::complex<double> directivity;      // e00
    std::complex<double> sourceMatch;      // e11
    std::complex<double> tracking;         // e01e10
    std::complex<double> isolation;        // transmission leakage eIso
    std::complex<double> throughTracking;  // transmission response eTrk
};

// Error terms at fMHz for the normal band (extender false) or the extender band.
BridgeTerms bridgeTerms(double fMHz, bool extender);

// The reading (in units of one, before A/D scaling) for a device with reflection Γ or transmission
// S21 at fMHz.
std::complex<double> reflectionReading(std::complex<double> gamma, double fMHz, bool extender);
std::complex<double> transmissionReading(std::complex<double> s21, double fMHz, bool extender);

// Common-mode detector drift of the normal modes at fMHz, in A/D units (|drift| ≤ kDriftAmplitude).
double detectorDrift(double fMHz);

}  // namespace corvane
