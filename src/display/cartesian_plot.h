#pragma once

// What the cartesian chart shows, on its ChartModel alone: the layers and scales as the program sets
// them up, the nine trace routines, the traces drawn after a sweep and which vertical scales show.
// The cartesian view on screen and the command-line tool's chart image both draw through these.

#include <vector>

#include "calibration/correction.h"
#include "core/session.h"
#include "display/chart_model.h"
#include "display/chart_readout.h"

namespace corvane::chart {

constexpr int kCartesianTraceCount = 9;

// One row per trace, in the curve menu's order: SWR, return loss, its phase, |Z|, phase of Z, R, X,
// transmission loss and its phase.
struct CartesianTrace {
    int layer;
    PointArray<Extended> MeasDataType::*values;
    bool HeaderTypeMeas::*showFlag;
    int scaleLayer;  // owner of the vertical scale the routine makes visible; 0: none
    int panel;       // status panel emptied when the curve is unticked; -1: none
};
const CartesianTrace& cartesianTrace(int index);

// Whether the curve of the trace table's row is ticked.
bool traceTicked(const CurveSelection& curves, int index);

// The curve's name as the curve menu gives it ("SWR", "Return Loss", ...), which the legend shows.
QString traceName(int index);

// Whether the trace of the table's row is a phase (in degrees, wrapping at +-180).
bool isPhaseTrace(int index);

// A phase that jumps by more than this between adjacent points has wrapped around: the trace breaks
// there instead of drawing a stroke across the whole scale.
constexpr double kPhaseWrapJump = 180;

// The points cut into pieces at every wrap of the phase.
std::vector<std::vector<QPointF>> splitAtPhaseWraps(std::vector<QPointF> points);

// The layers and scales of the cartesian chart: the frequency axis of layer 1 (0.01 ... 200 MHz,
// every other layer but the labels' joint to it), the SWR, RL/TL, Z-R-X and phase scales with the
// layers joint to them, the marker and label layers' own ranges, the grid spacing and the curves the
// legend names.
void setupCartesianLayers(ChartModel& m);

// The colour the trace of the table's row is drawn in: the session's colour of that trace (the
// transmission loss is red while s11&s21 are kept).
ColorRef traceColour(const Session& session, int index, bool keepS11S21);

// Adds the trace of the table's row for points 0 ... StepsToScan of `meas`, in the session's colour
// of that trace (the transmission loss is red while s11&s21 are kept), and shows its layer and scale.
// A phase trace is one polyline per piece between wraps.
void addCartesianTrace(ChartModel& m, const Session& session, int index, const MeasDataType& meas, bool keepS11S21);

// The trace table's row of a trace of the correction's display plan.
int cartesianTraceIndex(TraceKind kind);

// The traces a sweep draws, in the order of its display plan, from the session's MeasData.
void addPlannedTraces(ChartModel& m, const Session& session, const std::vector<TraceKind>& traces, bool keepS11S21);

// Shows the vertical scales the ticked curves of the mode use and hides the others.
void showCartesianScales(ChartModel& m, const CurveSelection& curves, bool reflection);

}  // namespace corvane::chart
