#include "app/desktop/gui_sweep_display.h"

#include <QAction>

#include "app/desktop/frm_main.h"
#include "calibration/correction.h"
#include "link/sweep_cycle.h"
#include "ui/calibration/frm_cable_offset.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/smith_view.h"

namespace corvane {

SweepDisplay::SweepDisplay(TfrmMain& main, SweepCycle& cycle, CartesianView& cartesian, SmithView& smith,
                           const TfrmCableOffset& cableOffset)
    : QObject(&main), m_main(main), m_cartesian(cartesian), m_smith(smith), m_cableOffset(cableOffset) {
    // The chart side of "Clear markers" at the start of each sweep (the tables are reset by the cycle).
    connect(&cycle, &SweepCycle::sweepStarted, this, [this] { m_cartesian.clearMarkersForSweep(); });
    connect(&cycle, &SweepCycle::sweepDecoded, this, &SweepDisplay::showDecodedSweep);
}

bool SweepDisplay::checked(MainActionMember action) const {
    const QAction* a = (m_main.actions().*action);
    return a && a->isChecked();
}

SweepEndInput SweepDisplay::currentInput() const {
    SweepEndInput in;
    in.reflectionDown = m_main.isReflectionMode();
    in.transmissionDown = m_main.isTransmissionMode();
    in.reflection.SWR = checked(&MainActions::puSWR);
    in.reflection.ReturnLoss = checked(&MainActions::puReturnLoss);
    in.reflection.PhaseRL = checked(&MainActions::puPhaseRL);
    in.reflection.X = checked(&MainActions::puX);
    in.reflection.R = checked(&MainActions::puR);
    in.reflection.Z = checked(&MainActions::puZ);
    in.reflection.PhaseZ = checked(&MainActions::puPhaseZ);
    in.transmission.TL = checked(&MainActions::puTL);
    in.transmission.PhaseTL = checked(&MainActions::puPhaseTL);
    in.chart.keepTraces = checked(&MainActions::puKeepTraces);
    in.chart.keepS11S21 = checked(&MainActions::puKeeps11s21);
    in.chart.smithKeepTraces = checked(&MainActions::smith_keeptraces);
    in.chart.fieldStrengthMeter = checked(&MainActions::tbFSM);
    in.cable = m_cableOffset.correctionSettings();
    in.filter = m_filter;
    return in;
}

void SweepDisplay::showDecodedSweep(DecodedSweep* sweep) {
    const SweepEndInput in = currentInput();
    const Result<DisplayPlan> plan = correctSweep(m_main.session(), in);
    if (!plan) {
        // The set cannot correct these readings: the sweep ends with the message, and continuous
        // sweeping stops before it is shown, so that it is shown once and not after every sweep.
        sweep->fail(plan.error());
        return;
    }
    m_cartesian.drawAfterSweep(*plan);
    m_smith.displayAfterSweep(*plan);
    if (!plan->ran) return;
    if (in.reflectionDown) {
        emit reflectionDisplayed(plan->findMinSWR);
    } else {
        std::optional<double> fieldStrength;
        if (plan->fieldStrength) fieldStrength = static_cast<double>(*plan->fieldStrength);
        emit transmissionDisplayed(fieldStrength);
    }
}

}  // namespace corvane
