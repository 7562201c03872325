/*
 * Ties the sweep, preset, mode and frequency extender commands of the main window to SweepControl
 * and to the charts. Clicks arrive here; running sweeps is passed to SweepControl, which calls
 * back through hooks, while changes on the charts go through the callbacks in m_view.
 * useCartesianView() and useSmithView() fill these callbacks, and an empty one means that the step
 * is skipped. Paired controls, such as a button and its menu item, are kept alike by copying the
 * check state from one to the other before the shared handler runs.
 */
#include "app/desktop/gui_sweep_control.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

#include "app/desktop/frm_main.h"
#include "core/ini_file.h"
#include "core/session.h"
#include "display/mode_switches.h"
#include "link/sweep_cycle.h"
#include "setup/freq_presets.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/frm_marker.h"
#include "ui/display/frm_marker_t.h"
#include "ui/display/rchart_widget.h"
#include "ui/display/smith_view.h"
#include "ui/setup/frm_freq_preset_edit.h"
#include "ui/setup/frm_num_entry.h"

namespace corvane {

namespace {

// Commands this feature implements; they are shown when it is installed.
constexpr MainActionMember kOwnActions[] = {
    &MainActions::Singlesweep1,
    &MainActions::Continoussweeping1,
    &MainActions::Enterfrequencyandsteps1,
    &MainActions::Presetfrequencyranges1,
    &MainActions::Presetfrequencies1,
    &MainActions::mmExtender,
    &MainActions::Reflection2,
    &MainActions::ransmission2,
    &MainActions::tbRun,
    &MainActions::tbSingleSweep,
    &MainActions::Enterfrequency1,
    &MainActions::Enterpresetfrequency1,
    &MainActions::tbRef,
    &MainActions::tbTra,
    &MainActions::tbEdtPreset,
    &MainActions::tbFreqExtender,
    &MainActions::puKeeps11s21,
};

}  // namespace

// Only SweepControl is created here. The entry windows, hooks and connections come with install(),
// and handlers that use those windows rely on it having run.
GuiSweepControl::GuiSweepControl(TfrmMain& main, SweepCycle& cycle) : QObject(&main), m_main(main) {
    setObjectName(QStringLiteral("GuiSweepControl"));
    m_control = new SweepControl(main.session(), main.messages(), cycle, this);
}

GuiSweepControl::~GuiSweepControl() = default;

TfrmNumEntry* GuiSweepControl::frmNumEntry() const { return m_frmNumEntry; }
TfrmFreqPresetEdit* GuiSweepControl::frmFreqPresetEdit() const { return m_frmFreqPresetEdit; }

QAction* GuiSweepControl::act(MainActionMember command) const { return m_main.actions().*command; }

ModeButton GuiSweepControl::modeButton() const {
    if (m_main.isReflectionMode()) return ModeButton::Reflection;
    if (m_main.isTransmissionMode()) return ModeButton::Transmission;
    // Generator is what remains when neither measuring mode is on.
    return ModeButton::Generator;
}

void GuiSweepControl::setFrequencyAxis(Extended low, Extended high) {
    if (m_view.setFrequencyAxis) m_view.setFrequencyAxis(low, high);
}

// Built afresh whenever the entry window asks for its target, so the mode is the one in force at
// that time. The lambdas look into m_view only when called, which lets a view be attached after
// the target was made.
SweepEntryTarget GuiSweepControl::entryTarget() const {
    SweepEntryTarget t;
    t.mode = modeButton();
    t.setFrequencyAxis = [this](Extended low, Extended high) {
        if (m_view.setFrequencyAxis) m_view.setFrequencyAxis(low, high);
    };
    t.stepsCommitted = [this](int steps) {
        if (m_view.stepsCommitted) m_view.stepsCommitted(steps);
    };
    return t;
}

void GuiSweepControl::useCartesianView(CartesianView& view) {
    // The callbacks outlive this call and may outlive the view. QPointer turns null when the view
    // is destroyed, after which they do nothing and the axis query returns nullopt.
    QPointer<CartesianView> v(&view);
    m_view.frequencyAxis = [v]() -> std::optional<FreqAxisRange> {
        if (!v) return std::nullopt;
        return FreqAxisRange{v->frequencyLow(), v->frequencyHigh()};
    };
    m_view.setFrequencyAxis = [v](Extended low, Extended high) {
        if (v) v->setFrequencyRange(static_cast<double>(low), static_cast<double>(high));
    };
    m_view.setChartCaption = [v](const QString& caption) {
        if (v) v->setCaption(caption);
    };
    m_view.clearStatusBar = [v] {
        if (v) v->ClearStatusBar();
    };
    m_view.clearAndRedrawChart = [v] {
        if (v) v->Refreshgraph1Click();
    };
    m_view.gridOff = [v] {
        if (v) v->tbGridClick();
    };
    m_view.showScales = [v] {
        if (v) v->ShowScales();
    };
    m_view.hideFourthYScale = [v] {
        if (!v) return;
        // Only the visibility of this layer's y scale is changed; the chart has to be redrawn for
        // it to show.
        v->rc()->model().editLayer(PhaseRLLayer, [](chart::LayerSettings& l) { l.y.visible = false; });
        v->rc()->ShowGraf();
    };
    m_view.closeReflectionMarkerWindow = [v] {
        // The marker window may not exist, hence the second test.
        if (v && v->frmMarker()) v->frmMarker()->close();
    };
    m_view.closeTransmissionMarkerWindow = [v] {
        if (v && v->frmMarkerT()) v->frmMarkerT()->close();
    };
}

void GuiSweepControl::useSmithView(SmithView& view) {
    QPointer<SmithView> v(&view);
    m_view.clearSmith = [v] {
        if (v) v->clearSmith();
    };
    // The Smith view adds to the steps handler instead of replacing it. On 200 steps the earlier
    // handler runs first, then the slider's maximum becomes 200. The earlier handler is taken as
    // it is now, so one assigned to m_view.stepsCommitted afterwards would drop the slider update.
    auto previous = m_view.stepsCommitted;
    m_view.stepsCommitted = [v, previous](int steps) {
        if (previous) previous(steps);
        if (v && v->panel() && v->panel()->tbSc()) v->panel()->tbSc()->setMaximum(steps);
    };
}

void GuiSweepControl::install() {
    // A second run would create the windows again and double each connection, so that one click
    // would act twice.
    if (m_installed) return;
    m_installed = true;
    Session& session = m_main.session();

    m_frmNumEntry = new TfrmNumEntry(session, m_main.messages(), &m_main);
    // The window gets a provider rather than a fixed target, because the mode can change between
    // two uses.
    m_frmNumEntry->setTargetProvider([this] { return entryTarget(); });
    m_frmFreqPresetEdit = new TfrmFreqPresetEdit(session, m_main.messages(), m_main.paths().iniPath(), &m_main);
    m_frmFreqPresetEdit->setFrequencyAxisSetter([this](Extended low, Extended high) { setFrequencyAxis(low, high); });
    // A chosen preset is the sweep range now: an open sweep entry window shows it as the current one.
    connect(m_frmFreqPresetEdit, &TfrmFreqPresetEdit::rangeChosen, m_frmNumEntry, &TfrmNumEntry::refreshReadouts);

    // The hooks test m_view at the time of the call, not now. A view may therefore be attached
    // before or after install(), and without one the axis is simply reported as unknown.
    SweepControlHooks h;
    h.modeButton = [this] { return modeButton(); };
    h.frequencyAxis = [this]() -> std::optional<FreqAxisRange> {
        return m_view.frequencyAxis ? m_view.frequencyAxis() : std::nullopt;
    };
    h.setFrequencyAxis = [this](Extended low, Extended high) { setFrequencyAxis(low, high); };
    // This caption is the main window's title; the caption of the chart is set separately in
    // tbRefClick() and tbTraClick().
    h.setCaption = [this](const QString& caption) { m_main.setWindowTitle(caption); };
    h.stepsChanged = [this](int steps) {
        if (m_view.stepsCommitted) m_view.stepsCommitted(steps);
    };
    h.applySweepEntry = [this] { m_frmNumEntry->refreshAndUse(); };
    m_control->setHooks(std::move(h));

    for (MainActionMember name : kOwnActions)
        if (QAction* a = act(name)) a->setVisible(true);
    act(&MainActions::tbRun)->setToolTip(QStringLiteral("Continous running"));
    act(&MainActions::tbSingleSweep)
        ->setToolTip(QStringLiteral("Single sweep - right click to select frequency and steps to scan"));
    act(&MainActions::tbFreqExtender)->setToolTip(QStringLiteral("Connect/disconnect the frequency extender"));
    act(&MainActions::tbEdtPreset)->setToolTip(QStringLiteral("Show a window for editing the Preset frequency tables"));
    // "Measure/View s11&s21" starts unticked at every launch.
    act(&MainActions::puKeeps11s21)->setChecked(false);
    // Unticking the action in code doesn't emit triggered, so puKeeps11s21Click() doesn't run and
    // the session flag must be cleared here to match.
    session.KeepS11S21 = false;

    connectCommands();
    attachMenus();
    connect(m_control, &SweepControl::continuousChanged, this, &GuiSweepControl::syncContinuous);
    // Brings the button, the menu text and the single-sweep command into the stopped state before
    // any signal has arrived.
    syncContinuous(false);

    // Both letters share keyStep(), but they are registered separately so that each has its own
    // place in the window's key order. The filters keep one key press from being handled in both
    // steps.
    m_main.addKeyStep(1, [this](QChar c) {
        if (c == QLatin1Char('s')) keyStep(c);
    });
    m_main.addKeyStep(2, [this](QChar c) {
        if (c == QLatin1Char('S')) keyStep(c);
    });
    // Runs the extender handler without a click when the window is shown, so that the menu item
    // and SweepControl take over the button's state from the start.
    m_main.addShowStep([this] { tbFreqExtenderClick(); });
}

// All connections use triggered, not toggled. A handler can thus call setChecked() on a partner
// action without starting that action's handler, which is what prevents loops between buttons and
// menu items; it also means the handler has to be called explicitly where its work is wanted.
void GuiSweepControl::connectCommands() {
    connect(act(&MainActions::Singlesweep1), &QAction::triggered, this, &GuiSweepControl::Singlesweep1Click);
    connect(act(&MainActions::tbSingleSweep), &QAction::triggered, this, &GuiSweepControl::tbSingleSweepClick);
    connect(act(&MainActions::tbRun), &QAction::triggered, this, &GuiSweepControl::tbRunClick);
    connect(act(&MainActions::Continoussweeping1), &QAction::triggered, this,
            &GuiSweepControl::Continoussweeping1Click);
    connect(act(&MainActions::tbRef), &QAction::triggered, this, &GuiSweepControl::tbRefClick);
    connect(act(&MainActions::tbTra), &QAction::triggered, this, &GuiSweepControl::tbTraClick);
    connect(act(&MainActions::Reflection2), &QAction::triggered, this, &GuiSweepControl::Reflection2Click);
    connect(act(&MainActions::ransmission2), &QAction::triggered, this, &GuiSweepControl::ransmission2Click);
    connect(act(&MainActions::tbFreqExtender), &QAction::triggered, this, &GuiSweepControl::tbFreqExtenderClick);
    connect(act(&MainActions::mmExtender), &QAction::triggered, this, &GuiSweepControl::mmExtenderClick);
    connect(act(&MainActions::puKeeps11s21), &QAction::triggered, this, &GuiSweepControl::puKeeps11s21Click);
    connect(act(&MainActions::Enterfrequencyandsteps1), &QAction::triggered, this,
            &GuiSweepControl::Enterfrequencyandsteps1Click);
    connect(act(&MainActions::Enterfrequency1), &QAction::triggered, this, &GuiSweepControl::Enterfrequency1Click);
    connect(act(&MainActions::Presetfrequencyranges1), &QAction::triggered, this,
            &GuiSweepControl::Presetfrequencyranges1Click);
    connect(act(&MainActions::Enterpresetfrequency1), &QAction::triggered, this,
            &GuiSweepControl::Enterpresetfrequency1Click);
    connect(act(&MainActions::Presetfrequencies1), &QAction::triggered, this,
            &GuiSweepControl::Presetfrequencies1Click);
    connect(act(&MainActions::tbEdtPreset), &QAction::triggered, this, &GuiSweepControl::tbEdtPresetClick);
}

void GuiSweepControl::attachMenus() {
    QToolBar* runBar = m_main.toolbar(QStringLiteral("tbarRun"));
    // The single-sweep button's right-click menu.
    if (QMenu* puSingle = m_main.menu(QStringLiteral("puSingle")); puSingle && runBar) {
        // The toolbar returns no widget for an action that isn't on it, in which case the menu
        // isn't attached.
        if (QWidget* button = runBar->widgetForAction(act(&MainActions::tbSingleSweep))) {
            // Without this policy the button doesn't emit customContextMenuRequested. The signal's
            // position is relative to the button, so it is mapped to the screen before the menu
            // opens.
            button->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(button, &QWidget::customContextMenuRequested, puSingle,
                    [puSingle, button](const QPoint& pos) { puSingle->popup(button->mapToGlobal(pos)); });
        }
    }
    // The preset drop-down beside it, filled from the settings file each time it opens.
    if (QMenu* presets = m_main.menu(QStringLiteral("drpdwnPreset")); presets && runBar) {
        presets->setTitle(QStringLiteral("Preset"));
        fillPresetDropDown();
        connect(presets, &QMenu::aboutToShow, this, &GuiSweepControl::fillPresetDropDown);
        auto* dropDown = new QAction(QStringLiteral("Preset"), runBar);
        dropDown->setObjectName(QStringLiteral("drpdwnPresetButton"));
        dropDown->setToolTip(QStringLiteral("Choose a preset frequency range"));
        dropDown->setIcon(QIcon(QStringLiteral(":/icons/sweep-preset.svg")));
        dropDown->setMenu(presets);
        runBar->addAction(dropDown);
        // The action has no handler of its own, so a plain press on the button should open the
        // menu at once.
        if (auto* b = qobject_cast<QToolButton*>(runBar->widgetForAction(dropDown)))
            b->setPopupMode(QToolButton::InstantPopup);
    }
}

// Rebuilds the list from the settings file. Clearing deletes the old entries together with their
// connections, so repeated opening doesn't pile them up. A row running from 1 to 60 reads as its
// name followed by "(1 - 60 MHz)".
void GuiSweepControl::fillPresetDropDown() {
    QMenu* presets = m_main.menu(QStringLiteral("drpdwnPreset"));
    if (!presets) return;
    presets->clear();
    const PresetRanges r = readPresetRanges(IniFile::load(m_main.paths().iniPath()));
    const auto& defs = presetDefinitions();
    for (int i = 0; i < kPresetCount; ++i) {
        const QString text = QStringLiteral("%1  (%2 - %3 MHz)")
                                 .arg(QString::fromLatin1(defs[i].rowName))
                                 .arg(static_cast<double>(r.start[i]))
                                 .arg(static_cast<double>(r.end[i]));
        QAction* a = presets->addAction(text);
        // Object names count from 1 while the index handed to the handler counts from 0: the first
        // entry is drpdwnPreset1 and chooses index 0.
        a->setObjectName(QStringLiteral("drpdwnPreset%1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, i] { presetDropDownChosen(i); });
    }
}

void GuiSweepControl::presetDropDownChosen(int index) {
    // An index outside the table is ignored, leaving session and chart as they were.
    if (index < 0 || index >= kPresetCount) return;
    Session& s = m_main.session();
    // Read again: the file may have been edited since the menu was filled.
    const PresetRanges r = readPresetRanges(IniFile::load(m_main.paths().iniPath()));
    choosePresetRange(s, r, index, index);
    // The axis is read from the session, so this has to follow choosePresetRange(). An entry
    // window that already exists is then refreshed to show the new range.
    setFrequencyAxis(s.SweepStart, s.SweepStop);
    if (m_frmNumEntry) m_frmNumEntry->refreshReadouts();
}

void GuiSweepControl::tbSingleSweepClick() { m_control->tbSingleSweepClick(); }

// A click has already toggled the button when this runs, so its check state is the wanted one:
// down starts continuous sweeping, up ends it.
void GuiSweepControl::tbRunClick() { m_control->tbRunClick(act(&MainActions::tbRun)->isChecked()); }

void GuiSweepControl::Continoussweeping1Click() {
    QAction* run = act(&MainActions::tbRun);
    // The menu item works by flipping the button and then running the button's handler. Its own
    // check mark isn't consulted; syncContinuous() sets it when the running state changes.
    run->setChecked(!run->isChecked());
    tbRunClick();
}

// Makes the controls show the running state that SweepControl reports, whichever command caused
// it. While sweeping continuously, the single sweep is disabled and the cursor lines action is
// unticked; on stopping it is ticked again, whatever it was before the run.
void GuiSweepControl::syncContinuous(bool on) {
    act(&MainActions::tbRun)->setChecked(on);
    QAction* item = act(&MainActions::Continoussweeping1);
    item->setChecked(on);
    item->setText(on ? kStopContinuousCaption : kContinuousCaption);
    act(&MainActions::tbSingleSweep)->setEnabled(!on);
    if (QAction* cursorLines = act(&MainActions::rcCurOnOff)) cursorLines->setChecked(!on);
}

// Prefers the view's own clearing. When no view has supplied one, the nine panels are emptied
// directly.
void GuiSweepControl::clearStatusPanels() {
    if (m_view.clearStatusBar) {
        m_view.clearStatusBar();
        return;
    }
    for (int i = 0; i < 9; ++i)
        if (QLabel* l = m_main.statusPanel(i)) l->clear();
}

// Switches the charts to reflection. With "s11&s21" ticked only the mode switch is applied and the
// chart isn't cleared, so that curves of both measurements can stay together; otherwise the chart
// is cleared and redrawn after the switch. The transmission marker window is closed because it
// belongs to the mode being left.
void GuiSweepControl::tbRefClick() {
    Session& s = m_main.session();
    clearStatusPanels();
    if (m_view.setChartCaption) m_view.setChartCaption(s.RefCal.Header.Comment);
    if (act(&MainActions::puKeeps11s21)->isChecked()) {
        if (m_view.applyModeSwitch) m_view.applyModeSwitch(S11Reflection());
    } else {
        if (m_view.applyModeSwitch) m_view.applyModeSwitch(Reflection());
        if (m_view.clearAndRedrawChart) m_view.clearAndRedrawChart();
    }
    if (m_view.gridOff) m_view.gridOff();
    if (m_view.showScales) m_view.showScales();
    const QAction* keepSmith = act(&MainActions::smith_keeptraces);
    // The Smith chart is cleared unless keeping its traces is ticked; a missing action counts as
    // not ticked.
    if (!(keepSmith && keepSmith->isChecked()) && m_view.clearSmith) m_view.clearSmith();
    if (m_view.closeTransmissionMarkerWindow) m_view.closeTransmissionMarkerWindow();
}

// The transmission counterpart of tbRefClick(), with a different order: grid and scales come
// before the mode switch. Here the Smith chart is cleared without regard to smith_keeptraces.
void GuiSweepControl::tbTraClick() {
    Session& s = m_main.session();
    clearStatusPanels();
    if (m_view.setChartCaption) m_view.setChartCaption(s.TraCal.Header.Comment);
    if (m_view.gridOff) m_view.gridOff();
    if (m_view.showScales) m_view.showScales();
    if (act(&MainActions::puKeeps11s21)->isChecked()) {
        // Comes after showScales(), so that the fourth scale is hidden last.
        if (m_view.hideFourthYScale) m_view.hideFourthYScale();
        if (m_view.applyModeSwitch) m_view.applyModeSwitch(S21Transmission());
    } else {
        if (m_view.applyModeSwitch) m_view.applyModeSwitch(Transmission());
        if (m_view.clearAndRedrawChart) m_view.clearAndRedrawChart();
    }
    if (m_view.clearSmith) m_view.clearSmith();
    if (m_view.closeReflectionMarkerWindow) m_view.closeReflectionMarkerWindow();
}

void GuiSweepControl::Reflection2Click() {
    act(&MainActions::tbRef)->setChecked(true);  // the exclusive group releases tbTra and tbGen
    // Checking the button in code doesn't trigger it, so its handler is called here.
    tbRefClick();
}

void GuiSweepControl::ransmission2Click() {
    act(&MainActions::tbTra)->setChecked(true);
    tbTraClick();
}

// The button is the master: its state is copied to the menu item and passed to SweepControl.
// Clicks on either control and the window's show step all end here.
void GuiSweepControl::tbFreqExtenderClick() {
    const bool down = act(&MainActions::tbFreqExtender)->isChecked();
    act(&MainActions::mmExtender)->setChecked(down);
    m_control->tbFreqExtenderClick(down);
}

void GuiSweepControl::mmExtenderClick() {
    // The button must take the item's new state first. tbFreqExtenderClick() reads the button, and
    // would otherwise set the item back to what it was before the click.
    act(&MainActions::tbFreqExtender)->setChecked(act(&MainActions::mmExtender)->isChecked());
    tbFreqExtenderClick();
}

void GuiSweepControl::puKeeps11s21Click() {
    const bool ticked = act(&MainActions::puKeeps11s21)->isChecked();
    // The setting is stored before the display is switched. In generator mode neither mode switch
    // below applies, and only the chart is cleared and redrawn.
    m_control->setKeepS11S21(ticked);
    if (m_view.applyModeSwitch) {
        if (m_main.isReflectionMode()) m_view.applyModeSwitch(ticked ? S11Reflection() : Reflection());
        if (m_main.isTransmissionMode()) m_view.applyModeSwitch(ticked ? S21Transmission() : Transmission());
    }
    if (m_view.clearAndRedrawChart) m_view.clearAndRedrawChart();
}

void GuiSweepControl::Enterfrequencyandsteps1Click() { m_frmNumEntry->open(); }

void GuiSweepControl::Presetfrequencyranges1Click() { m_frmFreqPresetEdit->openForChoose(); }

void GuiSweepControl::Presetfrequencies1Click() { m_frmFreqPresetEdit->openForEdit(); }

// Case matters: 's' enters a frequency and 'S' a preset. Other characters do nothing.
void GuiSweepControl::keyStep(QChar key) {
    if (key == QLatin1Char('s')) Enterfrequency1Click();
    if (key == QLatin1Char('S')) Enterpresetfrequency1Click();
}

}  // namespace corvane
