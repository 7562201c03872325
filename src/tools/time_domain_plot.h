#pragma once

// What the time-domain view draws and says, as plain values: the trace of the response shown
// against distance or time with its scale ranges and captions, the line that says which response is
// shown (and why low-pass is not available), and the texts of the marker and of the largest
// reflection. The view only hands these to its chart and labels.

#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "tools/time_domain.h"

namespace corvane {

enum class TdAxis { Distance, Time };

struct TdTrace {
    TdResponseKind shown = TdResponseKind::BandPassImpulse;
    // One point per sample: x in m or ns; y in ohms (the step) or as a reflection coefficient, held
    // within the vertical range so that an open end's infinite impedance runs along the top.
    std::vector<QPointF> points;
    std::vector<double> values;  // the samples as they are (an impedance may be infinite)
    double xLow = 0, xHigh = 1;
    double yLow = 0, yHigh = 1;
    QString xCaption;
    QString yCaption;
    QString info;        // which response is shown, and why low-pass is not when it is not
    QString resolution;  // the width of one reflection and the range, one way
};

// The response to show: the one wanted, or the band-pass impulse when low-pass is not available.
TdResponseKind shownResponse(const TimeDomainResponse& response, TdResponseKind wanted);

TdTrace timeDomainTrace(const TimeDomainResponse& response, const TimeDomainSettings& settings, TdResponseKind wanted,
                        TdAxis axis, double velocityFactor);

// The sample nearest to a place on the horizontal axis (clamped to the trace).
int nearestSample(const TdTrace& trace, double x);

// "Marker: 5.00 m, 50.52 ns: 148.3 Ω" (the value as the trace shows it).
QString markerText(const TdTrace& trace, const TimeDomainResponse& response, int index, double velocityFactor);

// "Distance to fault: 5.00 m (50.52 ns), |ρ| 0.951, return loss 0.4 dB".
QString faultText(const std::optional<FaultReading>& fault, double velocityFactor);

}  // namespace corvane
