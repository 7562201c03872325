#pragma once

// The measurement behind a two-port (".s2p") file, in two passes of two sweeps each:
//
//   first pass   (device connected normally)  reflection sweep -> S11 and the frequencies,
//                                             transmission sweep -> S21
//   second pass  (device turned around)       reflection sweep -> S22, transmission sweep -> S12
//
// Each sweep goes through TwoPortSweeps: the main window's mode commands and single sweep. The
// procedure waits for the end of each sweep (sweepEnded, called by whoever sees the sweep cycle
// finish) and never blocks. A pass whose sweep does not start or fails collects nothing: the lists
// keep what the earlier pass collected, and the pass can be run again. A second pass over other
// frequencies than the first is refused the same way (the file could not pair its values).

#include <QObject>
#include <QString>

#include "core/result.h"
#include "core/session.h"
#include "files/touchstone_writer.h"

namespace corvane {

// What a pass needs from the program.
class TwoPortSweeps {
public:
    virtual ~TwoPortSweeps() = default;
    // Puts the reflection (true) or transmission (false) mode button down and runs its command.
    virtual void switchMode(bool reflection) = 0;
    // Starts one single sweep; when none started, why (the pass shows it, after any message the
    // refusal has shown itself).
    virtual Status startSweep() = 0;
    // The sweep record and step setting after a sweep.
    virtual const Session& session() const = 0;
};

class TwoPortProcedure : public QObject {
    Q_OBJECT
public:
    enum class State {
        Idle,            // nothing measured
        FirstPass,       // a sweep of the first pass runs
        FirstPassDone,   // S11 and S21 held
        SecondPass,      // a sweep of the second pass runs
        SecondPassDone,  // all four held
    };

    explicit TwoPortProcedure(TwoPortSweeps& sweeps, QObject* parent = nullptr);

    State state() const { return m_state; }
    const TwoPortLists& lists() const { return m_lists; }
    // True while a sweep of a pass is awaited.
    bool running() const { return m_state == State::FirstPass || m_state == State::SecondPass; }

    // Start a pass; false (and nothing changes) when it cannot run now: the first pass runs from
    // Idle, the second from FirstPassDone.
    bool startFirstPass();
    bool startSecondPass();
    // The end of the sweep the procedure started: completed, or failed (the sweep cycle has shown why).
    void sweepEnded(bool completed);
    // Forgets everything (the window closed or opened); a sweep still running is no longer awaited.
    void reset();

signals:
    // pass is 1 or 2.
    void passFinished(int pass);
    // The pass collected nothing; reason is empty when a message has been shown already.
    void passAbandoned(int pass, const QString& reason);

private:
    enum class Step { Reflection, Transmission };
    void runStep(Step step);
    void abandon(const QString& reason);
    int pass() const { return m_state == State::SecondPass ? 2 : 1; }

    TwoPortSweeps& m_sweeps;
    State m_state = State::Idle;
    Step m_step = Step::Reflection;
    TwoPortLists m_lists;
    std::vector<double> m_passFreq;
    std::vector<SValue> m_passReflection;
};

inline const QString kTwoPortSweepNotStarted =
    QStringLiteral("The sweep did not start, so this pass measured nothing.");
inline const QString kTwoPortRangeChanged = QStringLiteral(
    "The range changed between the reflection and the transmission sweep, so this pass measured "
    "nothing.");
inline const QString kTwoPortOtherFrequencies = QStringLiteral(
    "The second pass swept other frequencies than the first one, so its values cannot be paired with "
    "them. Sweep it again over the same range.");

}  // namespace corvane
