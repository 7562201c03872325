/*
 * Looks up a calibration standard's reading at a sweep frequency by finding the table interval
 * that holds it and interpolating between its end points. The finder splits the table into a head
 * that does not descend and a tail; locate tries the head by hint or binary search and turns to
 * the tail only when that fails. The Find functions go through findWith, which builds a new finder
 * for each call, so no hint carries over between them.
 */
#include "calibration/standard_interpolation.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

bool qualifiesAt(const float* freq, int k, double f) {
    const double lo = freq[k];
    return (f > lo || std::fabs(f - lo) <= kFrequencyTolerance) && f < static_cast<double>(freq[k + 1]);
}

TComplex findWith(const CalReIm& rows, const CalArray& freq, double f, const TComplex& unchanged) {
    CalIntervalFinder finder(freq);
    const int k = finder.locate(f);
    return k < 0 ? unchanged : interpolateStandard(rows, freq, k, f);
}

}  // namespace

CalIntervalFinder::CalIntervalFinder(const CalArray& freq) : m_freq(freq.data()) {
    // Frequencies 1, 2, 3, 0, 0 stop this at 2: intervals 0 and 1 form the head, and interval 2,
    // from 3 down to 0, begins the tail.
    int end = 0;
    while (end < kLastInterval + 1 && freq[end] <= freq[end + 1]) ++end;
    m_headEnd = end;
    m_tailMax = -INFINITY;
    for (int k = end; k <= kLastInterval; ++k) m_tailMax = std::max(m_tailMax, freq[k + 1]);
}

bool CalIntervalFinder::qualifies(int k, double f) const { return qualifiesAt(m_freq, k, f); }

// Over the ascending head, the first k with f < Freq[k+1] is the only candidate: every earlier k fails
// that test, and every later one has Freq[k] at least as high, so it fails the lower test whenever
// this one does.
int CalIntervalFinder::searchHead(double f) {
    if (m_headEnd == 0) return -1;
    int candidate = -1;
    // A sweep in small rising steps tends to stay in the last interval or enter the next, so both
    // are tried before the binary search.
    const int h = m_hint;
    if (h < m_headEnd && m_freq[h] <= f && f < m_freq[h + 1]) {
        candidate = h;
    } else if (h + 1 < m_headEnd && m_freq[h + 1] <= f && f < m_freq[h + 2]) {
        candidate = h + 1;
    } else {
        const float* first = m_freq + 1;
        const float* last = m_freq + m_headEnd + 1;
        const float* above = std::upper_bound(first, last, f, [](double v, float e) { return v < e; });
        if (above == last) return -1;
        candidate = static_cast<int>(above - m_freq) - 1;
    }
    // Needed for f below Freq[0]: the search then offers interval 0, which holds only if f is
    // within the tolerance of its lower end.
    if (!qualifies(candidate, f)) return -1;
    m_hint = candidate;
    return candidate;
}

int CalIntervalFinder::scanTail(double f) const {
    if (!(f < m_tailMax)) return -1;  // no tail interval has an upper end above f
    for (int k = m_headEnd; k <= kLastInterval; ++k)
        if (qualifies(k, f)) return k;
    return -1;
}

int CalIntervalFinder::locate(double f) {
    // Head intervals have the lower numbers, so trying them first gives the same k as a scan from
    // 0.
    const int k = searchHead(f);
    return k >= 0 ? k : scanTail(f);
}

int findCalIntervalByScan(const CalArray& freq, double f) {
    for (int k = 0; k <= kLastInterval; ++k)
        if (qualifiesAt(freq.data(), k, f)) return k;
    return -1;
}

TComplex FindRefOpen(const RefCalibType& cal, double f, const TComplex& unchanged) {
    return findWith(cal.OpenReIm, cal.Freq, f, unchanged);
}
TComplex FindRefShort(const RefCalibType& cal, double f, const TComplex& unchanged) {
    return findWith(cal.ShortReIm, cal.Freq, f, unchanged);
}
TComplex FindRefLoad(const RefCalibType& cal, double f, const TComplex& unchanged) {
    return findWith(cal.LoadReIm, cal.Freq, f, unchanged);
}
TComplex FindTraOpen(const TraCalibType& cal, double f, const TComplex& unchanged) {
    return findWith(cal.OpenReIm, cal.Freq, f, unchanged);
}
TComplex FindTraThrough(const TraCalibType& cal, double f, const TComplex& unchanged) {
    return findWith(cal.ThroughReIm, cal.Freq, f, unchanged);
}

}  // namespace corvane
