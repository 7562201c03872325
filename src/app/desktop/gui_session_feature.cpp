/*
 * Reads the remembered session from the ini file when the main window is first shown and writes
 * the current one back when the ini file is saved. restore() takes folders, sweep range, steps,
 * window place and view in that order; a missing range, step count or window place leaves that
 * part as it is. save() gets its values from current() and drops a range or step count out of
 * bounds before writing.
 */
#include "app/desktop/gui_session_feature.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <array>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_sweep_control.h"
#include "core/ini_file.h"
#include "core/session.h"
#include "link/sweep_cycle.h"
#include "setup/remembering_file_dialogs.h"
#include "setup/sweep_limits.h"
#include "ui/setup/frm_num_entry.h"

namespace corvane {

namespace {

// The view name is held by reference, so it must be bound to an object that outlives the static
// table below.
struct ViewButton {
    const QString& view;
    MainActionMember button;
};
const std::array<ViewButton, 3>& viewButtons() {
    static const std::array<ViewButton, 3> buttons{{
        {kViewCartesian, &MainActions::tbCartesian},
        {kViewSmith, &MainActions::tbSmith},
        {kViewSingle, &MainActions::tbSingleFreqView},
    }};
    return buttons;
}

std::vector<QRect> availableScreens() {
    std::vector<QRect> screens;
    // The primary screen goes first and comes again in the loop, so the list holds it twice.
    if (QScreen* primary = QGuiApplication::primaryScreen()) screens.push_back(primary->availableGeometry());
    for (QScreen* s : QGuiApplication::screens()) screens.push_back(s->availableGeometry());
    return screens;
}

}  // namespace

GuiSessionFeature::GuiSessionFeature(TfrmMain& main, GuiSweepControl& sweeps, SweepCycle& cycle,
                                     RememberingFileDialogs& dialogs)
    : QObject(&main), m_main(main), m_sweeps(sweeps), m_cycle(cycle), m_dialogs(dialogs) {}

void GuiSessionFeature::install() {
    m_main.addShowStep([this] { restore(); });
    m_main.addIniSaveStep([this](IniFile& ini) { save(ini); });
}

void GuiSessionFeature::restore() {
    const RememberedSession r = readRememberedSession(IniFile::load(m_main.paths().iniPath()));
    m_dialogs.setLastFolders(r.folders);

    Session& session = m_main.session();
    const SweepEntryTarget target = m_sweeps.entryTarget();
    if (r.range) {
        // The instrument's limits as they stand now (the extender may have been taken away since).
        Extended start = r.range->start;
        Extended stop = r.range->stop;
        // The limits can change the range; if stop is then no longer above start, the remembered
        // range is dropped and the session keeps the one it has.
        SjekkGrense(start, stop, session.Extender);
        if (stop > start) {
            setSweepRange(session, start, stop);
            target.setFrequencyAxis(start, stop);
        }
    }
    if (r.steps) {
        session.StepsToScan = *r.steps;
        target.stepsCommitted(*r.steps);
    }
    if (TfrmNumEntry* entry = m_sweeps.frmNumEntry()) entry->refreshReadouts();

    if (r.window) {
        // Size and place are set before maximizing, so that the window has the remembered normal
        // size to return to.
        m_main.resize(r.window->size);
        m_main.move(placeOnScreens(*r.window, availableScreens()));
        if (r.window->maximized) m_main.setWindowState(m_main.windowState() | Qt::WindowMaximized);
    }
    if (r.view == kViewSingle && !session.FirstSweepDone) {
        // Queued: the sweep is drawn, and FirstSweepDone set, before the view looks at it.
        m_viewAfterSweep = connect(
            &m_cycle, &SweepCycle::sweepCompleted, this,
            [this] {
                // The connection stays through sweeps that leave FirstSweepDone unset and ends
                // with the first one that finds it set, so the view is switched once at most.
                if (!m_main.session().FirstSweepDone) return;
                disconnect(m_viewAfterSweep);
                if (m_main.currentView() == kViewCartesian) showView(kViewSingle);
            },
            Qt::QueuedConnection);
    } else if (!r.view.isEmpty()) {
        showView(r.view);
    }
}

bool GuiSessionFeature::showView(const QString& view) {
    // A view the mode does not offer (the Smith chart in transmission) is not forced on.
    for (const ViewButton& b : viewButtons()) {
        if (b.view != view) continue;
        QAction* button = m_main.actions().*b.button;
        if (!button || !button->isEnabled() || !button->isVisible()) return false;
        // trigger() acts like a click and runs the button's handlers, so a button that is already
        // checked is not pressed again. The result tells whether the view was really reached, not
        // just that the button was pressed.
        if (!button->isChecked()) button->trigger();
        return m_main.currentView() == view;
    }
    return false;
}

RememberedSession GuiSessionFeature::current() const {
    const Session& session = m_main.session();
    RememberedSession s;
    s.range = RememberedRange{session.SweepStart, session.SweepStop};
    s.steps = session.StepsToScan;
    const QString view = m_main.currentView();
    // A current view without an entry in the table is remembered as the cartesian one.
    s.view = kViewCartesian;
    for (const ViewButton& b : viewButtons())
        if (b.view == view) s.view = view;
    // The place is known only while the window is on screen.
    if (m_main.isVisible()) {
        const bool maximized = m_main.isMaximized();
        const QRect normal = maximized ? m_main.normalGeometry() : QRect(m_main.pos(), m_main.size());
        s.window = WindowPlacement{normal.topLeft(), normal.size(), maximized};
    }
    s.folders = m_dialogs.lastFolders();
    return s;
}

void GuiSessionFeature::save(IniFile& ini) const {
    const RememberedSession s = current();
    // A range the read would refuse (out of the entry's limits) is left as it was stored.
    RememberedSession checked = s;
    if (!s.range || s.range->start < kStartStopInput.min || s.range->stop > kStartStopInput.max ||
        s.range->stop <= s.range->start)
        checked.range.reset();
    // The steps are checked in the same way: 1 and 8000 are still stored, 0 and 8001 are not.
    if (s.steps && (*s.steps < 1 || *s.steps > 8000)) checked.steps.reset();
    writeRememberedSession(ini, checked);
}

}  // namespace corvane
