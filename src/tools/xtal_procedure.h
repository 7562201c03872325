#pragma once

// The five guided steps of a crystal measurement, without widgets: what each step button does to the
// sweep range, the sweeps and the fields, and which step comes next.
//
//   Step 1  clears the results and starts a single sweep over the range the user set around the
//           series resonance.
//   Step 2  evaluates that sweep (XtalSeriesSearch) and, in reflection mode, computes Rm, Cm, Lm, Q
//           and fs from the 3 dB points.
//   Step 3  keeps the sweep range and sets fs ... fs * 1.004 (variables and chart axis).
//   Step 4  starts a single sweep over it.
//   Step 5  finds fa and C0, restores the kept range and, when fa was found, adds the crystal's line
//           to the table, counts "Ref #" up and clears the chart.
//
// Only the next step is enabled (1 -> 2 -> 3 -> 4 -> 5 -> 1); a failed evaluation returns to step 1
// with its message. The user drives the timing: a sweep step returns at once, and every step does
// nothing while a sweep is in flight. A sweep step whose sweep is refused (outside the calibration
// range, say: already reported) stays where it is, so the next step never evaluates a sweep that
// did not happen.

#include <QObject>
#include <QStringList>

#include "tools/xtal_motional.h"
#include "tools/xtal_table.h"

namespace corvane {

class Messages;
class Session;

// What the steps need from the program.
class XtalSweeps {
public:
    virtual ~XtalSweeps() = default;
    // A single sweep as the sweep command starts it; true when it was sent.
    virtual bool startSweep() = 0;
    // The reflection mode button is down.
    virtual bool reflectionSelected() const = 0;
    // The cartesian chart's frequency axis.
    virtual void setFrequencyAxis(Extended lowMHz, Extended highMHz) = 0;
    // "Clear graph" of the cartesian chart.
    virtual void clearChart() = 0;
};

// The result fields of the window.
struct XtalFields {
    Extended rs = 0;  // "Rs" of the debugging panel
    Extended rm = 0;
    Extended cmFF = 0;
    Extended lmMH = 0;
    Extended fsHz = 0;
    Extended q = 0;
    Extended faHz = 0;
    Extended c0PF = 0;
};

class XtalProcedure {
public:
    static constexpr int kFirstSample = 1;
    static constexpr int kLastSample = 999;

    XtalProcedure(Session& session, Messages& messages, XtalSweeps& sweeps);

    // Opening the window: step 1 enabled, fields 0, "Ref #" 1, the table only its header line.
    void reset();

    // The step buttons. Each returns whether it ran (false: a sweep was in flight, or the step is not
    // the enabled one).
    bool btnS1Click();
    bool btnS2Click();
    bool btnS3Click();
    bool btnS4Click();
    bool btnS5Click();
    // "Rs" double-clicked: its value becomes Rm.
    void numLabXtalRsDblClick() { m_fields.rm = m_fields.rs; }

    // 1 ... 5: the step whose button is enabled.
    int enabledStep() const { return m_step; }
    bool sweepInFlight() const;

    const XtalFields& fields() const { return m_fields; }
    const XtalSeriesSearch& seriesSearch() const { return m_series; }
    // The parallel-resonance point of the last step 5 (fa and the reactance X2 there).
    const std::optional<XtalSweepPoint>& parallelPoint() const { return m_parallel; }
    const QStringList& tableLines() const { return m_table; }
    int sampleNumber() const { return m_sample; }
    // "Ref #" typed by the user (clamped to 1 ... 999).
    void setSampleNumber(int n);

private:
    void backToStepOne(const QString& message);

    Session& m_session;
    Messages& m_messages;
    XtalSweeps& m_sweeps;
    int m_step = 1;
    int m_sample = kFirstSample;
    XtalFields m_fields;
    XtalSeriesSearch m_series;
    std::optional<XtalSweepPoint> m_parallel;
    QStringList m_table;
    // The sweep range kept by step 3 and restored by step 5 (MHz).
    Extended m_sStart = 0;
    Extended m_sStop = 0;
};

}  // namespace corvane
