/*
 * Finds the serial at which old sweeps are cut off: trace points are first summed per sweep, then
 * the sweeps are added up from the newest back until a limit is passed.
 */
#include "display/kept_traces.h"

#include <algorithm>
#include <vector>

namespace corvane::chart {

std::optional<std::uint64_t> keptTracesCut(const ChartModel& model, const KeptTraceLimits& limits) {
    // The sweeps' first serials, with 0 in front for traces drawn before the first mark.
    std::vector<std::uint64_t> starts(model.sweepStarts().begin(), model.sweepStarts().end());
    if (starts.empty() || starts.front() > 0) starts.insert(starts.begin(), 0);
    std::vector<std::size_t> points(starts.size(), 0);
    std::vector<bool> holds(starts.size(), false);
    for (const ChartItem& it : model.items()) {
        if (!isTraceItem(it)) continue;
        // The last start not above the serial owns the item: with starts 0, 10, 20, serial 10
        // falls in sweep 1. This needs the starts in ascending order.
        const auto at = std::upper_bound(starts.begin(), starts.end(), it.serial) - starts.begin() - 1;
        const auto sweep = static_cast<std::size_t>(std::max<std::ptrdiff_t>(at, 0));
        points[sweep] += it.points.size();
        holds[sweep] = true;
    }
    int sweeps = 0;
    std::size_t total = 0;
    std::optional<std::uint64_t> oldestKept;
    for (std::size_t k = starts.size(); k-- > 0;) {
        if (!holds[k]) continue;
        const bool fits = sweeps + 1 <= std::max(1, limits.sweeps) && total + points[k] <= limits.points;
        // Testing oldestKept first lets the newest sweep through even when it alone exceeds the
        // point limit.
        if (oldestKept && !fits) return *oldestKept;
        ++sweeps;
        total += points[k];
        oldestKept = starts[k];
    }
    return std::nullopt;
}

}  // namespace corvane::chart
