/*
 * Smooths a corrected sweep in place after an optional earlier filter has worked on the same
 * values. A new factor takes effect with the next sweep, and the factor used for the last one is
 * kept separately.
 */
#include "tools/smoothing.h"

#include <algorithm>
#include <vector>

namespace corvane {

void smoothCentred(std::span<Extended> re, std::span<Extended> im, int k) {
    const auto n = static_cast<std::ptrdiff_t>(std::min(re.size(), im.size()));
    if (k <= 0 || n < 3) return;
    // Every window is summed from the original values (at most 41 points), so each point's average
    // is as exact as the data allow.
    const std::vector<Extended> oldRe(re.begin(), re.begin() + n), oldIm(im.begin(), im.begin() + n);
    for (std::ptrdiff_t i = 1; i + 1 < n; ++i) {
        // The half width is limited by the distance to the nearer end: with 10 points and k = 3,
        // point 1 averages 3 points and point 5 averages 7.
        const std::ptrdiff_t h = std::min<std::ptrdiff_t>({k, i, n - 1 - i});
        Extended sumRe = 0, sumIm = 0;
        for (std::ptrdiff_t j = i - h; j <= i + h; ++j) {
            sumRe += oldRe[static_cast<size_t>(j)];
            sumIm += oldIm[static_cast<size_t>(j)];
        }
        re[i] = sumRe / static_cast<Extended>(2 * h + 1);
        im[i] = sumIm / static_cast<Extended>(2 * h + 1);
    }
}

QString smoothingNote(int factor) {
    if (factor <= 0) return QString();
    return QStringLiteral("Smoothed: centred moving average of %1 points (smoothing factor %2)")
        .arg(2 * factor + 1)
        .arg(factor);
}

void SweepSmoother::setFactor(int factor) { m_factor = std::clamp(factor, kMinSmoothingFactor, kMaxSmoothingFactor); }

void SweepSmoother::filterCorrected(const Session& session, bool reflection, const CableOffsetSettings& cable,
                                    std::span<Extended> re, std::span<Extended> im) {
    // The order matters: smoothing must see what the earlier filter left in re and im.
    if (m_before) m_before->filterCorrected(session, reflection, cable, re, im);
    m_lastFactor = m_factor;
    smoothCentred(re, im, m_factor);
}

}  // namespace corvane
