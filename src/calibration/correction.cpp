#include "calibration/correction.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calibration/standard_interpolation.h"
#include "math/measurement_math.h"

namespace corvane {

namespace {

int pointCount(const Session& session) { return std::clamp(session.StepsToScan, 0, kMaxSteps) + 1; }

// Finds the interval once per point and interpolates every standard of the set with it.
template <std::size_t N>
struct StandardsAt {
    CalIntervalFinder finder;
    const CalArray& freq;
    std::array<const CalReIm*, N> rows;
    std::array<TComplex, N> values{};  // zero until a point has found an interval

    void update(double f) {
        const int k = finder.locate(f);
        if (k < 0) return;  // outside the table: the previous point's readings stand
        for (std::size_t s = 0; s < N; ++s) values[s] = interpolateStandard(*rows[s], freq, k, f);
    }
};

// Runs work(begin, end) over the points 0 ... points - 1 in blocks of a few hundred, in order.
template <typename Work>
void forEachBlock(int points, Work&& work) {
    constexpr int kBlock = 512;
    for (int begin = 0; begin < points; begin += kBlock) work(begin, std::min(points, begin + kBlock));
}

TComplex at(const RefArray& source, int i) { return Cpx(source[0][i], source[1][i]); }

// For one point of a sweep: its frequency as accumulated from the start, and the interval k and
// frequency f its standards are interpolated at (those of the last point inside the table; k < 0
// before any).
struct IntervalAt {
    double pointFreq;
    int k;
    double f;
};

std::vector<IntervalAt> intervalsOfSweep(const CalArray& table, int points, double start, double step) {
    std::vector<IntervalAt> out(static_cast<size_t>(points));
    CalIntervalFinder finder(table);
    double freqNow = start;
    int k = -1;
    double f = 0;
    for (int i = 0; i < points; ++i) {
        const int found = finder.locate(freqNow);
        if (found >= 0) {
            k = found;
            f = freqNow;
        }
        out[static_cast<size_t>(i)] = {freqNow, k, f};
        freqNow += step;
    }
    return out;
}

void store(RefArray& target, int i, const TComplex& z) {
    target[0][i] = z.re;
    target[1][i] = z.im;
}

// The reflection drawing: the chart cleared unless traces are kept, the Smith chart unless its traces
// are kept, the ticked traces in the redraw order SWR, R, X, Z, phase of Z, RL, phase of RL.
DisplayPlan reflectionPlan(const Session& session, const ReflectionTraceTicks& ticks, const ChartOptions& options) {
    DisplayPlan plan;
    if (!ticks.any()) return plan;
    plan.ran = true;
    plan.clearChart = !options.keepTraces && !options.keepS11S21;
    plan.clearSmith = !options.smithKeepTraces;
    plan.gridOffForDrawing = session.GridOn;
    const std::pair<bool, TraceKind> order[] = {
        {ticks.SWR, TraceKind::SWR},
        {ticks.R, TraceKind::R},
        {ticks.X, TraceKind::X},
        {ticks.Z, TraceKind::Z},
        {ticks.PhaseZ, TraceKind::PhaseZ},
        {ticks.ReturnLoss, TraceKind::RL},
        {ticks.PhaseRL, TraceKind::PhaseRL},
    };
    for (const auto& [ticked, kind] : order)
        if (ticked) plan.traces.push_back(kind);
    plan.findMinSWR = session.MinSWR;
    plan.drawSmith = true;
    return plan;
}

// The transmission drawing: the chart cleared unless traces are kept, TL and its phase; no Smith chart.
DisplayPlan transmissionPlan(const Session& session, const TransmissionTraceTicks& ticks, const ChartOptions& options) {
    DisplayPlan plan;
    if (!ticks.any()) return plan;
    plan.ran = true;
    plan.clearChart = !options.keepTraces && !options.keepS11S21;
    plan.gridOffForDrawing = session.GridOn;
    if (ticks.TL) plan.traces.push_back(TraceKind::TL);
    if (ticks.PhaseTL) plan.traces.push_back(TraceKind::PhaseTL);
    return plan;
}

}  // namespace

TComplex CableOffset(const TComplex& rho, Extended tidNs, Extended /*velocityFactor*/, Extended /*mechanicalLength*/,
                     double fMHz) {
    const Extended period = 1 / (static_cast<Extended>(fMHz) * 1e6L);
    const Extended degrees = 360 * (tidNs * 1e-9L) / period;
    TComplexPolar p = ConvertRectToPolar(rho);
    p.phi += degrees * kPi / 180;
    return ConvertPolarToRect(p);
}

DisplayPlan CalcDisplayRef(Session& session, const ReflectionTraceTicks& ticks, const ChartOptions& options,
                           const CableOffsetSettings& cable, CorrectedSweepFilter* filter) {
    if (!ticks.any()) return {};
    MeasDataType& m = session.MeasData;
    const int points = pointCount(session);
    const double start = static_cast<double>(session.SweepStart);
    const double freqStep = (static_cast<double>(session.SweepStop) - start) / points;

    const RefCalibType& cal = session.RefCal;
    // Which table interval serves each point is found in order, with the moving search; a point
    // outside the table takes the readings of the last point that had one (zero before any).
    const std::vector<IntervalAt> intervals = intervalsOfSweep(cal.Freq, points, start, freqStep);
    // The per-point quantities run in blocks of points, one after the other, and within a block in
    // passes, one quantity at a time: the points of a pass are independent, so the processor overlaps
    // the long extended-precision divisions, logarithms and arc tangents of neighbouring points
    // instead of waiting for each in turn, and a block's values are still in the cache for the next
    // pass. Every value is the one a single pass in order gives. (Threads do not pay here: the whole
    // correction takes under 2 ms on one core, and starting and joining threads on a busy machine
    // costs more than they save.)
    forEachBlock(points, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const IntervalAt& interval = intervals[static_cast<size_t>(i)];
            if (interval.k < 0) {
                for (RefArray* row : {&m.RefOpen, &m.RefShort, &m.RefLoad}) store(*row, i, TComplex{});
                continue;
            }
            store(m.RefOpen, i, interpolateStandard(cal.OpenReIm, cal.Freq, interval.k, interval.f));
            store(m.RefShort, i, interpolateStandard(cal.ShortReIm, cal.Freq, interval.k, interval.f));
            store(m.RefLoad, i, interpolateStandard(cal.LoadReIm, cal.Freq, interval.k, interval.f));
        }
        for (int i = begin; i < end; ++i) {
            const TComplex rho =
                FindRHO(at(m.RefOpen, i), at(m.RefShort, i), at(m.RefLoad, i), Cpx(m.ReIm[0][i], m.ReIm[1][i]));
            m.RhoReIm[0][i] = rho.re;
            m.RhoReIm[1][i] = rho.im;
        }
        if (cable.use) {
            for (int i = begin; i < end; ++i) {
                const TComplex rho =
                    CableOffset(Cpx(m.RhoReIm[0][i], m.RhoReIm[1][i]), cable.delayNs, cable.velocityFactor,
                                cable.mechanicalLength, intervals[static_cast<size_t>(i)].pointFreq);
                m.RhoReIm[0][i] = rho.re;
                m.RhoReIm[1][i] = rho.im;
            }
        }
    });
    // The corrected Γ of the whole sweep, before anything is derived from it.
    if (filter)
        filter->filterCorrected(session, true, cable, std::span(m.RhoReIm[0]).first(static_cast<size_t>(points)),
                                std::span(m.RhoReIm[1]).first(static_cast<size_t>(points)));
    forEachBlock(points, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const Extended mag = FindMag(Cpx(m.RhoReIm[0][i], m.RhoReIm[1][i]));
            m.RL[i] = FindRL(mag);
            m.SWR[i] = FindSWR(mag);
        }
        for (int i = begin; i < end; ++i) m.PhaseRL[i] = FindPhaseRL(Cpx(m.RhoReIm[0][i], m.RhoReIm[1][i]));
        for (int i = begin; i < end; ++i) {
            const TComplex z = FindImpedance(Cpx(m.RhoReIm[0][i], m.RhoReIm[1][i]));  // R and X in one division
            m.R[i] = z.re;
            m.X[i] = z.im;
            m.Z[i] = FindZ(z.im, z.re);
        }
        for (int i = begin; i < end; ++i) m.PhaseZ[i] = FindPhaseZ(m.X[i], m.R[i]);
    });

    HeaderTypeMeas& h = m.Header;
    h.ShowSWR = h.ShowSWR || ticks.SWR;
    h.ShowR = h.ShowR || ticks.R;
    h.ShowX = h.ShowX || ticks.X;
    h.ShowZ = h.ShowZ || ticks.Z;
    h.ShowPhaseZ = h.ShowPhaseZ || ticks.PhaseZ;
    h.ShowRL = h.ShowRL || ticks.ReturnLoss;
    h.ShowPhRL = h.ShowPhRL || ticks.PhaseRL;
    h.Start = session.SweepStart;
    h.Stop = session.SweepStop;
    return reflectionPlan(session, ticks, options);
}

DisplayPlan CalcDisplayTra(Session& session, const TransmissionTraceTicks& ticks, const ChartOptions& options,
                           CorrectedSweepFilter* filter) {
    if (!ticks.any()) return {};
    MeasDataType& m = session.MeasData;
    const int points = pointCount(session);
    const double start = static_cast<double>(session.SweepStart);
    const double freqStep = (static_cast<double>(session.SweepStop) - start) / points;
    double freqNow = start;

    const TraCalibType& cal = session.TraCal;
    StandardsAt<2> standards{CalIntervalFinder(cal.Freq), cal.Freq, {&cal.OpenReIm, &cal.ThroughReIm}};
    for (int i = 0; i < points; ++i) {
        standards.update(freqNow);
        const TComplex& open = standards.values[0];
        const TComplex& through = standards.values[1];
        const TComplex s21 = FindRHOTra(open, through, Cpx(m.ReIm[0][i], m.ReIm[1][i]));
        store(m.TraOpen, i, open);
        store(m.TraThrough, i, through);
        m.RHOTra[0][i] = s21.re;
        m.RHOTra[1][i] = s21.im;
        freqNow += freqStep;
    }
    // The corrected S21 of the whole sweep, before its loss and phase are derived from it.
    if (filter)
        filter->filterCorrected(session, false, CableOffsetSettings{},
                                std::span(m.RHOTra[0]).first(static_cast<size_t>(points)),
                                std::span(m.RHOTra[1]).first(static_cast<size_t>(points)));
    for (int i = 0; i < points; ++i) {
        const TComplex s21 = Cpx(m.RHOTra[0][i], m.RHOTra[1][i]);
        m.TL[i] = FindTL(s21);
        m.PhaseTL[i] = FindPhaseTL(s21);
    }

    if (ticks.TL) m.Header.ShowTL = true;
    if (ticks.PhaseTL) m.Header.ShowPhTL = true;
    DisplayPlan plan = transmissionPlan(session, ticks, options);
    if (options.fieldStrengthMeter) plan.fieldStrength = fieldStrengthOf(m, session.StepsToScan);
    return plan;
}

Extended fieldStrengthOf(const MeasDataType& meas, int steps) {
    const int points = std::clamp(steps, 0, kMaxSteps) + 1;
    Extended sum = 0;
    for (int i = 0; i < points; ++i) sum += CpxAbs(Cpx(meas.ReIm[0][i], meas.ReIm[1][i]));
    return sum / points / 50;
}

Result<DisplayPlan> correctSweep(Session& session, const SweepEndInput& input) {
    try {
        DisplayPlan plan;
        if (input.transmissionDown) plan = CalcDisplayTra(session, input.transmission, input.chart, input.filter);
        if (input.reflectionDown)
            plan = CalcDisplayRef(session, input.reflection, input.chart, input.cable, input.filter);
        return plan;
    } catch (const CpxDivError& e) {
        return Result<DisplayPlan>::failure(QString::fromLatin1(e.what()));
    }
}

DisplayPlan displayPlanFor(const Session& session, const SweepEndInput& input) {
    DisplayPlan plan;
    if (input.transmissionDown) plan = transmissionPlan(session, input.transmission, input.chart);
    if (input.reflectionDown) plan = reflectionPlan(session, input.reflection, input.chart);
    return plan;
}

}  // namespace corvane
