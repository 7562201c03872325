/*
 * Turns a computed response into a drawable trace and its texts. timeDomainTrace first settles
 * which response can be shown, then converts the samples (the step to ohms), fits the vertical
 * range to the finite values, and only then holds the points within that range. The unclamped
 * values stay beside the points under the same index, so nearestSample can work on the points and
 * markerText can look up the true value with the index it gives. Numbers in the texts follow the
 * default locale.
 */
#include "tools/time_domain_plot.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace corvane {

namespace {

constexpr double kMaxShownImpedance = 200;  // ohms: an open end runs along the top above this
constexpr double kMinImpedanceSpan = 20;
constexpr double kMinImpulseSpan = 0.1;
constexpr double kMinBandPassTop = 0.05;

// 1, 2 or 5 times a power of ten, at least `rough`.
double niceStep(double rough) {
    // Written this way round so that NaN is caught along with zero and negative spans, before the
    // logarithm.
    if (!(rough > 0)) return 1;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    // Takes the first multiple that is large enough: for 36 the decade is 10, 20 is too small, so
    // the step is 50. The tolerance keeps a value that is a rounding error above 20 from jumping
    // to 50.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * decade >= rough * (1 - 1e-12)) return m * decade;
    return 10 * decade;
}

// A range of whole steps around low ... high, about five of them.
std::pair<double, double> niceRange(double low, double high) {
    const double step = niceStep((high - low) / 5);
    // Rounds outwards to whole steps: 12 ... 93 has a step of 20 and becomes 0 ... 100. The 1e-9
    // keeps an end that lies on a step, but divides to just past it, from gaining a whole extra
    // step.
    return {std::floor(low / step + 1e-9) * step, std::ceil(high / step - 1e-9) * step};
}

QString number(double value, int decimals) { return QLocale().toString(value, 'f', decimals); }

QString shownName(TdResponseKind kind) {
    switch (kind) {
        case TdResponseKind::LowPassStep:
            return QStringLiteral("Low-pass step, as the impedance along the line");
        case TdResponseKind::LowPassImpulse:
            return QStringLiteral("Low-pass impulse");
        case TdResponseKind::BandPassImpulse:
            break;
    }
    return QStringLiteral("Band-pass impulse (magnitude)");
}

QString infoOf(const TimeDomainResponse& response, TdResponseKind wanted, TdResponseKind shown) {
    const QString grid = QStringLiteral("the %1 points lie on a harmonic grid of %2 MHz")
                             .arg(response.points)
                             .arg(number(response.stepMHz, 4));
    if (shown != TdResponseKind::BandPassImpulse) {
        QString info = QStringLiteral("%1: %2.").arg(shownName(shown), grid);
        if (response.dcUncertainty > kDcUncertaintyWarning)
            info += QStringLiteral(
                        " The level at 0 Hz is uncertain by about %1: the phase turns fast between the "
                        "first points. A longer range (a smaller step) makes it exact.")
                        .arg(number(response.dcUncertainty, 2));
        return info;
    }
    if (response.lowPassAvailable())
        return QStringLiteral("%1. Low-pass impulse and step are available too: %2.").arg(shownName(shown), grid);
    // Only a low-pass response that was asked for is being replaced. With band-pass wanted the
    // reason is still given, but without this word.
    const QString instead = wanted == TdResponseKind::BandPassImpulse ? QString() : QStringLiteral(" instead");
    return QStringLiteral("%1%2. Low-pass impulse and step are not available. %3")
        .arg(shownName(shown), instead, response.grid.reason);
}

}  // namespace

TdResponseKind shownResponse(const TimeDomainResponse& response, TdResponseKind wanted) {
    if (wanted != TdResponseKind::BandPassImpulse && !response.lowPassAvailable())
        return TdResponseKind::BandPassImpulse;
    return wanted;
}

TdTrace timeDomainTrace(const TimeDomainResponse& response, const TimeDomainSettings& settings, TdResponseKind wanted,
                        TdAxis axis, double velocityFactor) {
    TdTrace trace;
    trace.shown = shownResponse(response, wanted);
    const std::vector<double>& samples = responseSamples(response, trace.shown);
    const bool step = trace.shown == TdResponseKind::LowPassStep;

    trace.values.reserve(samples.size());
    // The step starts from the top so that its lowest value sets the bottom of the scale; the
    // impulses start from 0, which keeps the zero line in their range.
    double low = step ? kMaxShownImpedance : 0;
    double high = 0;
    for (double s : samples) {
        const double v = step ? stepImpedance(s) : s;
        trace.values.push_back(v);
        // An infinite impedance (ρ at or above 1) would leave no usable scale, so it has no say in
        // the range and is clamped to the top edge later.
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    if (step) {
        low = std::clamp(low, 0.0, kMaxShownImpedance);
        high = std::clamp(high, 0.0, kMaxShownImpedance);
        if (high - low < kMinImpedanceSpan) {
            const double middle = (low + high) / 2;
            // The widened range must not go below 0 Ω: 49 ... 51 becomes 40 ... 60, but 0 ... 5
            // becomes 0 ... 20, since the top is counted from the limited bottom.
            low = std::max(0.0, middle - kMinImpedanceSpan / 2);
            high = low + kMinImpedanceSpan;
        }
        trace.yCaption = QStringLiteral("Impedance, ohm");
    } else if (trace.shown == TdResponseKind::LowPassImpulse) {
        if (high - low < kMinImpulseSpan) {
            const double middle = (low + high) / 2;
            low = middle - kMinImpulseSpan / 2;
            high = middle + kMinImpulseSpan / 2;
        }
        trace.yCaption = QStringLiteral("Reflection");
    } else {
        low = 0;
        high = std::max(high, kMinBandPassTop);
        trace.yCaption = QStringLiteral("|Reflection|");
    }
    std::tie(trace.yLow, trace.yHigh) = niceRange(low, high);

    const auto place = [&](int i) {
        const double t = response.timeNs(i);
        return axis == TdAxis::Distance ? oneWayDistanceM(t, velocityFactor) : t;
    };
    trace.points.reserve(samples.size());
    for (size_t i = 0; i < trace.values.size(); ++i) {
        const double v = trace.values[i];
        // std::clamp would pass a NaN on to the chart, so it is put on the bottom edge. This has
        // to follow niceRange, which sets the final limits.
        const double y = std::isnan(v) ? trace.yLow : std::clamp(v, trace.yLow, trace.yHigh);
        trace.points.emplace_back(place(static_cast<int>(i)), y);
    }
    if (!trace.points.empty()) {
        trace.xLow = trace.points.front().x();
        trace.xHigh = trace.points.back().x();
    }
    trace.xCaption = axis == TdAxis::Distance
                         ? QStringLiteral("Distance, m (velocity factor %1)").arg(number(velocityFactor, 2))
                         : QStringLiteral("Time, ns (there and back)");
    trace.info = infoOf(response, wanted, trace.shown);

    // Chosen by the response shown, not the one wanted, because the lobe widths of the two kinds
    // are computed separately. The width is a round-trip time, so it is turned into one-way metres
    // like any other time.
    const double width = trace.shown == TdResponseKind::BandPassImpulse
                             ? bandPassLobeWidthNs(settings.window, response.points, response.stepMHz)
                             : lowPassLobeWidthNs(settings.window, response.points, response.stepMHz);
    // With a step of 1 MHz the period is 1000 ns and the range starts at −125 ns, which is −12.4 m
    // at a velocity factor of 0.66.
    const double lastNs = response.timeNs(response.length - 1);
    trace.resolution = QStringLiteral("Resolution %1 m (%2 ns); range %3 ... %4 m")
                           .arg(number(oneWayDistanceM(width, velocityFactor), 2), number(width, 2),
                                number(oneWayDistanceM(response.timeNs(0), velocityFactor), 1),
                                number(oneWayDistanceM(lastNs, velocityFactor), 1));
    return trace;
}

int nearestSample(const TdTrace& trace, double x) {
    const int n = static_cast<int>(trace.points.size());
    // A single point gives no spacing to divide by. An empty trace gives 0 as well, which
    // markerText then turns down as out of range.
    if (n < 2) return 0;
    const double dx = (trace.xHigh - trace.xLow) / (n - 1);
    if (!(dx > 0)) return 0;
    // Relies on equally spaced points: for five points from −10 to 30 the spacing is 10, and 14
    // falls at 2.4, so index 2. A place beyond either end gives the end sample.
    return static_cast<int>(std::clamp(std::lround((x - trace.xLow) / dx), 0L, static_cast<long>(n - 1)));
}

// The time comes from the response and the value from the trace, so the trace must have been made
// from this same response.
QString markerText(const TdTrace& trace, const TimeDomainResponse& response, int index, double velocityFactor) {
    if (index < 0 || index >= static_cast<int>(trace.values.size())) return QString();
    const double t = response.timeNs(index);
    const double v = trace.values[static_cast<size_t>(index)];
    QString value;
    switch (trace.shown) {
        case TdResponseKind::LowPassStep:
            value = std::isinf(v) ? QStringLiteral("open (∞ Ω)") : QStringLiteral("%1 Ω").arg(number(v, 1));
            break;
        case TdResponseKind::LowPassImpulse:
            value = QStringLiteral("ρ %1").arg(number(v, 3));
            break;
        case TdResponseKind::BandPassImpulse:
            value = QStringLiteral("|ρ| %1").arg(number(v, 3));
            break;
    }
    return QStringLiteral("Marker: %1 m, %2 ns: %3")
        .arg(number(oneWayDistanceM(t, velocityFactor), 2), number(t, 2), value);
}

QString faultText(const std::optional<FaultReading>& fault, double velocityFactor) {
    if (!fault) return QStringLiteral("Distance to fault: -");
    // The return loss is −20 log10 |ρ|, so 0.1 gives 20 dB. At a magnitude of 0 it would be
    // infinite, and the phrase is left out.
    const QString returnLoss =
        fault->magnitude > 0 ? QStringLiteral(", return loss %1 dB").arg(number(-20 * std::log10(fault->magnitude), 1))
                             : QString();
    return QStringLiteral("Distance to fault: %1 m (%2 ns), |ρ| %3%4")
        .arg(number(oneWayDistanceM(fault->timeNs, velocityFactor), 2), number(fault->timeNs, 2),
             number(fault->magnitude, 3), returnLoss);
}

}  // namespace corvane
