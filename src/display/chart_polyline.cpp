/*
 * Runs a stored polyline through PixelPolylineReducer, whose constructor clears `out`, so `in`
 * must not view that vector.
 */
#include "display/chart_polyline.h"

namespace corvane::chart {

void reducePolylineForPixels(std::span<const QPointF> in, std::vector<QPointF>& out) {
    PixelPolylineReducer reducer(out);
    for (const QPointF& p : in) reducer.add(p);
    reducer.finish();
}

}  // namespace corvane::chart
