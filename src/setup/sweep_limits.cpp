#include "setup/sweep_limits.h"

#include "core/session.h"

namespace corvane {

void SjekkGrense(Extended& start, Extended& stop, bool extender) {
    const FreqLimits& lim = frequencyLimits(extender);
    if (extender) {
        if (start < lim.lowestStart) start = lim.lowestStart;
    } else {
        // Without the extender a start at or above the top of the range is as useless as one below it.
        if (start < lim.lowestStart || start >= lim.highestStop) start = lim.lowestStart;
    }
    if (stop > lim.highestStop) stop = lim.highestStop;
}

void setSweepRange(Session& session, Extended start, Extended stop) {
    session.SweepStart = start;
    session.SweepStop = stop;
    session.SweepCenter = start + (stop - start) / 2;
    session.SweepSpan = stop - start;
}

}  // namespace corvane
