#pragma once

// Correction of a decoded sweep: for each point the calibration standards of the active set are
// interpolated to the point's frequency, the one-port (reflection) or open/through (transmission)
// correction is applied, Γ is optionally rotated for a cable offset, and every derived quantity is
// stored in MeasData. What the windows must then draw is returned as a DisplayPlan; the functions
// themselves touch no widget.

#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "core/result.h"
#include "core/session.h"
#include "math/cpx_math.h"

namespace corvane {

// Ticks of the reflection trace menu items puSWR, puReturnLoss, puPhaseRL, puX, puR, puZ, puPhaseZ.
struct ReflectionTraceTicks {
    bool SWR = false;
    bool ReturnLoss = false;
    bool PhaseRL = false;
    bool X = false;
    bool R = false;
    bool Z = false;
    bool PhaseZ = false;
    bool any() const { return SWR || ReturnLoss || PhaseRL || X || R || Z || PhaseZ; }
};

// Ticks of puTL and puPhaseTL.
struct TransmissionTraceTicks {
    bool TL = false;
    bool PhaseTL = false;
    bool any() const { return TL || PhaseTL; }
};

// The cable-offset window's settings (cbUseCableOffset, nioTid, nioVF, nioMechLength); off by default.
struct CableOffsetSettings {
    bool use = false;
    Extended delayNs = 0;
    Extended velocityFactor = 1;
    Extended mechanicalLength = 0;
};

// Chart options that decide what is cleared and drawn.
struct ChartOptions {
    bool keepTraces = false;          // puKeepTraces
    bool keepS11S21 = false;          // puKeeps11s21
    bool smithKeepTraces = false;     // smith_keeptraces
    bool fieldStrengthMeter = false;  // tbFSM down
};

enum class TraceKind { SWR, R, X, Z, PhaseZ, RL, PhaseRL, TL, PhaseTL };

// What the display does after a correction, in this order: clear the chart (and the Smith chart),
// switch the grid off, draw the traces in the listed order, redraw the chart under graphDrawingLock,
// restore the dotted grid, draw the Smith chart.
struct DisplayPlan {
    bool ran = false;  // the sweep was corrected and MeasData filled
    bool clearChart = false;
    bool clearSmith = false;  // the Smith chart and its marker chart
    bool gridOffForDrawing = false;
    std::vector<TraceKind> traces;
    bool findMinSWR = false;  // the antenna tune window wants the minimum SWR of this sweep
    bool drawSmith = false;
    std::optional<Extended> fieldStrength;  // the meter mFSM's value, with the field strength meter on
};

// Between the correction of a sweep and the quantities derived from it: sees the corrected Γ
// (reflection, after the cable offset) or S21 (transmission) of the sweep's points and may replace
// them. The running average of sweeps is one; what it leaves is what every display, marker, tool and
// export of the sweep reads.
class CorrectedSweepFilter {
public:
    virtual ~CorrectedSweepFilter() = default;
    // session: the sweep's range, steps and the set that corrected it; re and im: points 0 ... n − 1.
    virtual void filterCorrected(const Session& session, bool reflection, const CableOffsetSettings& cable,
                                 std::span<Extended> re, std::span<Extended> im) = 0;
};

// Γ rotated by the phase a delay of tidNs nanoseconds gives at fMHz: 360 · tid · f degrees. The
// magnitude is unchanged; velocityFactor and mechanicalLength are carried for the caller's record, the
// delay alone sets the angle.
TComplex CableOffset(const TComplex& rho, Extended tidNs, Extended velocityFactor, Extended mechanicalLength,
                     double fMHz);

// Reflection correction of MeasData.ReIm (points 0..StepsToScan) with RefCal. Does nothing unless a
// reflection trace is ticked. Raises CpxDivError on a degenerate calibration or Γ exactly 1.
DisplayPlan CalcDisplayRef(Session& session, const ReflectionTraceTicks& ticks, const ChartOptions& options,
                           const CableOffsetSettings& cable = {}, CorrectedSweepFilter* filter = nullptr);
// Transmission correction with TraCal. Does nothing unless TL or Phase (TL) is ticked. Raises
// CpxDivError where the through reading equals the open reading.
DisplayPlan CalcDisplayTra(Session& session, const TransmissionTraceTicks& ticks, const ChartOptions& options,
                           CorrectedSweepFilter* filter = nullptr);

// Mean magnitude of the uncorrected readings divided by 50: the field-strength meter's value.
Extended fieldStrengthOf(const MeasDataType& meas, int steps);

// What the end of a sweep needs from the main window: which mode button is down (tbRef or tbTra), the
// trace ticks, the chart options and the cable offset.
struct SweepEndInput {
    bool reflectionDown = false;    // tbRef
    bool transmissionDown = false;  // tbTra
    ReflectionTraceTicks reflection;
    TransmissionTraceTicks transmission;
    ChartOptions chart;
    CableOffsetSettings cable;
    CorrectedSweepFilter* filter = nullptr;  // the running average of sweeps, when one is in use
};

// The correction of a decoded sweep, as the program, the command-line tool and the tests run it: with
// tbTra down the transmission correction, with tbRef down the reflection correction. The plan says
// what to draw; the failure is the division's message ("CpxDiv: division by zero").
Result<DisplayPlan> correctSweep(Session& session, const SweepEndInput& input);

// What a sweep with these ticks and options draws, without correcting anything (the plan correctSweep
// returns for the same input).
DisplayPlan displayPlanFor(const Session& session, const SweepEndInput& input);

}  // namespace corvane
