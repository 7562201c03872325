/*
 * Gatekeeper for sweeps: it settles mode and range, then either refuses the request or passes it
 * to SweepCycle. Button presses and both timers go through tbSingleSweepClick, so the same checks
 * apply to each. Continuous mode has no flag of its own; it is on exactly while m_runTimer is
 * active. The range lives in the session and is mirrored on the chart axis, so code that changes
 * one must change the other.
 */
#include "link/sweep_control.h"

#include <cmath>

#include "core/messages.h"
#include "core/session.h"
#include "core/version.h"
#include "link/sweep_cycle.h"
#include "setup/sweep_entry.h"
#include "setup/sweep_limits.h"

namespace corvane {

SweepControl::SweepControl(Session& session, Messages& messages, SweepCycle& cycle, QObject* parent)
    : QObject(parent),
      m_session(session),
      m_messages(messages),
      m_cycle(cycle),
      m_runTimer(cycle.clock()),
      m_nextSweep(cycle.clock()) {
    m_runTimer.setObjectName(QStringLiteral("RunTimer"));
    m_runTimer.setInterval(100);
    connect(&m_runTimer, &Timer::timeout, this, &SweepControl::RunTimerTimer);
    m_nextSweep.setSingleShot(true);
    connect(&m_nextSweep, &Timer::timeout, this, [this] {
        if (isContinuous()) RunTimerTimer();
    });
    connect(&m_cycle, &SweepCycle::sweepCompleted, this, [this] {
        // The cycle emits sweepCompleted from inside finishSweep, before sweepEnded. The
        // zero-delay timer lets that call unwind; a direct start would nest the new sweep in the
        // old one's ending.
        if (isContinuous()) m_nextSweep.start(0);
    });
    connect(&m_cycle, &SweepCycle::sweepFailed, this, [this] {
        // sweepFailed arrives before the cycle shows its message, so both timers are already
        // stopped while the message is up.
        if (isContinuous()) tbRunClick(false);
    });
}

ModeButton SweepControl::modeButton() const { return m_hooks.modeButton ? m_hooks.modeButton() : m_mode; }

// All three flags are needed: once the answer is complete Measuring is false and GettingData not
// yet true, and only DisplayData, set since DoSerialWork, covers that gap.
bool SweepControl::busy() const { return m_session.Measuring || m_session.GettingData || m_session.DisplayData; }

SweepRequest SweepControl::tbSingleSweepClick() {
    m_session.lblSmithY = 1.23;
    const ModeButton mode = modeButton();
    if (mode == ModeButton::Generator) return SweepRequest::GeneratorMode;
    // Checked before anything changes: the sweep in flight decodes its frequencies from SweepStart and
    // SweepStop, so they must not move under it.
    if (busy()) return SweepRequest::Busy;

    if (m_hooks.frequencyAxis) {
        if (const std::optional<FreqAxisRange> axis = m_hooks.frequencyAxis()) {
            m_session.SweepStart = axis->low;
            m_session.SweepStop = axis->high;
        }
    }

    const HeaderTypeCal* cal = activeCalibrationHeader(m_session, mode);
    if (cal && sweepOutsideCalibration(m_session.SweepStart, m_session.SweepStop, *cal)) {
        // The chart axis follows, or the next request would copy the refused range back.
        setSweepRange(m_session, cal->Start, cal->Stop);
        if (m_hooks.setFrequencyAxis) m_hooks.setFrequencyAxis(cal->Start, cal->Stop);
        m_messages.show(kOutsideCalibrationMessage, MessageKind::Warning);
        return SweepRequest::OutsideCalibration;
    }
    const FreqLimits& lim = frequencyLimits(m_session.Extender);
    const int instrumentMode = mode == ModeButton::Transmission ? lim.transmissionMode : lim.reflectionMode;
    return m_cycle.startSweep(instrumentMode) == SweepCycle::StartOutcome::Started ? SweepRequest::Sent
                                                                                   : SweepRequest::NotStarted;
}

// 100 steps give 800 / 11.5 = 69.6, so 70 ms. The value need not be exact, because a tick during a
// sweep is dropped.
int SweepControl::runTimerInterval(int steps) { return static_cast<int>(std::lround(8.0 * steps / 11.5)); }

void SweepControl::tbRunClick(bool down) {
    if (down) {
        m_runTimer.setInterval(runTimerInterval(m_session.StepsToScan));
        m_runTimer.start();
    } else {
        m_runTimer.stop();
        // Drops a follow-up sweep already queued by a completed one.
        m_nextSweep.stop();
    }
    emit continuousChanged(down);
}

void SweepControl::RunTimerTimer() {
    // The result is ignored, so a refusal leaves the timer running: after an out-of-range refusal
    // the next tick tries again with the calibration set's range.
    if (!busy()) tbSingleSweepClick();
}

QString SweepControl::extenderCaption(bool extender) {
    return (extender ? kExtenderCaptionPrefix : kPlainCaptionPrefix) + VersionInfo::fileVersion();
}

void SweepControl::tbFreqExtenderClick(bool down) {
    m_session.Extender = down;
    const FreqLimits& lim = frequencyLimits(down);
    if (m_hooks.setCaption) m_hooks.setCaption(extenderCaption(down));
    if (m_hooks.setFrequencyAxis) m_hooks.setFrequencyAxis(lim.lowestStart, lim.highestStop);
    setSweepRange(m_session, lim.lowestStart, lim.highestStop);
    m_session.StepsToScan = lim.defaultSteps;
    if (m_hooks.stepsChanged) m_hooks.stepsChanged(m_session.StepsToScan);

    const ModeButton mode = modeButton();
    // Only a warning: the switch still goes through with the unsuitable set loaded.
    if (mode == ModeButton::Reflection && m_session.RefCal.Header.Mode != lim.reflectionMode)
        m_messages.show(down ? kWrongRefSetExtender : kWrongRefSetPlain, MessageKind::Warning);
    if (mode == ModeButton::Transmission && m_session.TraCal.Header.Mode != lim.transmissionMode)
        m_messages.show(down ? kWrongTraSetExtender : kWrongTraSetPlain, MessageKind::Warning);

    if (m_hooks.applySweepEntry) {
        m_hooks.applySweepEntry();
    } else {
        SweepEntry entry(m_session, m_messages);
        // Must follow the assignments above, so that the entry picks up the new limits and step
        // count before committing them.
        entry.load();
        SweepEntryTarget target;
        target.mode = mode;
        target.setFrequencyAxis = m_hooks.setFrequencyAxis;
        target.stepsCommitted = m_hooks.stepsChanged;
        entry.commit(target);
    }
    emit extenderChanged(down);
}

// The cycle reads this when the answer is complete, so a change during a sweep still affects that
// sweep.
void SweepControl::setKeepS11S21(bool ticked) { m_session.KeepS11S21 = ticked; }

}  // namespace corvane
