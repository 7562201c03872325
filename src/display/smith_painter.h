#pragma once

// Painting the Smith chart on a QPainter with QtGui alone: the grid (background, diagram disk,
// circles, arcs, labels, frame), the items over it and the cross-hair. The Smith chart widget caches
// the grid in an image that it rebuilds only when the window, the size, the pixel ratio or a colour
// changes, and paints the items and the cross-hair over it.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSize>

#include "display/smith_geometry.h"
#include "display/smith_items.h"

class QPainter;

namespace corvane {

struct SmithColors {
    QColor chart = QColor(0xFF, 0xFF, 0xC0);      // the plot area around the diagram
    QColor diagram = QColor(0xE8, 0xE8, 0xF8);    // inside the unit circle
    QColor frame = QColor(0xFF, 0xFF, 0xC0);      // the margins around the plot area
    QColor gridLight = QColor(0xA7, 0xA7, 0xA7);  // fine grid lines
    QColor gridDark = QColor(0xDB, 0xDB, 0xDB);   // main grid lines, unit circle, real axis
};

// The grid of a chart of `size` logical pixels; labels in `font` at the labels' point size.
void paintSmithGrid(QPainter& p, QSize size, const SmithMapping& mapping, const SmithColors& colors, const QFont& font);

// Where a text is anchored, in pixels: its point, raised by its lift at `wholeChartScale` (the
// pixels per unit of Γ of the whole chart at this size).
QPointF smithTextAnchor(const SmithText& text, const SmithMapping& mapping, double wholeChartScale);

// The items, clipped to the plot area; texts in `font` at each text's point size.
// Labels are drawn on a box of the colour behind them.
void paintSmithItems(QPainter& p, const SmithItems& items, const SmithMapping& mapping, double wholeChartScale,
                     const QFont& font, const SmithColors& colors = SmithColors());

// Polylines alone, clipped to the plot area, as paintSmithItems draws them.
void paintSmithPolylines(QPainter& p, const QList<SmithPolyline>& polylines, const SmithMapping& mapping);

// The cross-hair through the point `gamma` of the Γ plane, across the plot area.
void paintSmithCrossHair(QPainter& p, const SmithMapping& mapping, QPointF gamma, const QColor& color);

}  // namespace corvane
