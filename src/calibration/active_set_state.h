#pragma once

// Whether the calibration set in use of each kind is the one in its set file. Measuring a standard
// in a calibration window changes the set in use at once; until that set is saved, or another set is
// loaded, its readings are in no file and are lost at exit. The chart caption and the calibration
// status say so.

#include <QString>
#include <array>

#include "calibration/cal_files.h"

namespace corvane {

inline const QString kUnsavedSetSuffix = QStringLiteral(" (modified, not saved)");

class ActiveSetState {
public:
    enum class State {
        Default,   // the built-in default set (no set file was found)
        AsLoaded,  // as read at start-up or chosen in a set list
        Saved,     // saved from a calibration window
        Modified,  // holds readings measured since it was loaded or saved
    };

    State state(CalKind kind) const { return m_state[index(kind)]; }
    bool modified(CalKind kind) const { return state(kind) == State::Modified; }

    void standardMeasured(CalKind kind) { m_state[index(kind)] = State::Modified; }
    void saved(CalKind kind) { m_state[index(kind)] = State::Saved; }
    void loaded(CalKind kind) { m_state[index(kind)] = State::AsLoaded; }
    void defaultSet(CalKind kind) { m_state[index(kind)] = State::Default; }

private:
    static std::size_t index(CalKind kind) { return kind == CalKind::Reflection ? 0 : 1; }
    std::array<State, 2> m_state{State::AsLoaded, State::AsLoaded};
};

// The chart caption of the set in use: its comment, marked while it holds unsaved readings.
inline QString activeSetCaption(const QString& comment, bool modified) {
    return modified ? comment + kUnsavedSetSuffix : comment;
}

// The calibration status field's text.
inline QString activeSetStatusText(ActiveSetState::State state) {
    switch (state) {
        case ActiveSetState::State::Modified:
            return QStringLiteral("Calibration: not saved");
        case ActiveSetState::State::Saved:
            return QStringLiteral("Calibration: saved");
        case ActiveSetState::State::Default:
            return QStringLiteral("Calibration: default set");
        case ActiveSetState::State::AsLoaded:
            break;
    }
    return QStringLiteral("Calibration: as loaded");
}

}  // namespace corvane
