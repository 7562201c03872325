#pragma once

// The antenna tune window's logic: the lowest SWR of the last reflection sweep and its frequency
// (FindMinSWR), the colour that indicates how good it is, the mark it leaves on the cartesian chart,
// and the window's layout for its width.

#include <QRect>
#include <optional>

#include "core/session.h"
#include "display/chart_model.h"

namespace corvane {

struct MinSwrResult {
    bool found = false;
    int index = -1;  // the point of the minimum
    double swr = 0;
    double fMHz = 0;
};

// The lowest SWR among points 0 ... steps of the sweep record and the frequency of that point. Of
// equal minima the lowest-indexed point is taken; points whose SWR is not a number are passed over.
// The search reads the sweep itself, not the chart, so it finds the minimum whatever traces are
// ticked or kept and whatever the SWR scale shows.
MinSwrResult FindMinSWR(const MeasDataType& meas, int steps);

// The background of the minimum-SWR read-out with "Indicate with colors" ticked: lime from 1 up to
// 2, yellow above 2 up to 3, red from 3 on (exactly 3 is red); below 1 (or not a number) the colour
// stays as it is.
std::optional<chart::ColorRef> minSwrIndicatorColour(double minSwr);

// The chart layer the minimum's mark is drawn on: it shares the SWR trace's scales, but is a layer of
// its own so that a search for the traces' minimum and maximum (the automatic scaling) never sees it.
inline constexpr int kMinSwrLayer = 14;
inline constexpr int kMinSwrMarkClass = 30;

// Marks the minimum's frequency on the chart: a vertical line at fMHz across the SWR scale, in the
// SWR scale's colour. The mark of an earlier search is removed first. The pen state is left as found.
void markMinSwr(chart::ChartModel& model, double fMHz);

struct TuneLayout {
    int fontSize = 0;  // s = round(client width / 20), both read-outs
    QRect minSwr;      // nlMinSWR
    int minSwrLeftSpace = 0;
    int minSwrLabelWidth = 0;
    QRect freq;  // nlFreq
    int freqLeftSpace = 0;
    int freqLabelWidth = 0;
    QRect colourBox;  // cbColorInd, under nlFreq
};

// nlMinSWR at (8, 6), left space 8s, label width 6s, width 3s + left space + label width, height
// 3s; nlFreq at (8, height of nlMinSWR + 16), left space 3s, label width 12s, width 3s + left space
// + label width + 5, height 3s.
TuneLayout tuneLayout(int clientWidth, int checkBoxHeight);

}  // namespace corvane
