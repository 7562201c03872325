/*
 * Drives the single-frequency view, the field strength view and the antenna tune window from the
 * host's commands and the ends of sweeps. install() has to run before the handlers, since it
 * creates the panels, range items and connections they use. View commands check the mode, then
 * have the host show a panel or return to the cartesian chart. tbMFJChange copies the slider's
 * point of MeasData to the panel and the status bar. The sweep methods refresh the read-outs and
 * record whether MeasData holds a reflection sweep, which decides whether opening the tune window
 * searches at once.
 */
#include "ui/display/instrument_view.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <algorithm>

#include "core/messages.h"
#include "core/session.h"
#include "display/min_swr.h"
#include "display/single_freq_readout.h"
#include "ui/display/dot_matrix_widget.h"
#include "ui/display/frm_tune.h"
#include "ui/display/meter_widget.h"
#include "ui/display/single_freq_panel.h"

namespace corvane {

// The session and the host are kept by reference, so both must live as long as the handlers can
// run.
InstrumentView::InstrumentView(Session& session, InstrumentViewHost& host, QObject* parent)
    : QObject(parent),
      m_session(session),
      m_host(host),
      m_swrRange(defaultRangeState(swrInstrumentRange())),
      m_impRange(defaultRangeState(impInstrumentRange())) {}

// The QPointers turn null when a panel is deleted elsewhere, so a panel the host has already
// destroyed is not deleted again.
InstrumentView::~InstrumentView() {
    // Panels the host never took belong to this view.
    if (m_pnlSingleFreq && !m_pnlSingleFreq->parent()) delete m_pnlSingleFreq;
    if (m_pnlFSM && !m_pnlFSM->parent()) delete m_pnlFSM;
}

SingleFreqPanel* InstrumentView::pnlSingleFreq() const { return m_pnlSingleFreq; }
FsmPanel* InstrumentView::pnlFSM() const { return m_pnlFSM; }
TfrmTune* InstrumentView::frmTune() const { return m_frmTune; }

// Resolves a pointer to member, such as &MainActions::tbFSM, against the host's actions, so one
// helper serves all the commands used here.
QAction* InstrumentView::act(MainActionMember command) const { return m_host.actions().*command; }

// A command that is null counts as not checked.
bool InstrumentView::checked(MainActionMember command) const {
    const QAction* a = act(command);
    return a && a->isChecked();
}

// Finds an item by the object name createRangeItems gave it, so there is nothing to find before
// install(). An index outside the range or an absent menu gives nullptr.
QAction* InstrumentView::rangeItem(const InstrumentRange& range, int item) const {
    if (item < 0 || item >= kInstrumentRangeItems) return nullptr;
    QMenu* menu = m_host.menu(QString::fromLatin1(range.menu));
    return menu ? menu->findChild<QAction*>(QString::fromLatin1(range.itemNames[static_cast<std::size_t>(item)]))
                : nullptr;
}

void InstrumentView::install() {
    // A second run would add the panels again and double the range items and connections.
    if (m_installed) return;
    m_installed = true;
    m_pnlSingleFreq = new SingleFreqPanel;
    m_pnlFSM = new FsmPanel;
    m_host.addPanel(kSingleFreqViewName, m_pnlSingleFreq);
    m_host.addPanel(kFsmViewName, m_pnlFSM);
    // The host's window becomes the parent: it owns the tune window and is what that window
    // centres on.
    m_frmTune = new TfrmTune(m_session, m_host.window());
    connect(m_frmTune, &TfrmTune::shown, this, [this] {
        // Opened after a reflection sweep: it shows that sweep's minimum at once.
        if (m_reflectionSweepHeld) searchMinimum();
    });
    // Done before the slider is connected, so a position moved by the new range does not run
    // tbMFJChange during installation.
    setSliderRange(m_session.StepsToScan);
    connect(m_pnlSingleFreq->tbMFJ(), &QSlider::valueChanged, this, &InstrumentView::tbMFJChange);
    createRangeItems(swrInstrumentRange(), m_swrRange);
    createRangeItems(impInstrumentRange(), m_impRange);
    connectCommands();
}

void InstrumentView::createRangeItems(const InstrumentRange& range, const InstrumentRangeState& state) {
    QMenu* menu = m_host.menu(QString::fromLatin1(range.menu));
    if (!menu) return;
    for (int k = 0; k < kInstrumentRangeItems; ++k) {
        auto* item = new QAction(QString::fromLatin1(range.captions[static_cast<std::size_t>(k)]), menu);
        item->setObjectName(QString::fromLatin1(range.itemNames[static_cast<std::size_t>(k)]));
        item->setCheckable(true);
        item->setChecked(state.checked[static_cast<std::size_t>(k)]);
        menu->addAction(item);
        // The two ranges are told apart by address, here and in applyRange, so callers must pass
        // the objects the accessors return, not copies.
        const bool swr = &range == &swrInstrumentRange();
        // swr and k are captured by value, because both are gone when the click arrives.
        connect(item, &QAction::triggered, this, [this, swr, k] { swr ? swrRangeClick(k) : impRangeClick(k); });
    }
}

void InstrumentView::connectCommands() {
    auto on = [this](MainActionMember command, auto&& handler) {
        if (QAction* a = act(command)) {
            a->setVisible(true);
            // triggered follows a user's click but not setChecked(), so handlers may change a
            // button's check without calling themselves again.
            connect(a, &QAction::triggered, this, handler);
        }
    };
    on(&MainActions::tbSingleFreqView, [this] { tbSingleFreqViewClick(); });
    on(&MainActions::Singlefrequency1, [this] { Singlefrequency1Click(); });
    on(&MainActions::tbFSM, [this] { tbFSMClick(); });
    on(&MainActions::FSM1, [this] { FSM1Click(); });
    on(&MainActions::tbSWRInst, [this] { tbSWRInstClick(); });
    on(&MainActions::tbImpInst, [this] { tbImpInstClick(); });
    on(&MainActions::SWRinstrument1, [this] { SWRinstrument1Click(); });
    on(&MainActions::Impinstrument1, [this] { Impinstrument1Click(); });
    on(&MainActions::Antennatuning1, [this] { Antennatuning1Click(); });
    on(&MainActions::tbTune, [this] { tbTuneClick(); });
    if (QAction* tune = act(&MainActions::tbTune))
        tune->setToolTip(QStringLiteral("Show minimum SWR and frequency  in sizeable window"));
    if (QAction* fsm = act(&MainActions::tbFSM))
        fsm->setToolTip(QStringLiteral("A simple, uncalibrated Field Strength Meter "));
    // A right click on a meter's button offers its ranges.
    const std::pair<MainActionMember, const char*> popups[] = {{&MainActions::tbSWRInst, "puSWRm"},
                                                               {&MainActions::tbImpInst, "puImpm"}};
    for (const auto& [button, menuName] : popups) {
        QWidget* b = m_host.buttonFor(act(button));
        QMenu* menu = m_host.menu(QString::fromLatin1(menuName));
        if (!b || !menu) continue;
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        // The connection ends with either the button or the menu, so both captured pointers are
        // valid whenever it runs. The position arrives in the button's coordinates and the popup
        // needs screen coordinates.
        connect(b, &QWidget::customContextMenuRequested, menu,
                [b, menu](const QPoint& pos) { menu->popup(b->mapToGlobal(pos)); });
    }
}

// ---- Views ---------------------------------------------------------------------------------------------

void InstrumentView::leaveForCartesian() { m_host.showCartesian(); }

void InstrumentView::clearStatusBar() {
    for (int i = 0; i < kStatusPanelCount; ++i)
        if (QLabel* l = m_host.statusPanel(i)) l->clear();
}

void InstrumentView::tbSingleFreqViewClick() {
    if (!m_session.FirstSweepDone) {
        m_host.messages().show(kNoSweepForSingleFreqMessage, MessageKind::Information);
        leaveForCartesian();
        return;
    }
    if (!m_host.isReflectionMode()) {
        leaveForCartesian();
        return;
    }
    // Comes before the test for release, so the figures of the last point do not stay in the
    // status bar under the chart.
    clearStatusBar();
    // Released (from the View menu): back to the chart, so the buttons and the screen agree.
    if (!checked(&MainActions::tbSingleFreqView)) {
        leaveForCartesian();
        return;
    }
    m_host.showPanel(kSingleFreqViewName);
    setSliderRange(m_session.StepsToScan);
    QSlider* slider = m_pnlSingleFreq->tbMFJ();
    // Keeps setValue from running tbMFJChange through the signal, which would fill the panel
    // twice. The direct call below is still needed, because a slider already at the middle emits
    // nothing.
    const QSignalBlocker quiet(slider);
    slider->setValue(singleFreqMiddle(m_session.StepsToScan));
    tbMFJChange();
}

void InstrumentView::Singlefrequency1Click() {
    // The menu command inverts the button's check as a click would, then calls the handler itself,
    // since setChecked() does not emit triggered.
    if (QAction* b = act(&MainActions::tbSingleFreqView)) b->setChecked(!b->isChecked());
    tbSingleFreqViewClick();
}

void InstrumentView::tbFSMClick() {
    // Outside transmission mode the click changes neither the panel nor the chart.
    if (!m_host.isTransmissionMode()) return;
    if (checked(&MainActions::tbFSM))
        m_host.showPanel(kFsmViewName);
    else
        leaveForCartesian();
}

void InstrumentView::FSM1Click() {
    if (QAction* b = act(&MainActions::tbFSM)) b->setChecked(!b->isChecked());
    tbFSMClick();
}

void InstrumentView::tbMFJChange() {
    // Texts, meter values and status panels come from a single call, so they all describe the same
    // point.
    const SingleFreqPoint p = singleFreqPoint(m_session.MeasData, m_pnlSingleFreq->tbMFJ()->value(), QLocale());
    m_pnlSingleFreq->rlLine1()->setText(p.line1);
    m_pnlSingleFreq->mSWR2()->setValue(p.swr);
    m_pnlSingleFreq->rlLine2()->setText(p.line2);
    m_pnlSingleFreq->mrImp()->setValue(p.z);
    for (int i = 0; i < kStatusPanelCount; ++i)
        if (QLabel* l = m_host.statusPanel(i)) l->setText(p.panels[static_cast<std::size_t>(i)]);
}

void InstrumentView::setSliderRange(int steps) {
    // A negative count gives the range 0 ... 0, and one above kMaxSteps is cut to it. If the
    // slider stood beyond the new end, Qt moves it there, which runs tbMFJChange once the slider
    // is connected.
    if (m_pnlSingleFreq) m_pnlSingleFreq->tbMFJ()->setRange(0, std::clamp(steps, 0, kMaxSteps));
}

// ---- Meter ranges --------------------------------------------------------------------------------------

void InstrumentView::applyRange(const InstrumentRange& range, const InstrumentRangeState& state) {
    const bool swr = &range == &swrInstrumentRange();
    MeterWidget* meter = swr ? m_pnlSingleFreq->mSWR2() : m_pnlSingleFreq->mrImp();
    meter->setMaxValue(state.maximum);
    // Writes the whole state back, so the items' checks match it whatever the click did to them.
    // setChecked() does not emit triggered, so the click handlers are not entered again.
    for (int k = 0; k < kInstrumentRangeItems; ++k)
        if (QAction* item = rangeItem(range, k)) item->setChecked(state.checked[static_cast<std::size_t>(k)]);
}

void InstrumentView::swrRangeClick(int item) {
    const QAction* a = rangeItem(swrInstrumentRange(), item);
    // The click has already inverted the item's check. That new check and the previous state
    // together give the next state, which applyRange puts on the meter and the menu.
    m_swrRange = rangeItemClicked(swrInstrumentRange(), m_swrRange, item, a && a->isChecked());
    applyRange(swrInstrumentRange(), m_swrRange);
}

void InstrumentView::impRangeClick(int item) {
    const QAction* a = rangeItem(impInstrumentRange(), item);
    m_impRange = rangeItemClicked(impInstrumentRange(), m_impRange, item, a && a->isChecked());
    applyRange(impInstrumentRange(), m_impRange);
}

void InstrumentView::tbSWRInstClick() {
    // Replaces the stored state as well as the meter's maximum, so the next click in the popup
    // starts from the default.
    m_swrRange = defaultRangeState(swrInstrumentRange());
    applyRange(swrInstrumentRange(), m_swrRange);
}

void InstrumentView::tbImpInstClick() {
    m_impRange = defaultRangeState(impInstrumentRange());
    applyRange(impInstrumentRange(), m_impRange);
}

void InstrumentView::SWRinstrument1Click() {
    // The command has no button position to work from, so the popup opens at the mouse pointer.
    if (QMenu* menu = m_host.menu(QStringLiteral("puSWRm"))) menu->popup(QCursor::pos());
}

void InstrumentView::Impinstrument1Click() {
    if (QMenu* menu = m_host.menu(QStringLiteral("puImpm"))) menu->popup(QCursor::pos());
}

// ---- Antenna tuning and the end of a sweep --------------------------------------------------------------

void InstrumentView::Antennatuning1Click() {
    // On a hidden window this leads to shown() and, if a reflection sweep is held, to a search. On
    // a window already open it does nothing, and the next two calls bring it to the front.
    m_frmTune->show();
    m_frmTune->raise();
    m_frmTune->activateWindow();
}

void InstrumentView::searchMinimum() {
    const MinSwrResult r = FindMinSWR(m_session.MeasData, m_session.StepsToScan);
    m_frmTune->showMinimum(r);
    // When nothing was found, the chart is not asked to mark a frequency.
    if (r.found) m_host.markMinSwrOnChart(r.fMHz);
}

void InstrumentView::reflectionSweepDisplayed(bool findMinSwr) {
    // Recorded even when no search is wanted now, so that opening the tune window later can still
    // search this sweep.
    m_reflectionSweepHeld = true;
    if (findMinSwr) searchMinimum();
    // The view on screen follows every sweep at the point the slider stands on.
    if (m_host.currentPanel() == kSingleFreqViewName) {
        // The step count may differ from the last sweep's, so the range is set before the point is
        // read. tbMFJChange is called directly because MeasData has changed even if the slider has
        // not moved.
        setSliderRange(m_session.StepsToScan);
        tbMFJChange();
    }
}

void InstrumentView::transmissionSweepDisplayed(std::optional<double> fieldStrength) {
    // From here on, opening the tune window does not search MeasData, until the next reflection
    // sweep.
    m_reflectionSweepHeld = false;
    // Without a value the meter keeps its last reading.
    if (fieldStrength) m_pnlFSM->mFSM()->setValue(*fieldStrength);
}

}  // namespace corvane
