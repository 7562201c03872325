#include "app/desktop/gui_sweep_display.h"

#include <QAction>

#include "app/desktop/frm_main.h"
#include "calibration/correction.h"
#include "link/sweep_cycle.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/smith_view.h"

namespace corvane {

SweepDisplay::SweepDisplay(TfrmMain& main, SweepCycle& cycle, CartesianView& cartesian, SmithView& smith)
    : QObject(&main), m_main(main), m_cycle(cycle), m_cartesian(cartesian), m_smith(smith) {
    SweepHooks h = cycle.hooks();
    h.CalcDisplayRef = [this] { CalcDisplayRef(); };
    h.CalcDisplayTra = [this] { CalcDisplayTra(); };
    // The chart side of "Clear markers" at the start of each sweep (the tables are reset by the cycle).
    h.clearMarkers = [this] { m_cartesian.clearMarkersForSweep(); };
    cycle.setHooks(std::move(h));
}

bool SweepDisplay::checked(const char* action) const {
    const QAction* a = m_main.action(QString::fromLatin1(action));
    return a && a->isChecked();
}

SweepEndInput SweepDisplay::currentInput() const {
    SweepEndInput in;
    in.reflectionDown = m_main.isReflectionMode();
    in.transmissionDown = m_main.isTransmissionMode();
    in.reflection.SWR = checked("puSWR");
    in.reflection.ReturnLoss = checked("puReturnLoss");
    in.reflection.PhaseRL = checked("puPhaseRL");
    in.reflection.X = checked("puX");
    in.reflection.R = checked("puR");
    in.reflection.Z = checked("puZ");
    in.reflection.PhaseZ = checked("puPhaseZ");
    in.transmission.TL = checked("puTL");
    in.transmission.PhaseTL = checked("puPhaseTL");
    in.chart.keepTraces = checked("puKeepTraces");
    in.chart.keepS11S21 = checked("puKeeps11s21");
    in.chart.smithKeepTraces = checked("smith_keeptraces");
    in.chart.fieldStrengthMeter = checked("tbFSM");
    if (m_cableOffset) in.cable = m_cableOffset();
    return in;
}

void SweepDisplay::correctionFailed(const CpxDivError& error) {
    // The set cannot correct these readings, and will not correct the next ones either: continuous
    // sweeping stops before the message, so that it is shown once and not after every sweep.
    if (const auto& stop = m_cycle.hooks().stopContinuousSweeping) stop();
    m_main.messages().show(QString::fromLatin1(error.what()), MessageKind::Error);
}

void SweepDisplay::CalcDisplayRef() {
    const SweepEndInput in = currentInput();
    DisplayPlan plan;
    try {
        plan = corvane::CalcDisplayRef(m_main.session(), in.reflection, in.chart, in.cable);
    } catch (const CpxDivError& e) {
        correctionFailed(e);
        return;
    }
    if (!plan.ran) return;
    m_cartesian.drawAfterSweep();
    if (plan.drawSmith) m_smith.displayAfterSweep();
    emit reflectionDisplayed(plan.findMinSWR);
}

void SweepDisplay::CalcDisplayTra() {
    const SweepEndInput in = currentInput();
    DisplayPlan plan;
    try {
        plan = corvane::CalcDisplayTra(m_main.session(), in.transmission, in.chart);
    } catch (const CpxDivError& e) {
        correctionFailed(e);
        return;
    }
    if (!plan.ran) return;
    m_cartesian.drawAfterSweep();
    std::optional<double> fieldStrength;
    if (plan.fieldStrength) fieldStrength = static_cast<double>(*plan.fieldStrength);
    emit transmissionDisplayed(fieldStrength);
}

}  // namespace corvane
