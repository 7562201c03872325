#pragma once

// "Smoothing data": a centred moving average along the sweep of the corrected complex values (Γ in
// reflection, S21 in transmission), before anything is derived from them, so every trace, read-out,
// marker and export of the sweep shows the same smoothed data. Factor k averages 2k + 1 neighbouring
// points; towards the ends of the sweep the window shrinks evenly on both sides, so it stays centred
// on its point (the first and last points keep their values) and a slope is not bent at the ends.
// Averaging the complex values, not the magnitudes, leaves a resonance where it is; factor 0 leaves
// the data untouched, bit for bit.

#include <QString>
#include <span>

#include "calibration/correction.h"
#include "core/extended.h"

namespace corvane {

inline constexpr int kMinSmoothingFactor = 0;
inline constexpr int kMaxSmoothingFactor = 20;

// Smooths re[i] + j·im[i] (same length) in place with factor k (k <= 0: nothing changes).
void smoothCentred(std::span<Extended> re, std::span<Extended> im, int k);

// The comment line that says a file holds smoothed data ("Smoothed: centred moving average of 7
// points (smoothing factor 3)"); empty for factor 0.
QString smoothingNote(int factor);

// In the correction path: runs the filter before it (the running average of sweeps), then smooths.
class SweepSmoother : public CorrectedSweepFilter {
public:
    explicit SweepSmoother(CorrectedSweepFilter* before = nullptr) : m_before(before) {}

    // Held to 0 ... 20.
    void setFactor(int factor);
    int factor() const { return m_factor; }
    // The factor the last sweep passed through was smoothed with (0 before any sweep).
    int factorOfLastSweep() const { return m_lastFactor; }

    void filterCorrected(const Session& session, bool reflection, const CableOffsetSettings& cable,
                         std::span<Extended> re, std::span<Extended> im) override;

private:
    CorrectedSweepFilter* m_before;
    int m_factor = 0;
    int m_lastFactor = 0;
};

}  // namespace corvane
