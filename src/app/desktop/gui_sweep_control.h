#pragma once

// The sweep-control feature of the main window: the commands that start sweeps, switch the mode and
// the frequency extender, and open the sweep entry and preset windows.
//
//   "&Single sweep" (Singlesweep1), tbSingleSweep and its right-click menu puSingle
//     ("Enter frequency" Enterfrequency1, "Enter preset frequency" Enterpresetfrequency1)
//   "&Continous sweeping" (Continoussweeping1), tbRun
//   "&Enter frequency and steps" (Enterfrequencyandsteps1), "&Preset frequency ranges"
//     (Presetfrequencyranges1), "&Edit Preset frequencies" (Presetfrequencies1), tbEdtPreset
//   "&Extender" (mmExtender), tbFreqExtender
//   "&Reflection" (Reflection2), "&Transmission" (ransmission2), tbRef, tbTra
//   "Measure/View s11&s21" (puKeeps11s21)
//   the preset drop-down drpdwnPreset on the sweeping toolbar
//   keyboard steps 1 ("s": sweep entry) and 2 ("S": preset ranges)
//
// The chart views, the Smith chart, the marker and memory windows belong to other features; what the
// sweep control does to them goes through SweepViewHooks, filled by the composition. An empty hook is
// skipped, so the feature works (without those side effects) before the views exist.

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "link/sweep_control.h"
#include "setup/sweep_entry.h"
#include "ui/main/main_actions.h"

class QAction;

namespace corvane {

class CartesianView;
class SmithView;
class SweepCycle;
class TfrmFreqPresetEdit;
class TfrmMain;
class TfrmNumEntry;
struct ModeSwitchState;

struct SweepViewHooks {
    // The cartesian chart's frequency axis (CartesianView::frequencyLow/High, setFrequencyRange).
    std::function<std::optional<FreqAxisRange>()> frequencyAxis;
    std::function<void(Extended low, Extended high)> setFrequencyAxis;
    // The chart caption (CartesianView::setCaption).
    std::function<void(const QString& caption)> setChartCaption;
    // Clears the status-bar read-out (CartesianView::ClearStatusBar). Empty: the nine panels are emptied.
    std::function<void()> clearStatusBar;
    // Applies a user-interface mode switch of the correction (Reflection(), S11Reflection(),
    // Transmission(), S21Transmission()) to the main window's items.
    std::function<void(const ModeSwitchState& state)> applyModeSwitch;
    // Clears and redraws the cartesian chart (CartesianView::Refreshgraph1Click).
    std::function<void()> clearAndRedrawChart;
    // Switches the grid off (tbGrid) and lays out the scales (CartesianView::ShowScales).
    std::function<void()> gridOff;
    std::function<void()> showScales;
    // Hides the chart's fourth Y scale (transmission with s11&s21 kept).
    std::function<void()> hideFourthYScale;
    // Clears and redraws the Smith chart and its marker chart (SmithView::clearSmith).
    std::function<void()> clearSmith;
    // Closes the marker window of the other mode.
    std::function<void()> closeReflectionMarkerWindow;
    std::function<void()> closeTransmissionMarkerWindow;
    // StepsToScan changed by a commit: the single-frequency slider tbMFJ gets 0 ... steps and the
    // Smith slider tbSc the maximum steps.
    std::function<void(int steps)> stepsCommitted;
};

class GuiSweepControl : public QObject {
    Q_OBJECT

public:
    // A child of the main window; sweeps go to `cycle`.
    GuiSweepControl(TfrmMain& main, SweepCycle& cycle);
    ~GuiSweepControl() override;

    SweepViewHooks& viewHooks() { return m_view; }
    void setViewHooks(SweepViewHooks hooks) { m_view = std::move(hooks); }
    // Fill the hooks the cartesian view serves (frequency axis, caption, status bar, clear and redraw,
    // grid off, scales, marker windows) and the Smith view serves (clear, the tbSc maximum).
    void useCartesianView(CartesianView& view);
    void useSmithView(SmithView& view);

    // Creates the sweep entry and preset windows, shows and connects the commands, attaches the
    // right-click and drop-down menus, adds keyboard steps 1 and 2 and the first-display step (the
    // extender switch runs once so limits and caption match the stored state). Call once.
    void install();

    SweepControl& control() { return *m_control; }
    TfrmNumEntry* frmNumEntry() const;
    TfrmFreqPresetEdit* frmFreqPresetEdit() const;

    // ---- Handlers (a checkable item has already inverted its check when these run) ------------
    void tbSingleSweepClick();
    void Singlesweep1Click() { tbSingleSweepClick(); }
    void tbRunClick();
    void Continoussweeping1Click();
    void tbRefClick();
    void tbTraClick();
    void Reflection2Click();
    void ransmission2Click();
    void tbFreqExtenderClick();
    void mmExtenderClick();
    void puKeeps11s21Click();
    void Enterfrequencyandsteps1Click();
    void Enterfrequency1Click() { Enterfrequencyandsteps1Click(); }
    void Presetfrequencyranges1Click();
    void Enterpresetfrequency1Click() { Presetfrequencyranges1Click(); }
    void Presetfrequencies1Click();
    void tbEdtPresetClick() { Presetfrequencies1Click(); }
    // Fills drpdwnPreset with the 24 preset names from the settings file.
    void fillPresetDropDown();
    // A name of drpdwnPreset was chosen: that range becomes the sweep range.
    void presetDropDownChosen(int index);
    // Keyboard steps 1 and 2.
    void keyStep(QChar key);
    // Where a sweep entry commits to: the mode button down, the chart axis and the sliders.
    SweepEntryTarget entryTarget() const;

private:
    QAction* act(MainActionMember command) const;
    ModeButton modeButton() const;
    void syncContinuous(bool on);
    // The nine status panels are emptied by a mode switch.
    void clearStatusPanels();
    void setFrequencyAxis(Extended low, Extended high);
    void connectCommands();
    void attachMenus();

    TfrmMain& m_main;
    SweepViewHooks m_view;
    SweepControl* m_control = nullptr;
    QPointer<TfrmNumEntry> m_frmNumEntry;
    QPointer<TfrmFreqPresetEdit> m_frmFreqPresetEdit;
    bool m_installed = false;
};

// Captions of "&Continous sweeping" while continuous sweeping is off and on.
inline const QString kContinuousCaption = QStringLiteral("&Continous sweeping");
inline const QString kStopContinuousCaption = QStringLiteral("Stop &Continous sweeping");

}  // namespace corvane
