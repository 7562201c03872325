/*
 * Takes a crystal measurement through its steps as a small state machine: m_step names the one
 * handler that may act, and a handler called out of turn or during a sweep returns false and
 * changes nothing. Readings are taken from the session's MeasData, and results pass between steps
 * in m_fields, so step 3 depends on the fs of step 2 and step 5 on its Cm and Lm. An evaluation
 * that fails goes through backToStepOne, which still counts as having run.
 */
#include "tools/xtal_procedure.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "core/messages.h"
#include "core/session.h"

namespace corvane {

XtalProcedure::XtalProcedure(Session& session, Messages& messages, XtalSweeps& sweeps)
    : m_session(session), m_messages(messages), m_sweeps(sweeps) {
    reset();
}

// One raised flag of the three is enough to hold every step back, so MeasData is not evaluated
// halfway through a sweep.
bool XtalProcedure::sweepInFlight() const {
    return m_session.Measuring || m_session.GettingData || m_session.DisplayData;
}

void XtalProcedure::reset() {
    m_step = 1;
    m_sample = kFirstSample;
    m_fields = XtalFields{};
    m_series = XtalSeriesSearch{};
    m_parallel.reset();
    m_table = QStringList{xtalTableHeader(QLocale())};
}

void XtalProcedure::setSampleNumber(int n) { m_sample = std::clamp(n, kFirstSample, kLastSample); }

void XtalProcedure::backToStepOne(const QString& message) {
    m_messages.show(message, MessageKind::Warning);
    m_step = 1;
}

bool XtalProcedure::btnS1Click() {
    if (m_step != 1 || sweepInFlight()) return false;
    // Rs alone outlives the clearing; the other fields go to 0 even when the sweep is then
    // refused.
    const Extended rs = m_fields.rs;
    m_fields = XtalFields{};
    m_fields.rs = rs;
    if (m_sweeps.startSweep()) m_step = 2;
    return true;
}

bool XtalProcedure::btnS2Click() {
    if (m_step != 2 || sweepInFlight()) return false;
    m_series = searchSeriesSweep(xtalSweepOf(m_session.MeasData, m_session.StepsToScan));
    if (!m_series.bothThreeDbPoints()) {
        backToStepOne(kXtal3dBNotFound);
        return true;
    }
    if (!m_sweeps.reflectionSelected()) {
        backToStepOne(kXtalNeedsReflection);
        return true;
    }
    // Without the series point, rs is still its default 0 and cannot serve as Rm.
    if (!m_series.series) {
        backToStepOne(kXtalSeriesNotFound);
        return true;
    }
    m_fields.rs = m_series.rs;
    m_fields.rm = m_series.rs;
    const XtalMotional m = motionalFromThreeDbPoints(m_series.lower->freqMHz, m_series.upper->freqMHz, m_fields.rm);
    m_fields.cmFF = m.cmFF;
    m_fields.lmMH = m.lmMH;
    m_fields.q = m.q;
    // The field is filled before the check below, so a failed fs stays visible. A NaN is not <= 0,
    // hence the separate test for finite values.
    m_fields.fsHz = m.fsHz;
    // Two 3 dB points on one sweep point give no bandwidth and no resonance to sweep next.
    if (!std::isfinite(m.fsHz) || m.fsHz <= 0) {
        backToStepOne(kXtal3dBNotFound);
        return true;
    }
    m_step = 3;
    return true;
}

bool XtalProcedure::btnS3Click() {
    if (m_step != 3 || sweepInFlight()) return false;
    m_sStart = m_session.SweepStart;
    m_sStop = m_session.SweepStop;
    // An fs of 10,000,000 Hz gives 10 to 10.04 MHz.
    const XtalSweepRange range = parallelSearchRange(m_fields.fsHz);
    m_session.SweepStart = range.startMHz;
    m_session.SweepStop = range.stopMHz;
    m_sweeps.setFrequencyAxis(range.startMHz, range.stopMHz);
    m_step = 4;
    return true;
}

bool XtalProcedure::btnS4Click() {
    if (m_step != 4 || sweepInFlight()) return false;
    if (m_sweeps.startSweep()) m_step = 5;
    return true;
}

bool XtalProcedure::btnS5Click() {
    if (m_step != 5 || sweepInFlight()) return false;
    m_parallel = searchParallelResonance(xtalSweepOf(m_session.MeasData, m_session.StepsToScan));
    if (m_parallel) {
        m_fields.faHz = 1e6L * m_parallel->freqMHz;
        m_fields.c0PF = shuntCapacitancePF(m_fields.faHz, m_fields.cmFF, m_fields.lmMH);
    }
    // Restored before the result is examined, so a failed search also gives the user's range back.
    m_session.SweepStart = m_sStart;
    m_session.SweepStop = m_sStop;
    m_sweeps.setFrequencyAxis(m_sStart, m_sStop);
    if (!m_parallel) {
        backToStepOne(kXtalXNotFound);
        return true;
    }
    XtalRecord record;
    record.sample = QString::number(m_sample);
    record.fsHz = m_fields.fsHz;
    record.rm = m_fields.rm;
    record.cmFF = m_fields.cmFF;
    record.lmMH = m_fields.lmMH;
    record.q = m_fields.q;
    record.faHz = m_fields.faHz;
    record.c0PF = m_fields.c0PF;
    m_table << xtalTableLine(record, QLocale());
    // The clamp holds the number at 999, so crystals measured after that share it.
    setSampleNumber(m_sample + 1);
    m_sweeps.clearChart();
    m_step = 1;
    return true;
}

}  // namespace corvane
