#include "display/chart_polyline.h"

#include <cmath>

namespace corvane::chart {

void reducePolylineForPixels(std::span<const QPointF> in, std::vector<QPointF>& out) {
    out.clear();
    if (in.empty()) return;
    out.reserve(std::min<size_t>(in.size(), 4096));
    auto push = [&out](const QPointF& p) {
        if (out.empty() || out.back() != p) out.push_back(p);
    };
    size_t i = 0;
    while (i < in.size()) {
        const double column = std::floor(in[i].x());
        const size_t first = i;
        size_t low = i, high = i;
        size_t j = i + 1;
        for (; j < in.size() && std::floor(in[j].x()) == column; ++j) {
            if (in[j].y() < in[low].y()) low = j;
            if (in[j].y() > in[high].y()) high = j;
        }
        const size_t last = j - 1;
        push(in[first]);
        if (low < high) {
            push(in[low]);
            push(in[high]);
        } else {
            push(in[high]);
            push(in[low]);
        }
        push(in[last]);
        i = j;
    }
}

}  // namespace corvane::chart
