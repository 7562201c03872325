/*
 * Puts the time-domain view into the main window and feeds it from the session's corrected
 * reflection data. Switching the view on and completing a sweep while it is on screen both end in
 * refresh, so a hidden view costs no computing. A harmonic sweep planned in the view goes the
 * other way, through the sweep entry target into the session and then out as a single sweep. The
 * commands respond once install has run.
 */
#include "app/desktop/gui_time_domain_feature.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <algorithm>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_sweep_control.h"
#include "core/session.h"
#include "link/sweep_cycle.h"
#include "tools/cable_length.h"
#include "tools/harmonic_sweep.h"
#include "tools/time_domain.h"
#include "ui/setup/frm_num_entry.h"
#include "ui/tools/frm_cable_length.h"
#include "ui/tools/time_domain_view.h"

namespace corvane {

namespace {

const QString kViewName = QStringLiteral("timedomain");

}  // namespace

GuiTimeDomainFeature::GuiTimeDomainFeature(TfrmMain& main, SweepCycle& cycle, GuiSweepControl& sweep)
    : QObject(&main), m_main(main), m_cycle(cycle), m_sweep(sweep) {
    setObjectName(QStringLiteral("GuiTimeDomainFeature"));
    m_view = new TimeDomainView(&main);
    m_main.addView(kViewName, m_view);
}

bool GuiTimeDomainFeature::shown() const { return m_main.currentView() == kViewName; }

// A second call returns at once; connecting again would run the handlers twice per click.
void GuiTimeDomainFeature::install() {
    if (m_installed) return;
    m_installed = true;

    QAction* button = m_main.actions().tbTimeDomain;
    QAction* item = m_main.actions().Timedomain1;
    for (QAction* a : {button, item}) a->setVisible(true);
    connect(button, &QAction::triggered, this, &GuiTimeDomainFeature::tbTimeDomainClick);
    connect(item, &QAction::triggered, this, &GuiTimeDomainFeature::Timedomain1Click);

    // Reflection only; out of it, the cartesian chart takes the place of the view.
    QAction* reflection = m_main.actions().tbRef;
    // The cartesian button is triggered only while it is up, because trigger() on a checkable
    // action can invert its check.
    const auto followMode = [this, button, item](bool on) {
        button->setEnabled(on);
        item->setEnabled(on);
        if (!on && shown())
            if (QAction* cartesian = m_main.actions().tbCartesian; cartesian && !cartesian->isChecked())
                cartesian->trigger();
    };
    connect(reflection, &QAction::toggled, this, followMode);
    // toggled reports changes alone, so the state at start-up is applied by hand.
    followMode(reflection->isChecked());

    connect(&m_cycle, &SweepCycle::sweepCompleted, this, [this] {
        if (shown()) refresh();
    });

    Session& session = m_main.session();
    m_view->setExtenderSource([&session] { return session.Extender; });
    // A refused plan ends here, with no sweep started. The entry target is asked for at each call,
    // so it matches the mode button that is down then.
    m_view->setSweepSetter([this](const HarmonicSweepPlan& plan) {
        if (!applyHarmonicSweep(m_main.session(), m_main.messages(), plan, m_sweep.entryTarget())) return;
        if (TfrmNumEntry* entry = m_sweep.frmNumEntry()) entry->refreshReadouts();
        m_sweep.tbSingleSweepClick();
    });
}

void GuiTimeDomainFeature::followCableTool(TfrmCableLength* tool) {
    // Values outside 0.1 to 1.0 are pulled to the nearer end: 1.2 becomes 1.0.
    const auto take = [this](double vf) { m_view->setVelocityFactor(std::clamp(vf, 0.1, 1.0)); };
    take(tool->nioVelocity()->value());
    connect(tool->nioVelocity(), &QDoubleSpinBox::valueChanged, this, take);
    connect(tool, &TfrmCableLength::calculated, this, [take](const CableCalculationOutcome& outcome) {
        // A missing or zero result is skipped; clamping would turn zero into 0.1.
        if (outcome.velocityFactor && *outcome.velocityFactor > 0) take(*outcome.velocityFactor);
    });
}

void GuiTimeDomainFeature::refresh() {
    const Session& s = m_main.session();
    m_view->showSweep(correctedReflection(s.MeasData));
}

void GuiTimeDomainFeature::tbTimeDomainClick() {
    const QAction* button = m_main.actions().tbTimeDomain;
    if (!button->isChecked() || !m_main.isReflectionMode()) return;
    // The cursor read-outs of the charts do not belong to this view.
    for (int i = 0; i < 9; ++i)
        if (QLabel* panel = m_main.statusPanel(i)) panel->clear();
    m_main.showView(kViewName);
    refresh();
}

void GuiTimeDomainFeature::Timedomain1Click() {
    // As the other views' menu items: the button follows the item's click; the view group brings the
    // cartesian chart back when the item switched the view on screen off.
    QAction* button = m_main.actions().tbTimeDomain;
    // setChecked emits toggled but not triggered, so the button's handler has to be called here.
    button->setChecked(!button->isChecked());
    tbTimeDomainClick();
}

}  // namespace corvane
