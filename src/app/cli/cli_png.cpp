#include "app/cli/cli_png.h"

#include <QImage>

#include "display/cartesian_plot.h"
#include "display/chart_images.h"
#include "display/chart_markers.h"
#include "display/chart_painter.h"
#include "display/mode_switches.h"
#include "tools/limit_lines_chart.h"

namespace corvane {

namespace {

// The trace of each "Curves" key, in the keys' order.
constexpr TraceItem kCurveTraces[kCurveCount] = {
    TraceItem::SWR, TraceItem::ReturnLoss, TraceItem::PhaseRL, TraceItem::Z,
    TraceItem::X,   TraceItem::R,          TraceItem::TL,      TraceItem::PhaseTL,
};

bool isReflectionCurve(int key) { return key != kCurveTL && key != kCurvePhTL; }

// The curve selection of the chart from the "Curves" ticks (the phase of Z has no key).
chart::CurveSelection curveSelection(const std::array<bool, kCurveCount>& curves) {
    chart::CurveSelection c;
    auto on = [&](TraceItem item) {
        for (int i = 0; i < kCurveCount; ++i)
            if (kCurveTraces[i] == item) return curves[static_cast<size_t>(i)];
        return false;
    };
    c.swr = on(TraceItem::SWR);
    c.returnLoss = on(TraceItem::ReturnLoss);
    c.phaseRL = on(TraceItem::PhaseRL);
    c.z = on(TraceItem::Z);
    c.x = on(TraceItem::X);
    c.r = on(TraceItem::R);
    c.tl = on(TraceItem::TL);
    c.phaseTL = on(TraceItem::PhaseTL);
    return c;
}

// The end of a sweep as the chart's curve ticks make it, in one mode, nothing kept.
SweepEndInput sweepEndInputOf(const chart::CurveSelection& c, bool reflection) {
    SweepEndInput in;
    in.reflectionDown = reflection;
    in.transmissionDown = !reflection;
    in.reflection = {c.swr, c.returnLoss, c.phaseRL, c.x, c.r, c.z, c.phaseZ};
    in.transmission = {c.tl, c.phaseTL};
    return in;
}

}  // namespace

std::array<bool, kCurveCount> chartCurvesForMode(const std::array<bool, kCurveCount>& stored, bool reflection) {
    std::array<bool, kCurveCount> curves{};
    bool any = false;
    for (int i = 0; i < kCurveCount; ++i) {
        curves[static_cast<size_t>(i)] = stored[static_cast<size_t>(i)] && isReflectionCurve(i) == reflection;
        any = any || curves[static_cast<size_t>(i)];
    }
    if (any) return curves;
    const ModeSwitchState state = reflection ? Reflection() : Transmission();
    for (int i = 0; i < kCurveCount; ++i)
        curves[static_cast<size_t>(i)] = state.trace(kCurveTraces[i]).checked.value_or(false);
    return curves;
}

QString renderSweepChartPng(Session& session, const CliChartRequest& request) {
    // The desktop program's trace colours when no colour settings have been applied.
    if (session.ColSWR == 0 && session.ColRL_TL == 0 && session.ColPhase == 0 && session.ColZ == 0 &&
        session.ColX == 0 && session.ColR == 0) {
        session.ColSWR = 255;
        session.ColRL_TL = 0xFF0000;
        session.ColPhase = 3355545;
        session.ColZ = 32896;
        session.ColX = 0xFF00FF;
        session.ColR = 52275;
    }
    // The chart as the desktop program's cartesian view sets it up and redraws it after a sweep,
    // with the grid off and no traces kept.
    const chart::CurveSelection curves = curveSelection(chartCurvesForMode(request.curves, request.reflection));
    chart::ChartModel model;
    chart::setupCartesianLayers(model);
    session.GridOn = false;
    model.setRangeX(1, static_cast<double>(session.SweepStart), static_cast<double>(session.SweepStop));
    model.setCaption(request.caption);
    chart::showCartesianScales(model, curves, request.reflection);
    model.clearGraf();
    chart::freeLabelColumns(session);
    chart::addPlannedTraces(model, session, displayPlanFor(session, sweepEndInputOf(curves, request.reflection)).traces,
                            curves.keepS11S21);
    if (request.limits) drawLimitLines(model, session, *request.limits, curves, request.reflection);

    QImage image(request.width, request.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    chart::renderChart(image, model, chart::Margins{});

    const Status saved = chart::savePictureAs(image, request.path, QByteArrayLiteral("PNG"), DashName::StandardOutput);
    return saved ? QString() : saved.error();
}

}  // namespace corvane
