#pragma once

// The time domain of a corrected reflection sweep: what a pulse or a step sent into the port would
// bring back, against time or against the one-way distance along a line.
//
// Band-pass impulse (any equally spaced sweep): the N reflection coefficients Γ(f0 + kΔ), weighted
// by a window, padded with zeros and transformed back, give the complex impulse response
//     h(t) = Σ w_k Γ_k e^{+j2π kΔ t} / Σ w_k,
// whose magnitude shows each reflection as a peak of its |ρ| at its round-trip time. The start
// frequency only turns the phase of h, so the magnitude is all that is kept.
//
// Low-pass impulse and step (a sweep on a harmonic grid: every point a whole multiple of the step,
// f_k = (k+1)Δ): the value at 0 Hz is added (Γ is real there), the spectrum is completed with its
// mirror image Γ(−f) = conj Γ(f), and the transform back is real: a reflection of +ρ at time τ is a
// peak of +ρ at τ (an open end points up, a short down). Its running sum is the step response
// ρ_step(t), and 50 Ω · (1 + ρ_step) / (1 − ρ_step) the impedance seen along the line.
//
// The value at 0 Hz is extrapolated from the first three points: the real part of a reflection
// coefficient is an even function of frequency, so Re Γ is taken as a polynomial in f² through
// them, Γ(0) = 1.5 Re Γ(Δ) − 0.6 Re Γ(2Δ) + 0.1 Re Γ(3Δ), within −1 … 1. This holds while the phase
// turns slowly from one point to the next, that is while what is measured lies well inside the
// range (for one reflection of phase step φ the error is about φ⁶/20 of it: 0.1 % for a cable at a
// tenth of the range). How far the extrapolation through four points differs from it is kept as
// its uncertainty; a wrong value at 0 Hz tilts the step response, so the view warns about it.
//
// One time grid for all three: the transform length M is the power of two at or above
// (2N + 1) times the padding factor, the sample spacing 1/(MΔ) and the period T = 1/Δ. The samples
// run from −T/8 to 7T/8: the ringing of the window around the port shows before it, and the step
// sums from −T/8 on, so that the port's own reflection is counted whole. A reflection later than
// 7T/8 would fold over into the part before the port.
//
// The transforms come from FFTW (double precision, planned with FFTW_ESTIMATE).

#include <QString>
#include <complex>
#include <optional>
#include <span>
#include <vector>

#include "core/result.h"
#include "core/session.h"

namespace corvane {

// ---- The sweep ---------------------------------------------------------------------------------------

// The frequencies (MHz, rising) and corrected reflection coefficients of a sweep.
struct ReflectionSweep {
    std::vector<double> freqMHz;
    std::vector<std::complex<double>> gamma;
};

// The corrected reflection sweep that the record holds: a reflection sweep (mode 1 or 7) whose
// correction ran (it sets the header's Start and Stop). Nothing for a transmission sweep, or a
// reflection sweep that no reflection curve asked to be corrected.
std::optional<ReflectionSweep> correctedReflection(const MeasDataType& meas);

// ---- Windows -----------------------------------------------------------------------------------------

enum class TdWindow { Rectangular, Hann, Kaiser };

struct WindowChoice {
    TdWindow kind = TdWindow::Kaiser;
    double beta = 6.0;  // Kaiser only, 0 ... kMaxKaiserBeta
};

inline constexpr double kMaxKaiserBeta = 13.0;

// The window's weight at x in [-1, 1], the measured points spread over (-1, 1) so that the zeros of
// the Hann window fall just outside the first and last point: rectangular 1, Hann
// (1 + cos πx) / 2, Kaiser I0(β √(1 − x²)) / I0(β).
double windowWeight(const WindowChoice& window, double x);
// The weights of the low-pass spectrum's points k = 0 (0 Hz) ... points, at x = k / (points + 1).
std::vector<double> lowPassWindow(const WindowChoice& window, int points);
// The weights of the band-pass spectrum's points i = 0 ... points - 1, at
// x = (2i − (points − 1)) / (points + 1).
std::vector<double> bandPassWindow(const WindowChoice& window, int points);

// ---- The grid ----------------------------------------------------------------------------------------

// A harmonic grid allows a point to miss its multiple of the step by this fraction of the step: its
// phase at the end of the range is then wrong by less than 0.4°, under 1 % of what is shown.
inline constexpr double kHarmonicTolerance = 1e-3;
// The value at 0 Hz is extrapolated from three points.
inline constexpr int kMinLowPassPoints = 3;
inline constexpr int kMinBandPassPoints = 2;

struct HarmonicGridCheck {
    bool harmonic = false;
    double stepMHz = 0;
    QString reason;  // why the low-pass responses are not available; empty when they are
};

// Whether the points lie on a harmonic grid from the first one. The points must be equally spaced
// (computeTimeDomain refuses them otherwise).
HarmonicGridCheck checkHarmonicGrid(std::span<const double> freqMHz);

// Γ at 0 Hz from the first three points of a harmonic grid (see the top of this file), and the
// difference from the extrapolation through the first four (0 with fewer points).
double extrapolatedDcGamma(std::span<const std::complex<double>> gamma);
double dcGammaUncertainty(std::span<const std::complex<double>> gamma);
// An uncertainty above this tilts the step visibly (over 1 Ω at 50 Ω by the end of the range).
inline constexpr double kDcUncertaintyWarning = 0.02;

// ---- The responses -----------------------------------------------------------------------------------

inline constexpr int kPaddingFactors[] = {1, 2, 4, 8, 16};
bool isPaddingFactor(int padding);
// The transform length: the power of two at or above (2 · points + 1) · padding.
int transformLength(int points, int padding);

struct TimeDomainSettings {
    WindowChoice window;
    int padding = 4;  // one of kPaddingFactors
};

struct TimeDomainResponse {
    int length = 0;       // M: samples of one period
    int firstSample = 0;  // the number of the first sample, −M/8 (sample n lies at n · dtNs)
    double dtNs = 0;
    double periodNs = 0;
    int points = 0;  // measured points
    double stepMHz = 0;
    HarmonicGridCheck grid;
    double dcGamma = 0;                  // the extrapolated Γ at 0 Hz (low-pass only)
    double dcUncertainty = 0;            // and how far a higher-order extrapolation differs
    std::vector<double> bandPass;        // |h|, M samples
    std::vector<double> lowPassImpulse;  // M samples; empty when the grid is not harmonic
    std::vector<double> lowPassStep;     // ρ_step, M samples; likewise

    bool lowPassAvailable() const { return !lowPassImpulse.empty(); }
    double timeNs(int index) const { return (firstSample + index) * dtNs; }
    // The first sample at or after time 0 (the port).
    int portIndex() const { return -firstSample; }
};

// The three responses of a sweep. Fails with the user's message when the sweep has fewer than two
// points, points that are not finite, not rising or not equally spaced, or a padding factor that is
// not one of kPaddingFactors, or a Kaiser β outside 0 ... 13.
Result<TimeDomainResponse> computeTimeDomain(const ReflectionSweep& sweep, const TimeDomainSettings& settings);

// The impedance along the line of a step response value: 50 · (1 + ρ) / (1 − ρ); 0 at ρ ≤ −1 and
// infinite at ρ ≥ 1.
double stepImpedance(double rhoStep);

// ---- Reading the responses ---------------------------------------------------------------------------

enum class TdResponseKind { LowPassStep, LowPassImpulse, BandPassImpulse };

// The samples of one response (empty when it is not available).
const std::vector<double>& responseSamples(const TimeDomainResponse& response, TdResponseKind kind);

// The largest reflection at or after the port: the peak of |h| of the band-pass impulse, or of the
// low-pass impulse (the steepest change of the step), with its place interpolated between the
// samples through a parabola.
struct FaultReading {
    double timeNs = 0;
    double value = 0;      // the impulse at the peak (signed for the low-pass impulse)
    double magnitude = 0;  // |value|
};
std::optional<FaultReading> largestReflection(const TimeDomainResponse& response, bool lowPass);

// The speed of light in metres per nanosecond.
inline constexpr double kLightSpeedMPerNs = 0.299792458;
// One-way distance along a line of a round-trip time, and back.
double oneWayDistanceM(double timeNs, double velocityFactor);
double roundTripTimeNs(double distanceM, double velocityFactor);

// The half-amplitude (−6 dB) width in ns of the main lobe of one reflection: low-pass over the
// spectrum of `points` points of a step of stepMHz, and band-pass over such a sweep.
double lowPassLobeWidthNs(const WindowChoice& window, int points, double stepMHz);
double bandPassLobeWidthNs(const WindowChoice& window, int points, double stepMHz);

}  // namespace corvane
