/*
 * Keeps the pending sweep values of the entry window and carries them into the session on commit.
 * load() fills them from the session; each frequency change then recalculates the dependent values
 * and ends with the limit rule. Frequencies stay pending until commit(), whereas a valid step
 * count reaches the session at once. Warnings go through Messages, and only a stop not above start
 * prevents a commit.
 */
#include "setup/sweep_entry.h"

#include <algorithm>
#include <cmath>

#include "core/messages.h"
#include "core/session.h"
#include "setup/sweep_limits.h"

namespace corvane {

void SweepEntry::load() {
    m_values.low = m_session.SweepStart;
    m_values.high = m_session.SweepStop;
    m_values.center = m_session.SweepCenter;
    m_values.span = m_session.SweepSpan;
    m_values.steps = m_session.StepsToScan;
}

void SweepEntry::applyLimitRule() { SjekkGrense(m_values.low, m_values.high, m_session.Extender); }

void SweepEntry::startChanged(Extended start) {
    m_values.low = start;
    m_values.span = m_values.high - m_values.low;
    m_values.center = m_values.low + m_values.span / 2;
    applyLimitRule();
}

void SweepEntry::stopChanged(Extended stop) {
    m_values.high = stop;
    m_values.span = m_values.high - m_values.low;
    m_values.center = m_values.low + m_values.span / 2;
    applyLimitRule();
}

void SweepEntry::centerChanged(Extended center) {
    m_values.center = center;
    // The span is measured again from the current ends, which a clamp may have narrowed since it
    // was last set. With 10 to 20 pending, a center of 12 gives a span of 10 and the range 7 to
    // 17.
    m_values.span = m_values.high - m_values.low;
    m_values.low = m_values.center - m_values.span / 2;
    m_values.high = m_values.center + m_values.span / 2;
    applyLimitRule();
}

void SweepEntry::spanChanged(Extended span) {
    m_values.span = span;
    // Uses the stored center rather than the midpoint of low and high, because the two differ
    // after a clamp.
    m_values.low = m_values.center - m_values.span / 2;
    m_values.high = m_values.center + m_values.span / 2;
    applyLimitRule();
}

StepsInput SweepEntry::stepsChanged(double steps) {
    // A fraction below one half rounds to no steps at all, which is no sweep: treated like zero.
    if (!(steps > 0) || std::lround(steps) < 1) {
        m_messages.show(kStepsNotPositiveMessage, MessageKind::Warning);
        return StepsInput::NotPositive;
    }
    // The half matches the rounding below: 8000.4 still becomes 8000, while 8000.5 would round to
    // 8001 and is refused.
    if (!(steps < kMaxSteps + 0.5)) {
        m_messages.show(kStepsTooManyMessage, MessageKind::Warning);
        return StepsInput::TooMany;
    }
    const int n = static_cast<int>(std::lround(steps));
    m_session.StepsToScan = n;
    m_values.steps = n;
    return StepsInput::Taken;
}

bool SweepEntry::commit(const SweepEntryTarget& target) {
    // Must run before the comparison below, as moving an end can change whether stop is above
    // start.
    applyLimitRule();
    if (!(m_values.high > m_values.low)) {
        m_messages.show(kStopNotAboveStartMessage, MessageKind::Warning);
        return false;
    }
    if (m_session.StepsToScan >= 1 && m_session.StepsToScan <= 99)
        m_messages.show(kDataLossMessage, MessageKind::Warning);
    if (m_session.FirstSweepDone) {
        const HeaderTypeCal* cal = activeCalibrationHeader(m_session, target.mode);
        if (cal && entryOutsideCalibration(m_values.low, m_values.high, *cal))
            m_messages.show(kOutsideCalibrationMessage, MessageKind::Warning);
    }
    if (target.setFrequencyAxis) target.setFrequencyAxis(m_values.low, m_values.high);
    // Center and span follow from the committed start and stop, so they stay consistent even when the
    // limit rule has just moved one end.
    setSweepRange(m_session, m_values.low, m_values.high);
    // Read back after setSweepRange, so the read-outs show what the session now holds.
    m_values.center = m_session.SweepCenter;
    m_values.span = m_session.SweepSpan;
    m_session.StepsToScan = m_values.steps;
    if (target.stepsCommitted) target.stepsCommitted(m_session.StepsToScan);
    return true;
}

Extended fitToInput(Extended typed, const EntryInputRange& range) {
    // Clamping comes first so that rounding works on a value in range; the second clamp catches a
    // result that rounding pushes past a bound. With 4 decimals, 7.12346 scales to 71234.6, rounds
    // to 71235 and returns 7.1235.
    const Extended inside = std::clamp(typed, range.min, range.max);
    const Extended scale = std::pow(10.0L, range.decimals);
    return std::clamp(std::round(inside * scale) / scale, range.min, range.max);
}

}  // namespace corvane
