#pragma once

// Geometry of an analogue panel meter: where the needle points for a value, where the ticks and
// their labels stand, which stretches of the scale carry a coloured band, and how the dial fits a
// widget of a given size. Pure functions on plain values; the meter widget (ui/display/meter_widget.h)
// only paints what they return.
//
// The needle turns about a pivot under the scale. Angles are in degrees from the vertical, negative
// to the left: the scale's low end is at -kMeterHalfSweep, its high end at +kMeterHalfSweep. A value
// outside the scale (or no number at all) pins the needle to the nearer end, as a real movement stops
// at its end stops.

#include <QLocale>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "display/chart_types.h"

namespace corvane {

inline constexpr double kMeterHalfSweep = 45.0;  // degrees either side of the vertical

struct MeterScale {
    double minimum = 0;
    double maximum = 10;
    bool logarithmic = false;
    // Linear: the scale is cut into this many equal divisions, a labelled tick at each end of one.
    // Logarithmic: at most this many + 1 labelled ticks, at round values (1, 1.5, 2, 3, 5, 7, 10 ...).
    int ticks = 5;
    bool shortTicks = false;  // unlabelled ticks at round steps between the labelled ones
};

// What a meter shows besides its needle. Colours are 0x00BBGGRR.
struct MeterSettings {
    QString caption;
    MeterScale scale;
    chart::ColorRef background = 0xFFFFFF;
    chart::ColorRef scaleColour = chart::kBlack;  // ticks and their labels
    chart::ColorRef captionColour = chart::kBlack;
    // Coloured bands along the scale: bandColours[0] below thresholds[0], bandColours[k] between
    // thresholds[k-1] and thresholds[k], the last one above the last threshold. No colours: no bands.
    std::vector<double> thresholds;
    std::vector<chart::ColorRef> bandColours;
    // The value in figures under the caption, with this many decimals (-1: not shown).
    int valueDecimals = -1;
};

// Where along the scale a value lies: 0 at the low end, 1 at the high end, pinned to 0 ... 1. On a
// logarithmic scale the distance goes with log(value); a value that is not above 0 is pinned to the
// low end. A scale whose ends are equal, reversed or not finite puts every value at 0.
double meterFraction(const MeterScale& scale, double value);
// The value at a fraction of the scale (the inverse of meterFraction inside the scale).
double meterValueAt(const MeterScale& scale, double fraction);
// The needle's angle for a value: -kMeterHalfSweep + 2·kMeterHalfSweep·meterFraction.
double needleAngle(const MeterScale& scale, double value);

struct MeterTick {
    double value = 0;
    double fraction = 0;
    bool major = true;  // labelled and long
};
// Every tick of the scale in increasing order: the labelled ones (both ends included) and, with
// shortTicks, the short ones between them.
std::vector<MeterTick> meterTicks(const MeterScale& scale);
// A tick's label: at most four significant digits, no trailing zeros, the locale's decimal separator.
QString meterTickLabel(double value, const QLocale& locale);

struct MeterBandArc {
    double fromFraction = 0;
    double toFraction = 0;
    chart::ColorRef colour = 0;
};
// The coloured bands as stretches of the scale; bands that fall outside it are left out.
std::vector<MeterBandArc> meterBandArcs(const MeterSettings& settings);

// The dial inside a widget: the pivot, the radius of the tick arc, the lengths and widths the
// painter uses, and the sizes of the label and caption fonts (pixels).
struct MeterDial {
    QPointF pivot;
    double radius = 0;       // the outer end of the ticks
    double tickLength = 0;   // a labelled tick; short ticks are half as long
    double bandWidth = 0;    // the coloured band, just inside the ticks
    double labelRadius = 0;  // the centre of the labels, outside the arc
    double labelPixels = 0;
    double captionPixels = 0;
    QPointF captionCentre;
    QPointF valueCentre;
};
MeterDial meterDial(QSizeF size);
// The point at `radius` from the pivot in the direction of `angleDegrees`.
QPointF meterPoint(const MeterDial& dial, double angleDegrees, double radius);

}  // namespace corvane
