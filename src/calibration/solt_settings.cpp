/*
 * Converts between a standard's delay and its length and keeps such a pair within both ranges: the
 * value being set is limited first and the other derived from it.
 */
#include "calibration/solt_settings.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Infinity and NaN become 0; clamp alone would let NaN through.
Extended inRange(Extended v, Extended high) { return std::isfinite(v) ? std::clamp(v, Extended(0), high) : 0; }

}  // namespace

Extended lengthMmFromDelayPs(Extended ps) { return ps * 1e-12L * 1e9L * kMillimetresPerNs; }

Extended delayPsFromLengthMm(Extended mm) { return mm * 1000 / kMillimetresPerNs; }

std::optional<Extended> thruAttenuationDb(Extended factor) {
    if (!(factor > 0)) return std::nullopt;
    return -20 * std::log10(factor);
}

Extended thruDelayLengthMm(Extended ps) { return ps * kMillimetresPerNs / 1000; }

void DelayLengthPair::setDelay(Extended ps) {
    m_delay = inRange(ps, m_maxDelay);
    m_length = lengthMmFromDelayPs(m_delay);
    if (m_length > m_maxLength) {
        m_length = m_maxLength;
        m_delay = delayPsFromLengthMm(m_length);
    }
}

void DelayLengthPair::setLength(Extended mm) {
    m_length = inRange(mm, m_maxLength);
    m_delay = delayPsFromLengthMm(m_length);
    // With the short's ranges, 1000 mm gives 3335.64 pS, which is held at 1000 pS and pulls the
    // length back to 299.792 mm.
    if (m_delay > m_maxDelay) {
        m_delay = m_maxDelay;
        m_length = lengthMmFromDelayPs(m_delay);
    }
}

}  // namespace corvane
