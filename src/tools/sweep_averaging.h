#pragma once

// "Average N sweeps": the running average of the corrected data (Γ in reflection, S21 in
// transmission) of the last N sweeps that were taken alike. The complex values are averaged, not the
// magnitudes, so the noise shrinks and the device's own value stays where it is: N sweeps of
// independent noise leave 1/sqrt(N) of its scatter.
//
// Sweeps count as alike when their AveragingKey is equal: the same instrument mode (reflection or
// transmission, with or without the extender), the same start, stop and steps, the same calibration
// (the set's header and every standard reading, so a set chosen, re-measured or moved is a change)
// and the same cable offset. A sweep with another key starts the average again with itself. Changing
// N keeps the most recent sweeps, at most the new N of them.
//
// The sweeps are kept as double precision copies (at most 100 sweeps of 8001 points, 12.8 MB); the
// first sweep of an average, and every sweep with N = 1, passes through untouched.

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "calibration/correction.h"
#include "core/extended.h"

namespace corvane {

class Session;

struct AveragingKey {
    int mode = -1;  // instrument mode 0, 1, 6 or 7
    int steps = -1;
    Extended start = 0;
    Extended stop = 0;
    std::uint64_t calibration = 0;  // calibrationFingerprint() of the set that corrected the sweep
    bool cableOffset = false;
    Extended cableDelayNs = 0;  // only when cableOffset
    bool operator==(const AveragingKey&) const = default;
};

// A fingerprint of the active set of the mode: its header (mode, steps, range, comment) and the
// standards' readings of its points. Two sets that differ anywhere give different values (but for
// a 64-bit hash collision).
std::uint64_t calibrationFingerprint(const Session& session, bool reflection);

// The key of the sweep the session holds, corrected in reflection (or transmission) with the given
// cable offset (transmission applies none).
AveragingKey averagingKeyOf(const Session& session, bool reflection, bool cableOffset, Extended cableDelayNs);

// In the correction path (SweepEndInput::filter) it averages each corrected sweep it is handed.
class SweepAverager : public CorrectedSweepFilter {
public:
    static constexpr int kMinSweeps = 1;
    static constexpr int kMaxSweeps = 100;

    // N, clamped into 1 ... 100.
    void setSweeps(int n);
    int sweeps() const { return m_sweeps; }
    // k: how many sweeps the last average held (0 before the first sweep and after restart()).
    int count() const { return static_cast<int>(m_history.size()); }
    // Forgets the sweeps taken so far; the next sweep starts a new average.
    void restart();

    // Takes the corrected values of one sweep (re[i], im[i], same length) and replaces them with the
    // average of this sweep and the sweeps before it with the same key, at most N in all.
    void add(const AveragingKey& key, std::span<Extended> re, std::span<Extended> im);

    // add() with the key of the sweep the session holds.
    void filterCorrected(const Session& session, bool reflection, const CableOffsetSettings& cable,
                         std::span<Extended> re, std::span<Extended> im) override;

private:
    int m_sweeps = 1;
    AveragingKey m_key;
    std::deque<std::vector<double>> m_history;  // oldest first; each sweep as re0, im0, re1, im1, ...
};

}  // namespace corvane
