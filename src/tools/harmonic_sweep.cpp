/*
 * Turns a wanted time-domain range and resolution into a sweep grid, then enters that grid through
 * the sweep entry. Planning runs in a fixed order: the range sets the step, the step and the
 * instrument's limits set how many points fit, and the resolution picks the fewest of those that
 * suffice. Planning touches no session; only applying the finished plan does.
 */
#include "tools/harmonic_sweep.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "core/session.h"
#include "setup/sweep_limits.h"

namespace corvane {

namespace {

constexpr double kMaxPlannedDistanceM = 100000;
constexpr double kMinVelocityFactor = 0.1;  // the cable tool's range

QString metres(double m) { return QLocale().toString(m, 'f', 2); }

// One-way width of the low-pass lobe of `points` points.
double resolutionOf(const HarmonicSweepRequest& request, int points, double stepMHz) {
    return oneWayDistanceM(lowPassLobeWidthNs(request.window, points, stepMHz), request.velocityFactor);
}

}  // namespace

Result<HarmonicSweepPlan> planHarmonicSweep(const HarmonicSweepRequest& request) {
    using R = Result<HarmonicSweepPlan>;
    // Written as a negated in-range test so that NaN, for which each comparison is false, is
    // refused too; the checks below follow the same form.
    if (!(request.velocityFactor >= kMinVelocityFactor && request.velocityFactor <= 1))
        return R::failure(QStringLiteral("The velocity factor lies within 0.1 ... 1."));
    if (!(request.maxDistanceM > 0 && request.maxDistanceM <= kMaxPlannedDistanceM))
        return R::failure(QStringLiteral("The maximum distance lies above 0 and up to 100 km."));
    if (!(request.resolutionM > 0 && request.resolutionM < request.maxDistanceM))
        return R::failure(QStringLiteral("The resolution must be finer than the maximum distance."));
    if (request.window.kind == TdWindow::Kaiser && !(request.window.beta >= 0 && request.window.beta <= kMaxKaiserBeta))
        return R::failure(QStringLiteral("The Kaiser window's beta lies within 0 ... 13."));

    const FreqLimits& lim = frequencyLimits(request.extender);
    const double lowest = static_cast<double>(lim.lowestStart);
    const double highest = static_cast<double>(lim.highestStop);
    const double speed = kLightSpeedMPerNs * 1000 * request.velocityFactor;  // m/us, m·MHz

    HarmonicSweepPlan plan;
    // The step in whole kHz, rounded down so that the range reaches at least as far as asked.
    const double wanted = 7 * speed / (16 * request.maxDistanceM);
    // For 50 m at a velocity factor of 0.66, wanted is about 1.7313 MHz, giving 1731 kHz and a
    // reach of about 50.01 m. The 1e-9 keeps a product a hair under a whole number from losing a
    // kHz.
    long long stepKHz = static_cast<long long>(std::floor(wanted * 1000 + 1e-9));
    // Long ranges can floor to 0 kHz; raising the step here also keeps the divisions by it below
    // valid.
    if (stepKHz < std::llround(lowest * 1000)) {
        stepKHz = std::llround(lowest * 1000);
        plan.limits << QStringLiteral("The first point cannot lie below %1 MHz: the range reaches %2 m.")
                           .arg(QLocale().toString(lowest, 'f', 3), metres(7 * speed / (16 * stepKHz / 1000.0)));
    }
    const double step = stepKHz / 1000.0;

    // The points that fit: the stop (points + 1) steps at most the highest stop, at most 8000 steps.
    const long long byStop = static_cast<long long>(std::floor(highest / step + 1e-9)) - 1;
    const long long bySteps = kMaxSteps + 1;
    // With a 1.731 MHz step and a 200 MHz top, 115 steps fit, so byStop is 114 points. The minimum
    // is at most kMaxSteps + 1, so the cast cannot overflow.
    const int most = static_cast<int>(std::min(byStop, bySteps));
    if (most < kMinLowPassPoints)
        return R::failure(QStringLiteral("A range of %1 m needs steps of %2 MHz: fewer than %3 of them fit below "
                                         "%4 MHz. Choose a longer range.")
                              .arg(metres(request.maxDistanceM), QLocale().toString(step, 'f', 3))
                              .arg(kMinLowPassPoints)
                              .arg(QLocale().toString(highest, 'f', 0)));

    // The fewest points whose lobe is as narrow as asked (the width falls as the points rise).
    int points = most;
    // If even the most points are too coarse, points stays at most and the shortfall is reported
    // below. Otherwise high always meets the resolution, so the bisection ends on the smallest
    // count that does.
    if (resolutionOf(request, most, step) <= request.resolutionM) {
        int low = kMinLowPassPoints;
        int high = most;
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (resolutionOf(request, mid, step) <= request.resolutionM)
                high = mid;
            else
                low = mid + 1;
        }
        points = low;
    }
    plan.resolutionM = resolutionOf(request, points, step);
    if (plan.resolutionM > request.resolutionM) {
        if (most == byStop)
            plan.limits << QStringLiteral("The top of the range, %1 MHz, limits the resolution to %2 m.")
                               .arg(QLocale().toString(highest, 'f', 0), metres(plan.resolutionM));
        else
            plan.limits << QStringLiteral("%1 steps limit the resolution to %2 m.")
                               .arg(kMaxSteps)
                               .arg(metres(plan.resolutionM));
    }
    plan.stepMHz = step;
    // Start and stop are built from whole kHz, not from the rounded double step.
    plan.start = static_cast<Extended>(stepKHz) / 1000;
    // The span is points · step, so 114 points give 1.731 to 199.065 MHz with the last point one
    // step below the stop.
    plan.stop = static_cast<Extended>(stepKHz) * (points + 1) / 1000;
    plan.steps = points - 1;
    plan.maxDistanceM = 7 * speed / (16 * step);
    return plan;
}

bool applyHarmonicSweep(Session& session, Messages& messages, const HarmonicSweepPlan& plan,
                        const SweepEntryTarget& target) {
    SweepEntry entry(session, messages);
    entry.load();
    entry.startChanged(plan.start);
    entry.stopChanged(plan.stop);
    // A step count not taken as entered returns before the commit.
    if (entry.stepsChanged(plan.steps) != StepsInput::Taken) return false;
    return entry.commit(target);
}

}  // namespace corvane
