#pragma once

// The impedance grid of the Smith chart in Γ-plane coordinates: circles of constant normalised
// resistance, arcs of constant normalised reactance (both clipped to the unit circle), the real
// axis, and the labels of the main values. Two levels: the main lines ("dark grid") and the fine
// lines between them ("light grid"). The chart widget maps them to pixels.

#include <QList>
#include <QString>

namespace corvane {

enum class SmithGridLevel { Light, Dark };

// An arc of the circle with centre (cx, cy) and radius r, from startDeg through spanDeg degrees,
// counter-clockwise positive, angles measured from the +re axis with im upwards.
struct SmithGridArc {
    double cx = 0;
    double cy = 0;
    double radius = 0;
    double startDeg = 0;
    double spanDeg = 360;
    SmithGridLevel level = SmithGridLevel::Light;
};

// Label text at a point of the Γ plane; the widget puts the text just beside the point.
struct SmithGridLabel {
    double re = 0;
    double im = 0;
    QString text;
};

// A straight line of the grid (the real axis, the arc of reactance 0).
struct SmithGridSegment {
    double re1 = 0, im1 = 0, re2 = 0, im2 = 0;
    SmithGridLevel level = SmithGridLevel::Dark;
};

struct SmithGrid {
    QList<SmithGridArc> arcs;
    QList<SmithGridSegment> segments;
    QList<SmithGridLabel> labels;
};

// Normalised values of the lines: main ones labelled, fine ones between them.
QList<double> smithGridMainValues();
QList<double> smithGridFineValues();

// The whole grid (the unit circle and the real axis are main lines).
SmithGrid buildSmithGrid();

// The circle of constant resistance r and the arc of constant reactance x (x != 0), as drawn.
SmithGridArc resistanceCircle(double r, SmithGridLevel level);
SmithGridArc reactanceArc(double x, SmithGridLevel level);

}  // namespace corvane
