#pragma once

// Reducing a long polyline in pixel coordinates to what a one-pixel pen can show. Where several
// consecutive vertices fall into the same pixel column, only the first, the lowest, the highest
// and the last of them are kept (lowest and highest in the order they occur), so the drawn line
// covers the same pixels while the painter handles a few points per column instead of dozens.

#include <QPointF>
#include <span>
#include <vector>

namespace corvane::chart {

// Appends the reduced polyline of `in` to `out` (which is cleared first).
void reducePolylineForPixels(std::span<const QPointF> in, std::vector<QPointF>& out);

}  // namespace corvane::chart
