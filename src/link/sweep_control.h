#pragma once

// Sweep control: when a sweep starts and in which mode. The single sweep with its calibration-range
// check and busy refusal, continuous sweeping on RunTimer, the frequency-extender switch with its
// limits, captions and calibration-mode warnings, and the "Measure/View s11&s21" flag.
//
// The views around it are reached through SweepControlHooks, so the same logic drives the main
// window, the command-line tool and the tests. The sweep itself (DoSerialWork and the reception of the
// answer) is the sweep cycle's; this class only decides to start it. A sweep that fails switches
// continuous sweeping off, so that its message is not repeated by the next tick.
//
// A sweep request, step by step:
//   1. lblSmithY := 1.23.
//   2. With the generator button down nothing happens.
//   3. While a sweep is in flight (Measuring, GettingData or DisplayData) the request is ignored.
//   4. The chart's frequency axis, the authoritative range, is copied into SweepStart/SweepStop.
//   5. A range outside the calibration set of the mode is reset to the set's range (variables and
//      chart axis), "Entered values for sweep are outside calibration range! ..." is shown, and no
//      sweep starts.
//   6. The sweep cycle starts the sweep (it resets the byte count, sets Measuring, clears the markers
//      and runs DoSerialWork, whose sweepStarted puts the memory indicators out) with mode 1 for
//      reflection or 0 for transmission, 7 or 6 through the extender.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "core/clock.h"
#include "core/extended.h"
#include "setup/calibration_range.h"

namespace corvane {

class Messages;
class Session;
class SweepCycle;

struct FreqAxisRange {
    Extended low = 0;   // MHz
    Extended high = 0;  // MHz
};

// Hooks into the rest of the program. Every hook may be empty; an empty hook is skipped (without a
// chart the variables SweepStart/SweepStop are the range as they stand).
struct SweepControlHooks {
    // Which mode button is down. Empty: the mode set with SweepControl::setModeButton().
    std::function<ModeButton()> modeButton;
    // The cartesian chart's frequency axis, read just before a sweep and set when the range changes.
    std::function<std::optional<FreqAxisRange>()> frequencyAxis;
    std::function<void(Extended low, Extended high)> setFrequencyAxis;
    // The main window caption.
    std::function<void(const QString& caption)> setCaption;
    // StepsToScan was set by the extender switch: the entry window's steps field and the sliders.
    std::function<void(int steps)> stepsChanged;
    // The extender switch refreshes the sweep entry from the variables and applies it as "&Use" does.
    // Empty: done on a SweepEntry of its own (no window).
    std::function<void()> applySweepEntry;
};

enum class SweepRequest { Sent, GeneratorMode, Busy, OutsideCalibration, NotStarted };

class SweepControl : public QObject {
    Q_OBJECT

public:
    // Sweeps go to `cycle`; RunTimer runs on the cycle's clock.
    SweepControl(Session& session, Messages& messages, SweepCycle& cycle, QObject* parent = nullptr);

    void setHooks(SweepControlHooks hooks) { m_hooks = std::move(hooks); }

    ModeButton modeButton() const;
    void setModeButton(ModeButton mode) { m_mode = mode; }

    // True while a sweep is in flight (any of Measuring, GettingData, DisplayData).
    bool busy() const;

    // Single sweep (tbSingleSweepClick, "&Single sweep", RunTimer, the scheduler and the tools).
    SweepRequest tbSingleSweepClick();

    // The RunTimer interval for a number of steps: Round(8 * steps / 11.5) ms, the transfer time of
    // 8 bytes per point at about 11.5 bytes per millisecond (557 ms for 800 steps).
    static int runTimerInterval(int steps);

    // tbRun went down (true) or up (false): RunTimer runs while it is down, with the interval set
    // from StepsToScan at the moment it goes down. Switching off lets a running sweep finish.
    // While it is down, a sweep that completes is followed by the next one as soon as the event loop
    // is back (the display has taken it), not at the next tick: the sweeps follow one another at the
    // speed of the line, and RunTimer starts one whenever none is in flight.
    void tbRunClick(bool down);
    bool isContinuous() const { return m_runTimer.isActive(); }
    const Timer& runTimer() const { return m_runTimer; }
    // A RunTimer tick: a sweep when none is in flight, otherwise nothing.
    void RunTimerTimer();

    // tbFreqExtender went down (true) or up (false).
    void tbFreqExtenderClick(bool down);

    // "Measure/View s11&s21" ticked or unticked: while ticked a sweep keeps the other mode's data.
    void setKeepS11S21(bool ticked);

    // The window caption for the extender state.
    static QString extenderCaption(bool extender);

signals:
    void continuousChanged(bool on);
    void extenderChanged(bool on);

private:
    Session& m_session;
    Messages& m_messages;
    SweepCycle& m_cycle;
    SweepControlHooks m_hooks;
    ModeButton m_mode = ModeButton::Reflection;
    Timer m_runTimer;
    Timer m_nextSweep;  // the sweep after a completed one in continuous mode
};

// Caption texts of the extender switch and its four calibration-mode warnings.
inline const QString kExtenderCaptionPrefix = QStringLiteral("Corvane w/ FREQUENCY EXTENDER ver.");
inline const QString kPlainCaptionPrefix = QStringLiteral("Corvane ver.");
inline const QString kWrongRefSetExtender =
    QStringLiteral("Please load correct Reflection calibration set for this mode! (Corvane+Extender)");
inline const QString kWrongTraSetExtender =
    QStringLiteral("Please load correct Transmission calibration set for this mode! (Corvane+Extender)");
inline const QString kWrongRefSetPlain =
    QStringLiteral("Please load correct Reflection calibration set for this mode! (Corvane only)");
inline const QString kWrongTraSetPlain =
    QStringLiteral("Please load correct Transmission calibration set for this mode! (Corvane only)");

}  // namespace corvane
