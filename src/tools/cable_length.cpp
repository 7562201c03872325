#include "tools/cable_length.h"

#include <algorithm>

#include "core/messages.h"

namespace corvane {

namespace {

enum class Pass { Downward, Upward };

struct Walk {
    const PointArray<Extended>& phase;
    int last;  // the highest i for which i + 1 is a point of the sweep
    Pass pass;

    // A sign change of this pass between points i and i + 1 (see the header on noise at the other
    // boundary).
    bool crossingAt(int i) const {
        const Extended a = phase[i];
        const Extended b = phase[i + 1];
        if (pass == Pass::Downward) return a >= 0 && b < 0 && a - b < 180;
        return a < 0 && b >= 0 && b - a > 180;
    }
    // Both points wholly past the crossing: negative after a downward one, positive after an upward one.
    bool pastAt(int i) const {
        const Extended a = phase[i];
        const Extended b = phase[i + 1];
        return pass == Pass::Downward ? (a < 0 && b < 0) : (a > 0 && b > 0);
    }
    // The first i from `from` on that satisfies the test; -1 when there is none up to `last`.
    template <typename Test>
    int find(int from, Test test) const {
        for (int i = std::max(from, 1); i <= last; ++i)
            if ((this->*test)(i)) return i;
        return -1;
    }
};

std::optional<PhaseCrossings> searchPass(const PointArray<Extended>& phase, const PointArray<double>& freq, int steps,
                                         Pass pass) {
    const Walk walk{phase, steps - 1, pass};
    const int first = walk.find(1, &Walk::crossingAt);
    if (first < 0) return std::nullopt;
    const int past = walk.find(first, &Walk::pastAt);
    if (past < 0) return std::nullopt;
    const int second = walk.find(past, &Walk::crossingAt);
    if (second < 0) return std::nullopt;
    PhaseCrossings c;
    c.first = first;
    c.second = second;
    c.f1 = freq[first];
    c.f2 = freq[second];
    c.displayStart = freq[std::max(first - kCrossingMarginPoints, 0)];
    c.displayStop = freq[std::min(second + kCrossingMarginPoints, steps)];
    c.upward = pass == Pass::Upward;
    return c;
}

}  // namespace

std::optional<PhaseCrossings> findPhaseCrossings(const PointArray<Extended>& phaseRL, const PointArray<double>& freq,
                                                 int steps) {
    steps = std::min(steps, kMaxSteps);
    if (steps < 2) return std::nullopt;
    if (auto down = searchPass(phaseRL, freq, steps, Pass::Downward)) return down;
    return searchPass(phaseRL, freq, steps, Pass::Upward);
}

double cableLengthOf(double velocityFactor, const PhaseCrossings& c) {
    const double df = c.f2 - c.f1;
    return df > 0 ? velocityFactor * (kCableToolLightSpeed / df / 2) : 0;
}

double velocityFactorOf(double cableLengthM, const PhaseCrossings& c) {
    const double df = c.f2 - c.f1;
    return df > 0 ? cableLengthM * 2 * df / kCableToolLightSpeed : 0;
}

CableCalculationOutcome runCableCalculations(Session& session, Messages& messages,
                                             const CableCalculationRequest& request, const SweepEntryTarget& target) {
    CableCalculationOutcome out;
    if (!request.length && !request.velocity) return out;
    const std::optional<PhaseCrossings> found =
        findPhaseCrossings(session.MeasData.PhaseRL, session.MeasData.Freq, session.MeasData.Header.Steps);
    if (!found) {
        messages.show(kCableLengthErrorMessage, MessageKind::Warning);
        return out;
    }
    if (!(found->displayStart < found->displayStop)) return out;
    out.crossings = found;
    if (request.length) out.length = cableLengthOf(request.velocityFactor, *found);
    if (request.velocity) out.velocityFactor = velocityFactorOf(request.cableLengthM, *found);

    // The next sweep takes its range from the chart's axis; the sweep entry sets both.
    SweepEntry entry(session, messages);
    entry.load();
    entry.startChanged(found->displayStart);
    entry.stopChanged(found->displayStop);
    out.narrowed = entry.commit(target);
    return out;
}

}  // namespace corvane
