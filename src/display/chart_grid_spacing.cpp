#include "display/chart_grid_spacing.h"

namespace corvane::chart {

namespace {

// Span boundaries are inclusive. Ranges come from differences of decimal numbers (0.03 - 0.02 is not
// exactly 0.01), so a span within this distance of a boundary counts as lying on it.
constexpr Extended kBoundaryTolerance = 1e-9L;

bool atMost(Extended span, Extended bound) { return span <= bound + kBoundaryTolerance; }

struct Step {
    Extended upTo;  // spans above the previous bound up to and including this one
    int spacing;
};

template <size_t N>
int pick(Extended span, Extended lowest, const Step (&steps)[N], int above, int fallback) {
    if (span < lowest - kBoundaryTolerance) return fallback;
    for (const Step& s : steps)
        if (atMost(span, s.upTo)) return s.spacing;
    return above;
}

int withText(int spacing, QString& text) {
    text = QString::number(spacing) + QStringLiteral("/div");
    return spacing;
}

}  // namespace

int FindGridDYSWR(Extended low, Extended high, QString& text) {
    static constexpr Step steps[] = {{9, 1}, {20, 2}, {50, 5}, {100, 10}};
    return withText(pick(high - low, 1, steps, 20, 2), text);
}

int FindGridDyRLTL(Extended low, Extended high, QString& text) {
    static constexpr Step steps[] = {{10, 2}, {20, 5}, {100, 10}};
    return withText(pick(high - low, 0, steps, 20, 5), text);
}

int FindGridDyZRX(Extended low, Extended high, QString& text) {
    static constexpr Step steps[] = {{50, 5}, {100, 10}, {200, 20}, {500, 50}, {1000, 100}, {2000, 250}};
    return withText(pick(high - low, 0, steps, 500, 20), text);
}

int FindGridDyPhase(Extended low, Extended high, QString& text) {
    static constexpr Step steps[] = {{90, 15}, {180, 30}, {360, 45}};
    // Spans over 360 degrees fall back to the default, as negative spans do.
    return withText(pick(high - low, 0, steps, 30, 30), text);
}

QString gridMessage(int spacing) { return QStringLiteral("Grid y-scale: %1/div").arg(spacing); }

std::optional<double> gridDxForSpan(Extended span) {
    struct DxStep {
        Extended upTo;
        double dx;
    };
    static constexpr DxStep steps[] = {{0.005L, 0.005}, {0.01L, 0.01}, {0.05L, 0.05}, {0.5L, 0.1},
                                       {5, 0.5},        {10, 1},       {100, 10},     {200, 50}};
    if (atMost(span, 0.001L)) return std::nullopt;
    for (const DxStep& s : steps)
        if (atMost(span, s.upTo)) return s.dx;
    return 100.0;
}

}  // namespace corvane::chart
