/*
 * Turns measured sweep data into layers, scales and polylines of a ChartModel.
 * setupCartesianLayers prepares the axes the traces are drawn against; addPlannedTraces maps each
 * planned TraceKind to a row of the trace table, and addCartesianTrace draws that row. The table
 * in cartesianTrace ties a row to its layer, data array and scale, and the functions that take an
 * index rely on its row order. showCartesianScales sets separately which vertical scales are
 * visible.
 */
#include "display/cartesian_plot.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace corvane::chart {

// The row number is shared with traceTicked, traceName and cartesianTraceIndex, so a row that is
// moved or added has to change in all four. An index outside 0 ... 8 is clamped to the nearest
// row.
const CartesianTrace& cartesianTrace(int index) {
    static const CartesianTrace traces[kCartesianTraceCount] = {
        {SWRLayer, &MeasDataType::SWR, &HeaderTypeMeas::ShowSWR, 1, 1},
        {RLLayer, &MeasDataType::RL, &HeaderTypeMeas::ShowRL, 2, 2},
        {PhaseRLLayer, &MeasDataType::PhaseRL, &HeaderTypeMeas::ShowPhRL, 0, 3},
        {ZLayer, &MeasDataType::Z, &HeaderTypeMeas::ShowZ, 3, 4},
        {PhaseZLayer, &MeasDataType::PhaseZ, &HeaderTypeMeas::ShowPhaseZ, 4, 7},
        {RLayer, &MeasDataType::R, &HeaderTypeMeas::ShowR, 3, 5},
        {XLayer, &MeasDataType::X, &HeaderTypeMeas::ShowX, 3, 6},
        {TLLayer, &MeasDataType::TL, &HeaderTypeMeas::ShowTL, 2, -1},
        {PhaseTLLayer, &MeasDataType::PhaseTL, &HeaderTypeMeas::ShowPhTL, 4, -1},
    };
    return traces[std::clamp(index, 0, kCartesianTraceCount - 1)];
}

// An index outside the table is not clamped as in cartesianTrace: it counts as not ticked.
bool traceTicked(const CurveSelection& c, int index) {
    switch (index) {
        case 0:
            return c.swr;
        case 1:
            return c.returnLoss;
        case 2:
            return c.phaseRL;
        case 3:
            return c.z;
        case 4:
            return c.phaseZ;
        case 5:
            return c.r;
        case 6:
            return c.x;
        case 7:
            return c.tl;
        case 8:
            return c.phaseTL;
        default:
            return false;
    }
}

void setupCartesianLayers(ChartModel& m) {
    for (int n = 1; n <= kLayerCount; ++n) {
        // Layer 1 owns the frequency axis, so it is not joint to itself; the labels layer gets a 0
        // ... 100 range of its own further down.
        if (n != 1 && n != LabelsLayer) m.setJointX(n, 1);
        m.setLayerVisible(n, true);
    }
    auto scale = [&](int layer, const char* caption, AxisSlot slot, double low, double high, bool log,
                     ColorRef colour) {
        m.editLayer(layer, [&](LayerSettings& l) {
            l.y = {low, high, log, false, QString::fromLatin1(caption), colour, slot};
        });
    };
    m.editLayer(
        1, [](LayerSettings& l) { l.x = {0.01, 200, false, true, QStringLiteral("MHz"), kBlack, AxisSlot::Bottom}; });
    scale(SWRLayer, "SWR", AxisSlot::LeftOuter, 1, 30, true, kRed);
    scale(RLLayer, "RL/TL", AxisSlot::LeftInner, -100, 5, false, kBlue);
    scale(ZLayer, "Z-R-X", AxisSlot::RightInner, -500, 500, false, kOlive);
    scale(PhaseRLLayer, "Phase", AxisSlot::RightOuter, -180, 180, false, kFuchsia);
    // These five layers borrow a scale, so the nine traces need just the four set up above.
    // Changing the range of ZLayer therefore also affects R and X.
    m.setJointY(RLayer, ZLayer);
    m.setJointY(XLayer, ZLayer);
    m.setJointY(PhaseTLLayer, PhaseRLLayer);
    m.setJointY(TLLayer, RLLayer);
    m.setJointY(PhaseZLayer, PhaseRLLayer);
    m.setRangeY(MarkerLayer, 0, 100);
    m.setRangeX(LabelsLayer, 0, 100);
    m.setRangeY(LabelsLayer, 0, 100);
    m.setGridDx(25);
    std::vector<LegendCurve> legend;
    for (int i = 0; i < kCartesianTraceCount; ++i) legend.push_back({cartesianTrace(i).layer, traceName(i)});
    m.setLegendCurves(std::move(legend));
}

QString traceName(int index) {
    static const char* const names[kCartesianTraceCount] = {
        "SWR", "Return Loss", "Phase (RL)", "Z", "Phase (Z)", "R", "X", "Transmission Loss", "Phase (TL)"};
    return QString::fromLatin1(names[std::clamp(index, 0, kCartesianTraceCount - 1)]);
}

bool isPhaseTrace(int index) {
    const int layer = cartesianTrace(index).layer;
    return layer == PhaseRLLayer || layer == PhaseZLayer || layer == PhaseTLLayer;
}

std::vector<std::vector<QPointF>> splitAtPhaseWraps(std::vector<QPointF> points) {
    std::vector<std::vector<QPointF>> pieces;
    std::vector<QPointF> piece;
    for (const QPointF& point : points) {
        // Phases of 170, 179, -178 and -170 degrees jump by 357 between the second and third
        // point, which gives the pieces {170, 179} and {-178, -170}. A jump of exactly 180 does
        // not break the trace.
        if (!piece.empty() && std::abs(point.y() - piece.back().y()) > kPhaseWrapJump)
            pieces.push_back(std::move(piece));
        // After the move above the piece is empty, so this point opens the next one. No point is
        // lost or repeated.
        piece.push_back(point);
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

ColorRef traceColour(const Session& session, int index, bool keepS11S21) {
    int colour = 0;
    switch (cartesianTrace(index).layer) {
        case SWRLayer:
            colour = session.ColSWR;
            break;
        case RLLayer:
            colour = session.ColRL_TL;
            break;
        case ZLayer:
            colour = session.ColZ;
            break;
        case RLayer:
            colour = session.ColR;
            break;
        case XLayer:
            colour = session.ColX;
            break;
        case TLLayer:
            colour = keepS11S21 ? int(kRed) : session.ColRL_TL;
            break;
        default:
            colour = session.ColPhase;
            break;
    }
    // Keeps the low 24 bits, so anything in the top byte of a session colour is dropped.
    return static_cast<ColorRef>(colour) & 0x00FFFFFFu;
}

void addCartesianTrace(ChartModel& m, const Session& session, int index, const MeasDataType& meas, bool keepS11S21) {
    const CartesianTrace& trace = cartesianTrace(index);
    // The layer, colour, pen style and tag are set on the model before the polylines, since
    // addPolyline is given nothing but points.
    m.setActiveLayer(trace.layer);
    m.setDataColor(traceColour(session, index, keepS11S21));
    m.setPenStyle(PenStyle::Solid);
    m.setLayerVisible(trace.layer, true);
    if (trace.scaleLayer > 0) m.editLayer(trace.scaleLayer, [](LayerSettings& l) { l.y.visible = true; });
    m.setClassDefault(trace.layer);
    m.setDataTag(trace.layer);
    // The loop below includes the last step, so n steps give n + 1 points and 0 steps give one.
    // With the cap, kMaxSteps is the highest index read from Freq and the values. A negative count
    // draws nothing, though the layer is already shown by then.
    const int steps = std::min(session.StepsToScan, kMaxSteps);
    if (steps < 0) return;
    std::vector<QPointF> points;
    points.reserve(static_cast<size_t>(steps) + 1);
    const auto& values = meas.*trace.values;
    for (int i = 0; i <= steps; ++i)
        points.emplace_back(meas.Freq[static_cast<size_t>(i)], static_cast<double>(values[static_cast<size_t>(i)]));
    if (!isPhaseTrace(index)) {
        m.addPolyline(std::move(points));
        return;
    }
    for (std::vector<QPointF>& piece : splitAtPhaseWraps(std::move(points))) m.addPolyline(std::move(piece));
}

int cartesianTraceIndex(TraceKind kind) {
    switch (kind) {
        case TraceKind::SWR:
            return 0;
        case TraceKind::RL:
            return 1;
        case TraceKind::PhaseRL:
            return 2;
        case TraceKind::Z:
            return 3;
        case TraceKind::PhaseZ:
            return 4;
        case TraceKind::R:
            return 5;
        case TraceKind::X:
            return 6;
        case TraceKind::TL:
            return 7;
        case TraceKind::PhaseTL:
            return 8;
    }
    // The switch has no default, so a compiler can warn when a TraceKind is left out. A value
    // outside the enumerators ends here as row 0, SWR.
    return 0;
}

void addPlannedTraces(ChartModel& m, const Session& session, const std::vector<TraceKind>& traces, bool keepS11S21) {
    for (const TraceKind kind : traces)
        addCartesianTrace(m, session, cartesianTraceIndex(kind), session.MeasData, keepS11S21);
}

// Switching the four scale owners is enough, as the other traces are joint to them. The RL/TL and
// phase scales serve both modes and so do not depend on reflection.
void showCartesianScales(ChartModel& m, const CurveSelection& c, bool reflection) {
    auto show = [&](int layer, bool visible) {
        m.editLayer(layer, [visible](LayerSettings& l) { l.y.visible = visible; });
    };
    show(SWRLayer, c.swr && reflection);
    show(ZLayer, (c.r || c.z || c.x) && reflection);
    show(RLLayer, c.returnLoss || c.tl);
    show(PhaseRLLayer, c.phaseZ || c.phaseRL || c.phaseTL);
}

}  // namespace corvane::chart
