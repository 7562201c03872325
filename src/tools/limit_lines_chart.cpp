/*
 * Redraws the limit segments as horizontal lines, borrowing the chart model's layer, colour, pen
 * and class while it draws.
 */
#include "tools/limit_lines_chart.h"

#include "display/cartesian_plot.h"

namespace corvane {

void drawLimitLines(chart::ChartModel& model, const Session& session, const LimitTables& tables,
                    const chart::CurveSelection& curves, bool reflection) {
    // Done before the test flag is looked at, so switching the test off also clears the old lines.
    model.removeItemsByClass(kLimitLineClass);
    if (!tables.test) return;
    const int layer = model.activeLayer();
    const chart::ColorRef colour = model.dataColor();
    const int itemClass = model.classDefault();
    model.setClassDefault(kLimitLineClass);
    model.setDataTag(kLimitLineClass);
    for (int curve = 0; curve < kLimitCurveCount; ++curve) {
        // With keepS11S21 set, ticked curves of both modes are drawn, whatever reflection says.
        const bool ofMode = limitCurve(curve).reflection == reflection || curves.keepS11S21;
        if (!ofMode || !chart::traceTicked(curves, curve)) continue;
        model.setActiveLayer(chart::cartesianTrace(curve).layer);
        model.setDataColor(chart::traceColour(session, curve, curves.keepS11S21));
        model.setPenStyle(chart::PenStyle::Dashed);
        // A segment with both limits gives two separate lines, one with a single limit gives one.
        for (const LimitSegment& s : tables.segments[static_cast<size_t>(curve)])
            for (const std::optional<double>& value : {s.upper, s.lower})
                if (value) model.addPolyline(std::vector<QPointF>{{s.startMHz, *value}, {s.stopMHz, *value}});
    }
    model.setPenStyle(chart::PenStyle::Solid);
    model.setActiveLayer(layer);
    model.setDataColor(colour);
    model.setClassDefault(itemClass);
    model.setDataTag(itemClass);
}

}  // namespace corvane
