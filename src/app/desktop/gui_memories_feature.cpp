/*
 * Opens the memories window and turns a stored measurement back into charts. The window works
 * through the nested Host: currentSweep(), shownLow(), shownHigh() and curves() tell it what is
 * measured and shown, while recall() goes the other way and overwrites the session's measurement
 * and sweep settings before it redraws. install() creates the window, connects its menu command
 * and ties the start of a sweep to hiding the window's indicators.
 */
#include "app/desktop/gui_memories_feature.h"

#include <QAction>
#include <algorithm>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_sweep_control.h"
#include "core/session.h"
#include "link/sweep_cycle.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/smith_view.h"
#include "ui/files/frm_memories.h"
#include "ui/setup/frm_num_entry.h"

namespace corvane {

// A null window is ignored, and a null over leaves the placement to the system. A window already
// on screen keeps the position and size the user gave it.
void showCentredOn(QWidget* window, const QWidget* over) {
    if (!window) return;
    if (!window->isVisible()) {
        // The size must be settled before the move, which subtracts half of it: over a frame
        // centred at (500, 400), a window of 300 by 200 is moved to (350, 300).
        window->adjustSize();
        if (over) {
            const QRect frame = over->frameGeometry();
            window->move(frame.center() - QPoint(window->width() / 2, window->height() / 2));
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
}

class GuiMemoriesFeature::Host : public MemoriesHost {
public:
    Host(TfrmMain& main, GuiSweepControl& sweepControl, CartesianView& cartesian, SmithView& smith)
        : m_main(main), m_sweepControl(sweepControl), m_cartesian(cartesian), m_smith(smith) {}

    const MeasDataType& currentSweep() const override { return m_main.session().MeasData; }
    Extended shownLow() const override { return m_cartesian.frequencyLow(); }
    Extended shownHigh() const override { return m_cartesian.frequencyHigh(); }
    MemoryCurves curves() const override;
    void recall(const MeasDataType& record) override;
    void clearDisplay() override {
        m_cartesian.Refreshgraph1Click();
        m_smith.clearSmith();
        // The measurement goes too, so that currentSweep() does not go on offering what the charts
        // no longer show.
        m_main.session().MeasData.clear();
    }

private:
    // An absent action counts as unticked.
    bool checked(MainActionMember name) const {
        const QAction* a = (m_main.actions().*name);
        return a && a->isChecked();
    }
    void check(MainActionMember name, bool on) const {
        if (QAction* a = (m_main.actions().*name)) a->setChecked(on);
    }

    TfrmMain& m_main;
    GuiSweepControl& m_sweepControl;
    CartesianView& m_cartesian;
    SmithView& m_smith;
};

// Reads the curve menu's ticks. The reflection and transmission groups fall back separately,
// whatever the current mode: with only puSWR ticked the reflection group stays as it is, and the
// empty transmission group becomes TL and PhTL.
MemoryCurves GuiMemoriesFeature::Host::curves() const {
    MemoryCurves c;
    c.SWR = checked(&MainActions::puSWR);
    c.RL = checked(&MainActions::puReturnLoss);
    c.PhRL = checked(&MainActions::puPhaseRL);
    c.Z = checked(&MainActions::puZ);
    c.PhaseZ = checked(&MainActions::puPhaseZ);
    c.R = checked(&MainActions::puR);
    c.X = checked(&MainActions::puX);
    c.TL = checked(&MainActions::puTL);
    c.PhTL = checked(&MainActions::puPhaseTL);
    // A file recalled with no curve of its kind ticked would show nothing at all.
    if (!(c.SWR || c.RL || c.PhRL || c.Z || c.PhaseZ || c.R || c.X)) c.SWR = c.RL = true;
    if (!(c.TL || c.PhTL)) c.TL = c.PhTL = true;
    return c;
}

void GuiMemoriesFeature::Host::recall(const MeasDataType& record) {
    Session& s = m_main.session();
    s.MeasData = record;
    // From here on the header is read from the session's copy, so h also shows any change that
    // later calls make to MeasData.
    const HeaderTypeMeas& h = s.MeasData.Header;
    m_cartesian.setFrequencyRange(static_cast<double>(h.Start), static_cast<double>(h.Stop));
    s.SweepStart = h.Start;
    s.SweepStop = h.Stop;
    // Span and centre are derived here so that all four settings agree: a record from 10 to 30
    // gives a span of 20 and a centre of 20.
    s.SweepSpan = h.Stop - h.Start;
    s.SweepCenter = (h.Start + h.Stop) / 2;
    // Limits the record's count to the permitted range: a negative one becomes 0, and one above
    // kMaxSteps becomes kMaxSteps. The Smith chart's track bar gets the limited value.
    s.StepsToScan = std::clamp(h.Steps, 0, kMaxSteps);
    m_smith.setTrackBarMaximum(s.StepsToScan);
    // The entry window may not exist. The refresh comes after the assignments so that it shows the
    // new settings.
    if (TfrmNumEntry* entry = m_sweepControl.frmNumEntry()) entry->refreshReadouts();

    // The switch has to come before the ticks and the drawing, because the mode commands reset
    // both. The branches below then test the mode the window is really in, so a record with
    // RecallMode::Current is drawn in whichever mode is active.
    switch (recallModeOf(h.Mode)) {
        case RecallMode::Transmission:
            m_sweepControl.ransmission2Click();
            break;
        case RecallMode::Reflection:
            m_sweepControl.Reflection2Click();
            break;
        case RecallMode::Current:
            break;
    }

    const MeasDataType& m = s.MeasData;
    if (m_main.isReflectionMode()) {
        m_cartesian.Refreshgraph1Click();
        // The ticks are set first and then read back to decide what is drawn, so a curve whose
        // action is absent is not drawn even if its flag is set. puPhaseZ is not set from the
        // header; that curve follows the tick it has at this moment.
        check(&MainActions::puSWR, h.ShowSWR);
        check(&MainActions::puR, h.ShowR);
        check(&MainActions::puX, h.ShowX);
        check(&MainActions::puZ, h.ShowZ);
        check(&MainActions::puReturnLoss, h.ShowRL);
        check(&MainActions::puPhaseRL, h.ShowPhRL);
        if (checked(&MainActions::puSWR)) m_cartesian.DisplaySWR(m);
        if (checked(&MainActions::puR)) m_cartesian.DisplayR(m);
        if (checked(&MainActions::puX)) m_cartesian.DisplayX(m);
        if (checked(&MainActions::puZ)) m_cartesian.DisplayZ(m);
        if (checked(&MainActions::puPhaseZ)) m_cartesian.DisplayPhaseZ(m);
        if (checked(&MainActions::puReturnLoss)) m_cartesian.DisplayRL(m);
        if (checked(&MainActions::puPhaseRL)) m_cartesian.DisplayPhaseRL(m);
        m_cartesian.ShowScales();
        m_cartesian.repaintChart();
        m_smith.clearSmith();
        m_smith.DisplaySmith(m);
    } else if (m_main.isTransmissionMode()) {
        // Same order as for reflection: clear, tick, draw, then scales and repaint once for all
        // curves. The Smith chart is not touched in this branch.
        m_cartesian.Refreshgraph1Click();
        check(&MainActions::puTL, h.ShowTL);
        check(&MainActions::puPhaseTL, h.ShowPhTL);
        if (checked(&MainActions::puTL)) m_cartesian.DisplayTL(m);
        if (checked(&MainActions::puPhaseTL)) m_cartesian.DisplayPhaseTL(m);
        m_cartesian.ShowScales();
        m_cartesian.repaintChart();
    }
}

GuiMemoriesFeature::GuiMemoriesFeature(TfrmMain& main, FileDialogs& dialogs, SweepCycle& cycle,
                                       GuiSweepControl& sweepControl, CartesianView& cartesian, SmithView& smith)
    : QObject(&main),
      m_main(main),
      m_dialogs(dialogs),
      m_cycle(cycle),
      m_host(std::make_unique<Host>(main, sweepControl, cartesian, smith)) {
    setObjectName(QStringLiteral("GuiMemoriesFeature"));
}

GuiMemoriesFeature::~GuiMemoriesFeature() {
    // The window goes before the host it calls.
    delete m_frmMemories;
}

void GuiMemoriesFeature::install() {
    // A second run would create another window and connect the command twice.
    if (m_installed) return;
    m_installed = true;
    m_frmMemories = new TfrmMemories(*m_host, m_main.messages(), m_dialogs, m_main.paths().exportDir(), &m_main);
    if (QAction* a = m_main.actions().Memories1) {
        a->setVisible(true);
        connect(a, &QAction::triggered, this, &GuiMemoriesFeature::Memories1Click);
    }
    // Whatever starts the sweep (the sweep commands, continuous sweeping, a tool), its data will
    // replace what the squares say is on the chart.
    connect(&m_cycle, &SweepCycle::sweepStarted, m_frmMemories, &TfrmMemories::hideIndicators);
}

TfrmMemories* GuiMemoriesFeature::frmMemories() const { return m_frmMemories; }

void GuiMemoriesFeature::Memories1Click() { showCentredOn(m_frmMemories, &m_main); }

}  // namespace corvane
