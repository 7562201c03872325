/*
 * Finds the lowest SWR in a sweep, rates it with a colour, marks its frequency on the chart and
 * computes the window layout. The functions share no state; a caller passes the swr and fMHz of a
 * result on, after checking found.
 */
#include "display/min_swr.h"

#include <algorithm>
#include <cmath>

namespace corvane {

MinSwrResult FindMinSWR(const MeasDataType& meas, int steps) {
    MinSwrResult out;
    if (steps < 0) return out;
    const int last = std::min(steps, kMaxSteps);
    for (int i = 0; i <= last; ++i) {
        const double swr = static_cast<double>(meas.SWR[static_cast<std::size_t>(i)]);
        if (std::isnan(swr)) continue;
        if (!out.found || swr < out.swr) {
            out.found = true;
            out.index = i;
            out.swr = swr;
            out.fMHz = meas.Freq[static_cast<std::size_t>(i)];
        }
    }
    return out;
}

std::optional<chart::ColorRef> minSwrIndicatorColour(double minSwr) {
    if (minSwr >= 3) return chart::colorRef(255, 0, 0);
    // Values of 3 and more have already returned, so this covers what lies above 2 and below 3;
    // exactly 2 goes on to the next test.
    if (minSwr > 2) return chart::colorRef(255, 255, 0);
    if (minSwr >= 1) return chart::colorRef(0, 255, 0);
    return std::nullopt;
}

void markMinSwr(chart::ChartModel& model, double fMHz) {
    model.setJointY(kMinSwrLayer, SWRLayer);
    model.setJointX(kMinSwrLayer, 1);
    model.removeItemsByClass(kMinSwrMarkClass);
    // The pen state is saved before it is changed, because the caller's later drawing would
    // otherwise land on the mark's layer and in its class, and be removed with the next mark.
    const int layer = model.activeLayer();
    const chart::ColorRef colour = model.dataColor();
    const int itemClass = model.classDefault();

    const chart::ScaleSettings& swrScale = model.effectiveY(SWRLayer);
    model.setActiveLayer(kMinSwrLayer);
    model.setDataColor(swrScale.colour);
    model.setClassDefault(kMinSwrMarkClass);
    // From the scale's low end: on the logarithmic SWR scale a line from 0 would have no start.
    model.moveTo(fMHz, swrScale.low);
    model.drawTo(fMHz, swrScale.high);

    model.setActiveLayer(layer);
    model.setDataColor(colour);
    model.setClassDefault(itemClass);
}

TuneLayout tuneLayout(int clientWidth, int checkBoxHeight) {
    TuneLayout t;
    const int s = static_cast<int>(std::lround(std::max(0, clientWidth) / 20.0));
    t.fontSize = s;
    t.minSwrLeftSpace = s * 8;
    t.minSwrLabelWidth = s * 6;
    t.minSwr = QRect(8, 6, s * 3 + t.minSwrLeftSpace + t.minSwrLabelWidth, s * 3);
    t.freqLeftSpace = s * 3;
    t.freqLabelWidth = s * 12;
    t.freq = QRect(8, t.minSwr.height() + 16, s * 3 + t.freqLeftSpace + t.freqLabelWidth + 5, s * 3);
    // QRect::bottom() is top + height - 1, hence the + 1 before the gap of 8. A client width of
    // 400 gives s = 20, freq from y 76 with height 60, and this box at y 144, 384 wide.
    t.colourBox = QRect(8, t.freq.bottom() + 1 + 8, std::max(160, clientWidth - 16), checkBoxHeight);
    return t;
}

}  // namespace corvane
