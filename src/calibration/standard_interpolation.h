#pragma once

// Interpolation of a calibration standard to a sweep frequency.
//
// The interval of frequency f is the first k in 0..7999 with
//     (f > Freq[k] or |f - Freq[k]| <= 1e-7) and f < Freq[k+1],
// so a frequency equal (within 1e-7 MHz) to a table frequency uses that point and its successor, and
// the last table frequency finds no interval. Outside the table the result is left unchanged.
//
// The frequency tables are ascending up to the last measured point and then hold zeros (or what an
// earlier, longer set left there), so CalIntervalFinder finds the same k as a scan from 0 would:
// a binary search (or a step from the previous point's interval) over the ascending head of the
// table, and a scan of the tail only for a frequency the head does not cover and the tail could.

#include "core/session.h"
#include "math/cpx_math.h"

namespace corvane {

constexpr int kLastInterval = 7999;
constexpr double kFrequencyTolerance = 1e-7;

class CalIntervalFinder {
public:
    explicit CalIntervalFinder(const CalArray& freq);
    // The interval of f, or -1 when there is none.
    int locate(double f);

private:
    bool qualifies(int k, double f) const;
    int searchHead(double f);
    int scanTail(double f) const;

    const float* m_freq;
    int m_headEnd = 0;    // Freq[0..m_headEnd] is ascending (non-decreasing)
    float m_tailMax = 0;  // highest Freq[k+1] over the intervals k of the tail
    int m_hint = 0;       // interval of the previous frequency
};

// The plain scan from k = 0 for every frequency (reference for tests and the benchmark).
int findCalIntervalByScan(const CalArray& freq, double f);

// Straight-line interpolation of both rows between points k and k + 1, in double precision.
inline TComplex interpolateStandard(const CalReIm& rows, const CalArray& freq, int k, double f) {
    const double f0 = freq[k];
    const double width = static_cast<double>(freq[k + 1]) - f0;
    const double re0 = rows[0][k], im0 = rows[1][k];
    // Two equal neighbouring frequencies (a table measured with a tiny step) have no slope between
    // them: the reading of point k stands.
    if (width == 0) return Cpx(re0, im0);
    const double t = f - f0;
    const double re = re0 + t * (static_cast<double>(rows[0][k + 1]) - re0) / width;
    const double im = im0 + t * (static_cast<double>(rows[1][k + 1]) - im0) / width;
    return Cpx(re, im);
}

// The interpolated reading of one standard at f (MHz); `unchanged` is returned outside the table.
TComplex FindRefOpen(const RefCalibType& cal, double f, const TComplex& unchanged = {});
TComplex FindRefShort(const RefCalibType& cal, double f, const TComplex& unchanged = {});
TComplex FindRefLoad(const RefCalibType& cal, double f, const TComplex& unchanged = {});
TComplex FindTraOpen(const TraCalibType& cal, double f, const TComplex& unchanged = {});
TComplex FindTraThrough(const TraCalibType& cal, double f, const TComplex& unchanged = {});

}  // namespace corvane
