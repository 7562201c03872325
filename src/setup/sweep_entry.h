#pragma once

// The logic of the sweep entry window "Sweep entry": the pending start, stop, center, span and steps
// shown as read-outs, how each typed value changes them, the steps rule, and the commit with its
// warnings. The window (frm_num_entry.h) only reads its inputs and calls these.

#include <QString>
#include <functional>

#include "core/extended.h"
#include "setup/calibration_range.h"

namespace corvane {

class Messages;
class Session;

// The "Current sweep settings" read-outs: the range and steps that "&Use" would commit.
struct SweepEntryValues {
    Extended low = 0;     // nlFreqLow
    Extended high = 0;    // nlFreqHigh
    Extended center = 0;  // nlFreqCenter
    Extended span = 0;    // nlSpan (full width, high - low)
    int steps = 0;        // nlSteps
};

// What a commit reaches outside the session.
struct SweepEntryTarget {
    ModeButton mode = ModeButton::Reflection;  // selects the calibration set the range is checked against
    std::function<void(Extended low, Extended high)> setFrequencyAxis;  // cartesian chart, may be empty
    std::function<void(int steps)> stepsCommitted;  // single-frequency and Smith sliders, may be empty
};

enum class StepsInput { Taken, NotPositive, TooMany };

// What a frequency input of the window holds: a value from min to max MHz with this many decimals.
struct EntryInputRange {
    Extended min;
    Extended max;
    int decimals;
};
inline constexpr EntryInputRange kStartStopInput{0.01L, 1500.0L, 3};  // "Sweep start", "Sweep stop"
inline constexpr EntryInputRange kCenterInput{0.01L, 1500.0L, 4};     // "Sweep center"
inline constexpr EntryInputRange kSpanInput{0.0005L, 1500.0L, 4};     // "Sweep span"

// A typed frequency brought into its input's range and rounded to its decimals, as the input then
// shows it: 2000 in "Sweep stop" becomes 1500 (the limit rule may lower it further), a span of
// 0.0001 becomes 0.0005, a start of 1.23456 becomes 1.235.
Extended fitToInput(Extended typed, const EntryInputRange& range);

inline const QString kStepsNotPositiveMessage = QStringLiteral("Steps cannot be negative!");
inline const QString kStepsTooManyMessage = QStringLiteral("Steps in sweep cannot be more than 8000!");
inline const QString kDataLossMessage = QStringLiteral("Be aware of data loss when number of steps to scan are low!");
inline const QString kStopNotAboveStartMessage = QStringLiteral("Sweep stop must be above sweep start!");

class SweepEntry {
public:
    SweepEntry(Session& session, Messages& messages) : m_session(session), m_messages(messages) {}

    // Loads the read-outs from SweepStart, SweepStop, SweepCenter, SweepSpan and StepsToScan.
    void load();
    const SweepEntryValues& values() const { return m_values; }

    // A frequency input changed (MHz). Each recomputes the others as the window's rules say and then
    // clamps low and high to the limits; center and span keep their values through a clamp, so that
    // a center followed by a span gives exactly center -/+ span / 2.
    void startChanged(Extended start);
    void stopChanged(Extended stop);
    void centerChanged(Extended center);
    void spanChanged(Extended span);

    // The steps input changed. A count that does not round to at least 1 shows "Steps cannot be
    // negative!"; above 8000 it is refused with a message. A valid count is taken over into
    // StepsToScan at once, before "&Use".
    StepsInput stepsChanged(double steps);

    // "&Use": clamps the range, warns about few steps and (after a first sweep) about a range outside
    // the calibration in use, then sets the chart axis and the sweep variables. A range whose stop is
    // not above its start is refused with a message and nothing is committed; returns false then.
    bool commit(const SweepEntryTarget& target);

private:
    void applyLimitRule();

    Session& m_session;
    Messages& m_messages;
    SweepEntryValues m_values;
};

}  // namespace corvane
