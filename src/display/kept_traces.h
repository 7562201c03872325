#pragma once

// How many kept sweeps the cartesian chart holds as data. With "Keep traces" every sweep adds its
// traces to the chart; past these limits the oldest sweeps' traces leave the model and live on only as
// pixels of a cached picture (ChartScene::bake), so memory and repaint time stay bounded however long
// the sweeping runs.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "display/chart_model.h"

namespace corvane::chart {

struct KeptTraceLimits {
    int sweeps = 32;              // at most this many sweeps as data ...
    std::size_t points = 64'000;  // ... and at most this many trace points, whichever is less
};

// The serial below which traces are past the limits, or nothing when everything fits. The newest
// sweep always stays, however many points it has. Traces drawn before the first sweep was marked
// count as one sweep, the oldest.
std::optional<std::uint64_t> keptTracesCut(const ChartModel& model, const KeptTraceLimits& limits = {});

}  // namespace corvane::chart
