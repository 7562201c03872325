/*
 * Draws the Smith chart in layers: first the grid with its background, then traces, symbols and
 * texts, and last the cross-hair. Positions arrive as points of the Γ plane and go through the
 * mapping to pixels, while line widths, symbol sizes and font sizes are fixed, so zooming moves
 * things apart without enlarging them. The functions set clip, pen, brush and render hints on the
 * caller's painter and do not restore them, so each sets what it needs before drawing.
 */
#include "display/smith_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "display/smith_grid.h"

namespace corvane {

namespace {

constexpr double kLabelPointSize = 7.0;
// Consecutive trace points closer than this on screen are drawn as one: an 8001-point sweep on an
// 800-pixel chart has many, and the line looks the same.
constexpr double kMinSegmentPixels = 0.5;

// Distance is measured from the last point kept, not from the previous input point, so many tiny
// steps in one direction still add up to a new vertex. With steps of 0.2 pixel along x, every
// third point is kept (0.6 pixel).
QPolygonF toPixels(const QList<QPointF>& points, const SmithMapping& mapping) {
    QPolygonF out;
    out.reserve(points.size());
    QPointF last;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF p = mapping.toPixel(points[i].x(), points[i].y());
        // The final point is kept however close it is, so the trace ends exactly where the data
        // ends.
        const bool lastPoint = i + 1 == points.size();
        if (!out.isEmpty() && !lastPoint && std::fabs(p.x() - last.x()) < kMinSegmentPixels &&
            std::fabs(p.y() - last.y()) < kMinSegmentPixels)
            continue;
        out.append(p);
        last = p;
    }
    return out;
}

}  // namespace

void paintSmithGrid(QPainter& p, QSize size, const SmithMapping& map, const SmithColors& colors,
                    const QFont& baseFont) {
    const QRectF plot = map.plotRect();
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), colors.frame);
    p.fillRect(plot, colors.chart);
    p.setRenderHint(QPainter::Antialiasing);
    // When zoomed in, the disk, arcs and labels reach beyond the plot area; the clip keeps them
    // out of the margins.
    p.setClipRect(plot);

    const QPointF origin = map.toPixel(0, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(colors.diagram);
    // The mapping's scale is pixels per unit of Γ, so it is also the radius of the unit circle.
    p.drawEllipse(origin, map.scale(), map.scale());
    p.setBrush(Qt::NoBrush);

    const SmithGrid grid = buildSmithGrid();
    // Light lines go first so that the dark main lines lie on top where they cross. Each level is
    // gathered into one path and stroked once with its pen.
    for (const SmithGridLevel level : {SmithGridLevel::Light, SmithGridLevel::Dark}) {
        QPen pen(level == SmithGridLevel::Light ? colors.gridLight : colors.gridDark, 0);
        pen.setCosmetic(true);
        p.setPen(pen);
        QPainterPath path;
        for (const SmithGridArc& arc : grid.arcs) {
            if (arc.level != level) continue;
            const QPointF c = map.toPixel(arc.cx, arc.cy);
            const double r = arc.radius * map.scale();
            const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
            // Moving to the arc's start opens a new subpath; without it arcTo would join the
            // previous arc to this one with a straight line.
            path.arcMoveTo(box, arc.startDeg);
            path.arcTo(box, arc.startDeg, arc.spanDeg);
        }
        for (const SmithGridSegment& s : grid.segments) {
            if (s.level != level) continue;
            path.moveTo(map.toPixel(s.re1, s.im1));
            path.lineTo(map.toPixel(s.re2, s.im2));
        }
        p.drawPath(path);
    }

    QFont font = baseFont;
    font.setPointSizeF(kLabelPointSize);
    p.setFont(font);
    p.setPen(QColor(0x60, 0x60, 0x60));
    const QFontMetricsF fm(font);
    for (const SmithGridLabel& label : grid.labels) {
        const QPointF at = map.toPixel(label.re, label.im);
        // Above the real axis for the resistance values, outside the circle for the reactances.
        QPointF textPos = at + QPointF(2, -2);
        // Left of the centre the text is shifted by its own width and ends 2 pixels before the
        // point, so it runs away from the circle instead of into it.
        if (label.im > 0) textPos = at + QPointF(label.re < 0 ? -fm.horizontalAdvance(label.text) - 2 : 2, -3);
        // drawText takes the baseline, so a label below the circle is lowered by the ascent to put
        // its top, not its baseline, under the point.
        if (label.im < 0)
            textPos = at + QPointF(label.re < 0 ? -fm.horizontalAdvance(label.text) - 2 : 2, fm.ascent() + 2);
        p.drawText(textPos, label.text);
    }

    // The frame lies just outside the plot area, where the clip would cut it off.
    p.setClipping(false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0x80, 0x80, 0x80));
    // With a plot from x = 10 to 110, the rectangle runs from 9 to 110 and its one-pixel lines
    // fall on columns 9 and 110, leaving columns 10 to 109 uncovered.
    p.drawRect(plot.adjusted(-1, -1, 0, 0));
}

QPointF smithTextAnchor(const SmithText& t, const SmithMapping& map, double wholeChartScale) {
    const QPointF at = map.toPixel(t.pos.x(), t.pos.y());
    if (t.lift == 0) return at;
    // Pixel y grows downwards, so raising means subtracting. The lift uses the scale of the whole
    // chart, not the zoomed one: a lift of 0.1 at 300 pixels per unit is 30 pixels at any zoom.
    return QPointF(at.x(), at.y() - t.lift * wholeChartScale);
}

void paintSmithPolylines(QPainter& p, const QList<SmithPolyline>& polylines, const SmithMapping& map) {
    p.setClipRect(map.plotRect());
    p.setRenderHint(QPainter::Antialiasing);
    for (const SmithPolyline& line : polylines) {
        QPen pen(line.color, 0);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawPolyline(toPixels(line.points, map));
    }
}

void paintSmithItems(QPainter& p, const SmithItems& items, const SmithMapping& map, double wholeChartScale,
                     const QFont& baseFont, const SmithColors& colors) {
    // Comes first so that symbols and texts lie over the traces. The clip and antialiasing it sets
    // stay in force for everything drawn below.
    paintSmithPolylines(p, items.polylines(), map);
    for (const SmithSymbol& s : items.symbols()) {
        const QPointF at = map.toPixel(s.pos.x(), s.pos.y());
        p.setPen(QPen(s.color, 1.5));
        if (s.type == kSmithSymbolMarker) {
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(at.x() - 4, at.y() - 4, 8, 8));
            p.setBrush(s.color);
            p.drawEllipse(at, 1.2, 1.2);
        } else {
            p.setBrush(s.color);
            p.drawEllipse(at, 3, 3);
        }
    }
    p.setBrush(Qt::NoBrush);
    for (const SmithText& t : items.texts()) {
        QFont font = baseFont;
        font.setPointSize(t.pointSize);
        p.setFont(font);
        p.setPen(t.color);
        const QFontMetricsF fm(font);
        const QPointF at = smithTextAnchor(t, map, wholeChartScale);
        const double width = fm.horizontalAdvance(t.text);
        const double x = t.leftJustified ? at.x() : at.x() - width / 2;
        // Centres the text's height on the anchor: with ascent 10 and descent 2 the baseline is 4
        // pixels below it, and the text spans 6 pixels up and 6 down.
        const double baseline = at.y() + (fm.ascent() - fm.descent()) / 2;
        // On a box of what lies behind the label (the diagram inside the unit circle, the plot area
        // outside it), so it stays readable over the traces.
        if (!t.text.isEmpty()) {
            // Decided by the text's own Γ position, before any lift is applied.
            const bool inside = std::hypot(t.pos.x(), t.pos.y()) <= 1;
            p.fillRect(QRectF(x - 2, baseline - fm.ascent(), width + 4, fm.ascent() + fm.descent()),
                       inside ? colors.diagram : colors.chart);
        }
        p.drawText(QPointF(x, baseline), t.text);
    }
}

void paintSmithCrossHair(QPainter& p, const SmithMapping& map, QPointF gamma, const QColor& color) {
    const QRectF plot = map.plotRect();
    const QPointF at = map.toPixel(gamma.x(), gamma.y());
    // The lines are exactly horizontal and vertical; antialiasing could smear them over two pixel
    // rows or columns.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(plot);
    p.setPen(QPen(color, 1, Qt::SolidLine));
    p.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
    p.drawLine(QPointF(plot.left(), at.y()), QPointF(plot.right(), at.y()));
}

}  // namespace corvane
