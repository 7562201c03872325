/*
 * Turns an equally spaced reflection sweep into time responses by inverse Fourier transform, and
 * reads faults and resolution from them. correctedReflection extracts the sweep; computeTimeDomain
 * validates it, fixes the time axis, and fills the band-pass response, adding the low-pass impulse
 * and step only when the points fall on whole multiples of the step. The response arrays share one
 * axis that begins an eighth of a period before the port, so firstSample and dtNs are needed to
 * turn an index into a time. The lobe width functions use the same windows as the transform.
 */
#include "tools/time_domain.h"

#include <fftw3.h>

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "setup/sweep_limits.h"

namespace corvane {

namespace {

// One FFTW buffer, freed with it.
template <typename T>
class FftwArray {
public:
    // The memory arrives uninitialised and may be null, so ok() has to be checked and the elements
    // written before the transform reads them.
    explicit FftwArray(int n) : m_data(static_cast<T*>(fftw_malloc(sizeof(T) * static_cast<size_t>(n)))) {}
    ~FftwArray() { fftw_free(m_data); }
    // Copying is barred because two owners would free the same buffer twice.
    FftwArray(const FftwArray&) = delete;
    FftwArray& operator=(const FftwArray&) = delete;
    T* data() const { return m_data; }
    T& operator[](int i) const { return m_data[i]; }
    bool ok() const { return m_data != nullptr; }

private:
    T* m_data;
};

// Owns one FFTW plan. The plan refers to its buffers, so it is declared after them and is
// therefore destroyed before them.
class FftwPlan {
public:
    explicit FftwPlan(fftw_plan plan) : m_plan(plan) {}
    ~FftwPlan() {
        if (m_plan) fftw_destroy_plan(m_plan);
    }
    FftwPlan(const FftwPlan&) = delete;
    FftwPlan& operator=(const FftwPlan&) = delete;
    bool ok() const { return m_plan != nullptr; }
    void execute() const { fftw_execute(m_plan); }

private:
    fftw_plan m_plan;
};

QString mhz(double value) { return QLocale().toString(value, 'f', 4); }

// The period sample of the array index (the array starts an eighth of a period before the port).
int periodIndex(int arrayIndex, int firstSample, int length) {
    // The remainder of a negative number is negative in C++, hence the second wrap: with length 16
    // and firstSample -2, index 0 maps to sample 14 and index 3 to sample 1.
    return ((firstSample + arrayIndex) % length + length) % length;
}

// Reports the first problem found. Equal lengths are established before gamma is indexed, and
// finite values before the step is computed from the end points.
Status checkSweep(const ReflectionSweep& sweep) {
    const auto n = sweep.freqMHz.size();
    if (n != sweep.gamma.size())
        return Status::failure(QStringLiteral("The sweep has %1 frequencies but %2 reflection coefficients.")
                                   .arg(n)
                                   .arg(sweep.gamma.size()));
    if (n < static_cast<size_t>(kMinBandPassPoints))
        return Status::failure(QStringLiteral("The time domain needs at least %1 points; this sweep has %2.")
                                   .arg(kMinBandPassPoints)
                                   .arg(n));
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(sweep.freqMHz[i]) || !std::isfinite(sweep.gamma[i].real()) ||
            !std::isfinite(sweep.gamma[i].imag()))
            return Status::failure(QStringLiteral("Point %1 of the sweep is not a finite number.").arg(i));
    }
    const double first = sweep.freqMHz.front();
    const double step = (sweep.freqMHz.back() - first) / static_cast<double>(n - 1);
    if (!(step > 0)) return Status::failure(QStringLiteral("The time domain needs rising frequencies."));
    for (size_t i = 0; i < n; ++i) {
        // Each point is compared with the ideal grid from the first frequency, not with its
        // neighbour, so small spacing errors cannot add up unnoticed along the sweep.
        if (std::fabs(sweep.freqMHz[i] - (first + static_cast<double>(i) * step)) > kHarmonicTolerance * step)
            return Status::failure(QStringLiteral("The time domain needs equally spaced points; point %1 at %2 MHz "
                                                  "is off the step of %3 MHz.")
                                       .arg(i)
                                       .arg(mhz(sweep.freqMHz[i]), mhz(step)));
    }
    return Status::success();
}

// The time where a symmetric kernel (1 at t = 0) first falls to half, found by walking in steps of
// `walk` up to `limit` and then by halving.
template <typename Kernel>
double halfAmplitudeTime(const Kernel& kernel, double walk, double limit) {
    // `below` stays at a time where the kernel is at least half, and `above` moves ahead until it
    // is not. The walk must be finer than the main lobe, or the first crossing could be stepped
    // over.
    double below = 0;
    double above = walk;
    while (above < limit && kernel(above) >= 0.5) {
        below = above;
        above += walk;
    }
    if (above >= limit) return limit;
    // Sixty halvings shrink the bracket by 2^60, beyond what a double can resolve.
    for (int i = 0; i < 60; ++i) {
        const double mid = (below + above) / 2;
        (kernel(mid) >= 0.5 ? below : above) = mid;
    }
    return (below + above) / 2;
}

}  // namespace

std::optional<ReflectionSweep> correctedReflection(const MeasDataType& meas) {
    const HeaderTypeMeas& h = meas.Header;
    const bool reflection =
        h.Mode == kLimitsWithoutExtender.reflectionMode || h.Mode == kLimitsWithExtender.reflectionMode;
    // Steps is bounded before it is converted to size_t and used as an index; a negative count
    // would become a huge one.
    if (!reflection || !(h.Stop > h.Start) || h.Steps < 0 || h.Steps > kMaxSteps) return std::nullopt;
    ReflectionSweep sweep;
    const auto points = static_cast<size_t>(h.Steps) + 1;
    sweep.freqMHz.reserve(points);
    sweep.gamma.reserve(points);
    for (size_t i = 0; i < points; ++i) {
        sweep.freqMHz.push_back(meas.Freq[i]);
        sweep.gamma.emplace_back(static_cast<double>(meas.RhoReIm[0][i]), static_cast<double>(meas.RhoReIm[1][i]));
    }
    return sweep;
}

// Weight at position x, where 0 is the centre and ±1 the edges. Hann gives 1, 0.5 and 0 at x = 0,
// 0.5 and 1; Kaiser with beta 0 equals the rectangular window.
double windowWeight(const WindowChoice& window, double x) {
    switch (window.kind) {
        case TdWindow::Rectangular:
            return 1.0;
        case TdWindow::Hann:
            return 0.5 * (1.0 + std::cos(std::numbers::pi * x));
        case TdWindow::Kaiser: {
            // Rounding can push x * x slightly above 1, and the square root of a negative number
            // would give NaN.
            const double r = std::max(0.0, 1.0 - x * x);
            return std::cyl_bessel_i(0.0, window.beta * std::sqrt(r)) / std::cyl_bessel_i(0.0, window.beta);
        }
    }
    return 1.0;
}

// Half a window for a spectrum with a mirror image: weight 0 belongs to 0 Hz and is the peak.
// Dividing by points + 1 keeps the last sweep point off the edge, so Hann does not discard it: 3
// points give 1, 0.854, 0.5 and 0.146.
std::vector<double> lowPassWindow(const WindowChoice& window, int points) {
    std::vector<double> w(static_cast<size_t>(std::max(0, points) + 1));
    for (int k = 0; k <= points; ++k)
        w[static_cast<size_t>(k)] = windowWeight(window, static_cast<double>(k) / (points + 1));
    return w;
}

// A full window centred on the middle of the sweep, with both end points kept inside the edges: 4
// points lie at x = -0.6, -0.2, 0.2 and 0.6.
std::vector<double> bandPassWindow(const WindowChoice& window, int points) {
    std::vector<double> w(static_cast<size_t>(std::max(0, points)));
    for (int i = 0; i < points; ++i)
        w[static_cast<size_t>(i)] = windowWeight(window, static_cast<double>(2 * i - (points - 1)) / (points + 1));
    return w;
}

// Tests only the start frequency against the step. Together with the equal spacing that checkSweep
// enforces, this puts point i at (i + 1) steps.
HarmonicGridCheck checkHarmonicGrid(std::span<const double> freqMHz) {
    HarmonicGridCheck check;
    const auto n = static_cast<int>(freqMHz.size());
    if (n >= 2) check.stepMHz = (freqMHz.back() - freqMHz.front()) / (n - 1);
    if (n < kMinLowPassPoints) {
        check.reason =
            QStringLiteral("Low-pass needs at least %1 points; this sweep has %2.").arg(kMinLowPassPoints).arg(n);
        return check;
    }
    const double step = check.stepMHz;
    if (!(step > 0) || std::fabs(freqMHz.front() - step) > kHarmonicTolerance * step) {
        check.reason = QStringLiteral(
                           "Low-pass needs every point on a whole multiple of the step: this sweep starts at %1 MHz "
                           "with steps of %2 MHz, so it would have to start at %2 MHz.")
                           .arg(mhz(freqMHz.front()), mhz(step));
        return check;
    }
    check.harmonic = true;
    return check;
}

double extrapolatedDcGamma(std::span<const std::complex<double>> gamma) {
    if (gamma.size() < static_cast<size_t>(kMinLowPassPoints)) return 0;
    // The real part of a real time signal's spectrum is even in frequency, so a polynomial in f²
    // is fitted through 1, 2 and 3 steps and read at 0. The weights sum to 1: a constant 0.5 gives
    // 0.75 - 0.3 + 0.05 = 0.5. They hold only on a harmonic grid.
    const double dc = 1.5 * gamma[0].real() - 0.6 * gamma[1].real() + 0.1 * gamma[2].real();
    return std::clamp(dc, -1.0, 1.0);
}

// Compares the three-point and four-point extrapolations, both before any clamping. With fewer
// than four points the result 0 means that no comparison was possible, not that the value is
// exact.
double dcGammaUncertainty(std::span<const std::complex<double>> gamma) {
    if (gamma.size() < 4) return 0;
    // The polynomial in f² through the first four points, at 0 Hz.
    const double four =
        1.6 * gamma[0].real() - 0.8 * gamma[1].real() + (8.0 / 35) * gamma[2].real() - (1.0 / 35) * gamma[3].real();
    const double three = 1.5 * gamma[0].real() - 0.6 * gamma[1].real() + 0.1 * gamma[2].real();
    return std::fabs(four - three);
}

bool isPaddingFactor(int padding) {
    return std::find(std::begin(kPaddingFactors), std::end(kPaddingFactors), padding) != std::end(kPaddingFactors);
}

int transformLength(int points, int padding) {
    // 2N + 1 bins hold 0 Hz, the N points and their mirror image. The next power of two is taken:
    // 201 points need 403 and get 512, or 2048 with padding 4. Bin N therefore always lies below M
    // / 2.
    const long long wanted = (2LL * points + 1) * padding;
    long long m = 1;
    while (m < wanted) m *= 2;
    return static_cast<int>(m);
}

// Fails on an unusable sweep, padding or Kaiser beta. A sweep that is merely not harmonic still
// succeeds, with the reason in grid and the low-pass arrays empty.
Result<TimeDomainResponse> computeTimeDomain(const ReflectionSweep& sweep, const TimeDomainSettings& settings) {
    if (const Status ok = checkSweep(sweep); !ok) return Result<TimeDomainResponse>::failure(ok.error());
    if (!isPaddingFactor(settings.padding))
        return Result<TimeDomainResponse>::failure(
            QStringLiteral("The zero padding is 1, 2, 4, 8 or 16 times, not %1.").arg(settings.padding));
    if (settings.window.kind == TdWindow::Kaiser &&
        !(settings.window.beta >= 0 && settings.window.beta <= kMaxKaiserBeta))
        return Result<TimeDomainResponse>::failure(
            QStringLiteral("The Kaiser window's beta lies within 0 ... 13, not %1.").arg(settings.window.beta));

    const int n = static_cast<int>(sweep.freqMHz.size());
    TimeDomainResponse r;
    r.points = n;
    r.stepMHz = (sweep.freqMHz.back() - sweep.freqMHz.front()) / (n - 1);
    r.length = transformLength(n, settings.padding);
    r.firstSample = -r.length / 8;
    // The reciprocal of MHz is a microsecond, hence the 1000 for nanoseconds. With 201 points, a
    // 10 MHz step and length 512, dt is 0.195 ns, the period 100 ns and time zero sits at index
    // 64.
    r.dtNs = 1000.0 / (r.length * r.stepMHz);
    r.periodNs = 1000.0 / r.stepMHz;
    r.grid = checkHarmonicGrid(sweep.freqMHz);
    const int m = r.length;

    // Band-pass: the windowed points at the bottom of a complex spectrum of M bins.
    {
        FftwArray<fftw_complex> in(m);
        FftwArray<fftw_complex> out(m);
        if (!in.ok() || !out.ok())
            return Result<TimeDomainResponse>::failure(QStringLiteral("Not enough memory for the time domain."));
        const FftwPlan plan(fftw_plan_dft_1d(m, in.data(), out.data(), FFTW_BACKWARD, FFTW_ESTIMATE));
        if (!plan.ok())
            return Result<TimeDomainResponse>::failure(QStringLiteral("The transform could not be set up."));
        const std::vector<double> w = bandPassWindow(settings.window, n);
        double sum = 0;
        // The bins above the sweep are the zero padding and must be cleared, because FFTW's buffer
        // starts with arbitrary contents.
        for (int i = 0; i < m; ++i) in[i][0] = in[i][1] = 0;
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<size_t>(i);
            in[i][0] = w[k] * sweep.gamma[k].real();
            in[i][1] = w[k] * sweep.gamma[k].imag();
            sum += w[k];
        }
        plan.execute();
        r.bandPass.resize(static_cast<size_t>(m));
        for (int j = 0; j < m; ++j) {
            const int p = periodIndex(j, r.firstSample, m);
            // Placing the sweep at bin 0 instead of its true frequency only turns the phase, which
            // the magnitude drops. FFTW does not scale its result; dividing by the weight sum
            // makes a constant reflection of 1 read 1 at time zero.
            r.bandPass[static_cast<size_t>(j)] = std::hypot(out[p][0], out[p][1]) / sum;
        }
    }

    if (!r.grid.harmonic) return r;

    // Low-pass: 0 Hz and the points at bins 1 ... N of a spectrum whose mirror image FFTW's
    // complex-to-real transform supplies.
    r.dcGamma = extrapolatedDcGamma(sweep.gamma);
    r.dcUncertainty = dcGammaUncertainty(sweep.gamma);
    FftwArray<fftw_complex> in(m / 2 + 1);
    FftwArray<double> out(m);
    if (!in.ok() || !out.ok())
        return Result<TimeDomainResponse>::failure(QStringLiteral("Not enough memory for the time domain."));
    const FftwPlan plan(fftw_plan_dft_c2r_1d(m, in.data(), out.data(), FFTW_ESTIMATE));
    if (!plan.ok()) return Result<TimeDomainResponse>::failure(QStringLiteral("The transform could not be set up."));
    const std::vector<double> w = lowPassWindow(settings.window, n);
    // The complex-to-real transform reads only bins 0 to M / 2, and those past the sweep must be
    // zero.
    for (int k = 0; k <= m / 2; ++k) in[k][0] = in[k][1] = 0;
    in[0][0] = w[0] * r.dcGamma;
    double sum = w[0];
    for (int k = 1; k <= n; ++k) {
        const auto i = static_cast<size_t>(k - 1);
        in[k][0] = w[static_cast<size_t>(k)] * sweep.gamma[i].real();
        in[k][1] = w[static_cast<size_t>(k)] * sweep.gamma[i].imag();
        // Every bin except 0 Hz counts twice, since its mirror image adds the same amount to the
        // output at time zero.
        sum += 2 * w[static_cast<size_t>(k)];
    }
    plan.execute();
    r.lowPassImpulse.resize(static_cast<size_t>(m));
    r.lowPassStep.resize(static_cast<size_t>(m));
    // The step is the running integral of the impulse up to each sample (the trapezoid: half of the
    // sample itself), so that it rises where the impulse peaks. The whole period sums to M times the
    // 0 Hz value: the step ends at Γ(0).
    double before = 0;
    for (int j = 0; j < m; ++j) {
        const double y = out[periodIndex(j, r.firstSample, m)];
        r.lowPassImpulse[static_cast<size_t>(j)] = y / sum;
        // Divided by M, not by the weight sum as the impulse is. For M = 4 and ordered outputs 0,
        // 4, 0, 0 the step reads 0, 0.5, 1, 1.
        r.lowPassStep[static_cast<size_t>(j)] = (before + y / 2) / m;
        before += y;
    }
    return r;
}

// Converts a step reflection to ohms in a 50 ohm system: 0.2 gives 75. Ringing can carry the step
// to ±1 or past it, where the formula would divide by zero or turn negative, so those values
// become a short or an open.
double stepImpedance(double rhoStep) {
    if (rhoStep <= -1) return 0;
    if (rhoStep >= 1) return std::numeric_limits<double>::infinity();
    return 50.0 * (1 + rhoStep) / (1 - rhoStep);
}

// Returns a reference into the response, which must outlive its use. The low-pass arrays are empty
// for a sweep off the harmonic grid.
const std::vector<double>& responseSamples(const TimeDomainResponse& response, TdResponseKind kind) {
    switch (kind) {
        case TdResponseKind::LowPassStep:
            return response.lowPassStep;
        case TdResponseKind::LowPassImpulse:
            return response.lowPassImpulse;
        case TdResponseKind::BandPassImpulse:
            break;
    }
    return response.bandPass;
}

// Looks for the largest absolute sample from the port onwards, so a negative low-pass peak counts
// as well, then refines it between samples. Returns nothing when the chosen response is empty.
std::optional<FaultReading> largestReflection(const TimeDomainResponse& response, bool lowPass) {
    const std::vector<double>& y = lowPass ? response.lowPassImpulse : response.bandPass;
    const int size = static_cast<int>(y.size());
    const int from = std::max(0, response.portIndex());
    if (from >= size) return std::nullopt;
    int peak = from;
    // The strict comparison keeps the earliest of equal peaks, the one nearest the port.
    for (int j = from + 1; j < size; ++j)
        if (std::fabs(y[static_cast<size_t>(j)]) > std::fabs(y[static_cast<size_t>(peak)])) peak = j;
    FaultReading reading;
    reading.value = y[static_cast<size_t>(peak)];
    double offset = 0;
    if (peak > 0 && peak + 1 < size) {
        const double a = std::fabs(y[static_cast<size_t>(peak - 1)]);
        const double b = std::fabs(y[static_cast<size_t>(peak)]);
        const double c = std::fabs(y[static_cast<size_t>(peak + 1)]);
        const double curve = a - 2 * b + c;
        // A parabola through the three magnitudes gives the true top; without downward curvature
        // there is none. Magnitudes 0.6, 1.0 and 0.8 give an offset of 0.167 samples and a top of
        // 1.008.
        if (curve < 0) {
            // The clamp matters at the port itself, where the sample before it was not searched
            // and may be larger than the peak.
            offset = std::clamp(0.5 * (a - c) / curve, -0.5, 0.5);
            const double top = b - 0.25 * (a - c) * offset;
            reading.value = std::copysign(top, reading.value);
        }
    }
    reading.magnitude = std::fabs(reading.value);
    reading.timeNs = (response.firstSample + peak + offset) * response.dtNs;
    return reading;
}

// Halved because the time covers the way there and back: 100 ns at velocity factor 0.66 is about
// 9.9 m.
double oneWayDistanceM(double timeNs, double velocityFactor) { return timeNs * kLightSpeedMPerNs * velocityFactor / 2; }

double roundTripTimeNs(double distanceM, double velocityFactor) {
    return velocityFactor > 0 ? 2 * distanceM / (kLightSpeedMPerNs * velocityFactor) : 0;
}

// Full width at half amplitude of the low-pass impulse for a single ideal reflection. With 200
// points, a 10 MHz step and a rectangular window it is about 0.30 ns.
double lowPassLobeWidthNs(const WindowChoice& window, int points, double stepMHz) {
    if (points < 1 || !(stepMHz > 0)) return 0;
    const std::vector<double> w = lowPassWindow(window, points);
    double sum = w[0];
    for (int k = 1; k <= points; ++k) sum += 2 * w[static_cast<size_t>(k)];
    // Evaluates the windowed spectrum directly at any time instead of on the transform's samples,
    // so the width does not depend on the padding. Microseconds times MHz need no conversion.
    const auto kernel = [&](double tUs) {
        double v = w[0];
        for (int k = 1; k <= points; ++k)
            v += 2 * w[static_cast<size_t>(k)] * std::cos(2 * std::numbers::pi * k * stepMHz * tUs);
        return v / sum;
    };
    const double walk = 1.0 / (16.0 * (2 * points + 1) * stepMHz);
    return 2 * 1000.0 * halfAmplitudeTime(kernel, walk, 0.5 / stepMHz);
}

// The band-pass counterpart, about twice as wide for the same sweep because there is no mirror
// image to double the bandwidth: roughly 0.60 ns in the example of 200 points and 10 MHz.
double bandPassLobeWidthNs(const WindowChoice& window, int points, double stepMHz) {
    if (points < 1 || !(stepMHz > 0)) return 0;
    const std::vector<double> w = bandPassWindow(window, points);
    double sum = 0;
    for (double x : w) sum += x;
    // Measuring frequency from the middle of the sweep removes the carrier; the weights are
    // symmetric about it, so the sine parts cancel and cosines suffice.
    const double centre = (points - 1) / 2.0;
    const auto kernel = [&](double tUs) {
        double v = 0;
        for (int i = 0; i < points; ++i)
            v += w[static_cast<size_t>(i)] * std::cos(2 * std::numbers::pi * (i - centre) * stepMHz * tUs);
        return std::fabs(v) / sum;
    };
    const double walk = 1.0 / (16.0 * points * stepMHz);
    // Doubled for both sides of the peak and scaled to nanoseconds. A single point has a constant
    // kernel, so the search stops at its limit and the width is the whole period.
    return 2 * 1000.0 * halfAmplitudeTime(kernel, walk, 0.5 / stepMHz);
}

}  // namespace corvane
