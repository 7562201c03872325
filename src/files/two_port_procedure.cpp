/*
 * Runs the passes as a state machine moved on by sweepEnded: each call stores one sweep and then
 * starts the next or closes the pass. Values of a running pass stay in the m_pass members until
 * its checks succeed, so an abandoned pass leaves the lists alone.
 */
#include "files/two_port_procedure.h"

namespace corvane {

TwoPortProcedure::TwoPortProcedure(TwoPortSweeps& sweeps, QObject* parent) : QObject(parent), m_sweeps(sweeps) {}

bool TwoPortProcedure::startFirstPass() {
    if (m_state != State::Idle) return false;
    // Set before runStep, since a refused sweep calls abandon at once, which reads and rolls back
    // this state. The function still returns true then; passAbandoned carries the refusal.
    m_state = State::FirstPass;
    runStep(Step::Reflection);
    return true;
}

bool TwoPortProcedure::startSecondPass() {
    if (m_state != State::FirstPassDone) return false;
    m_state = State::SecondPass;
    runStep(Step::Reflection);
    return true;
}

void TwoPortProcedure::runStep(Step step) {
    m_step = step;
    m_sweeps.switchMode(step == Step::Reflection);
    const Status started = m_sweeps.startSweep();
    if (!started) abandon(started.error());
}

void TwoPortProcedure::abandon(const QString& reason) {
    // Read before the state changes: after the fall back to FirstPassDone, pass() would give 1 for
    // a second pass.
    const int which = pass();
    m_state = which == 1 ? State::Idle : State::FirstPassDone;
    m_passFreq.clear();
    m_passReflection.clear();
    emit passAbandoned(which, reason);
}

void TwoPortProcedure::sweepEnded(bool completed) {
    if (!running()) return;
    if (!completed) {
        abandon(QString());
        return;
    }
    const Session& s = m_sweeps.session();
    if (m_step == Step::Reflection) {
        m_passFreq = sweepFrequencies(s.MeasData, s.StepsToScan);
        m_passReflection = reflectionValues(s.MeasData, s.StepsToScan);
        runStep(Step::Transmission);
        return;
    }
    std::vector<SValue> transmission = transmissionValues(s.MeasData, s.StepsToScan);
    // Both sweeps of a pass must hold the same points (the range may not change in between).
    if (transmission.size() != m_passFreq.size() || sweepFrequencies(s.MeasData, s.StepsToScan) != m_passFreq) {
        abandon(kTwoPortRangeChanged);
        return;
    }
    if (m_state == State::FirstPass) {
        m_lists = TwoPortLists{};
        m_lists.freq = std::move(m_passFreq);
        m_lists.s11 = std::move(m_passReflection);
        m_lists.s21 = std::move(transmission);
        // Changed before the signal, so a directly connected slot may already start the second
        // pass.
        m_state = State::FirstPassDone;
        emit passFinished(1);
        return;
    }
    // An exact comparison, made before anything moves into the lists, so S11 and S21 survive a
    // refusal.
    if (m_passFreq != m_lists.freq) {
        abandon(kTwoPortOtherFrequencies);
        return;
    }
    m_lists.s22 = std::move(m_passReflection);
    m_lists.s12 = std::move(transmission);
    m_passFreq.clear();
    m_state = State::SecondPassDone;
    emit passFinished(2);
}

void TwoPortProcedure::reset() {
    m_state = State::Idle;
    m_lists = TwoPortLists{};
    m_passFreq.clear();
    m_passReflection.clear();
}

}  // namespace corvane
