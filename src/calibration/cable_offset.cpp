/*
 * Keeps a cable's run time, velocity factor and lengths in agreement whichever one is changed.
 * Each setter limits its input, then one of two private recomputations derives the rest, and
 * step() goes through those same setters. The velocity factor never falls below 0.1, so the
 * divisions by it stay defined.
 */
#include "calibration/cable_offset.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Metres of cable per nanosecond of round trip, for a velocity factor.
Extended metresPerNs(Extended vf) { return 1e-9L * vf * kCableOffsetLightSpeed / 2; }

// Infinity of either sign and NaN give the low end, so typed nonsense becomes 0, not the maximum.
Extended clampedOrZero(Extended v, Extended low, Extended high) {
    return std::isfinite(v) ? std::clamp(v, low, high) : low;
}

}  // namespace

// With a factor of 0.7, 1000 ns gives 104.93 m; the length is held at 100 m and the run time drops
// to 953.04 ns.
void CableOffsetModel::fromRunTime() {
    m_mechanicalLength = m_runTimeNs * metresPerNs(m_velocityFactor);
    if (m_mechanicalLength > kMaxMechanicalLength) {
        m_mechanicalLength = kMaxMechanicalLength;
        m_runTimeNs = m_mechanicalLength / metresPerNs(m_velocityFactor);
    }
    // Comes after the limit, so it uses the corrected run time.
    m_electricalLength = m_runTimeNs * metresPerNs(1);
}

// With a factor of 0.1, 100 m would need about 6671 ns; the run time is held at 1000 ns and the
// length becomes 14.99 m.
void CableOffsetModel::fromMechanicalLength() {
    m_runTimeNs = m_mechanicalLength / metresPerNs(m_velocityFactor);
    if (m_runTimeNs > kMaxRunTimeNs) {
        m_runTimeNs = kMaxRunTimeNs;
        m_mechanicalLength = m_runTimeNs * metresPerNs(m_velocityFactor);
    }
    m_electricalLength = m_mechanicalLength / m_velocityFactor;
}

void CableOffsetModel::setRunTime(Extended ns) {
    m_runTimeNs = clampedOrZero(ns, 0, kMaxRunTimeNs);
    fromRunTime();
}

// The run time is kept and the length follows, unless the length limit pulls both back.
void CableOffsetModel::setVelocityFactor(Extended vf) {
    m_velocityFactor =
        std::isfinite(vf) ? std::clamp(vf, kMinVelocityFactor, kMaxVelocityFactor) : kDefaultCableVelocityFactor;
    fromRunTime();
}

void CableOffsetModel::setMechanicalLength(Extended metres) {
    m_mechanicalLength = clampedOrZero(metres, 0, kMaxMechanicalLength);
    fromMechanicalLength();
}

void CableOffsetModel::step(int item, int direction) {
    if (item < 0 || item >= static_cast<int>(kCableOffsetSteps.size()) || direction == 0) return;
    const CableOffsetStep& s = kCableOffsetSteps[static_cast<size_t>(item)];
    const Extended delta = direction > 0 ? s.amount : -s.amount;
    if (s.runTime)
        setRunTime(m_runTimeNs + delta);
    else
        setMechanicalLength(m_mechanicalLength + delta);
}

CableOffsetSettings CableOffsetModel::settings(bool use) const {
    CableOffsetSettings s;
    s.use = use;
    s.delayNs = m_runTimeNs;
    s.velocityFactor = m_velocityFactor;
    s.mechanicalLength = m_mechanicalLength;
    return s;
}

}  // namespace corvane
