#pragma once

// The instrument views of the main window and the handlers behind their commands:
//  - the single-frequency view (tbSingleFreqView, "S&ingle frequency"): one point of the last
//    reflection sweep, chosen with the slider tbMFJ, on two dot-matrix lines, the SWR and impedance
//    meters and the nine status panels (series and parallel equivalents);
//  - the meters' ranges: the popups puSWRm and puImpm (right click on tbSWRInst and tbImpInst, or
//    "S&WR instrument" and "&Imp instrument"), a plain click on the buttons restoring 30 and 500;
//  - the field strength view (tbFSM, "&FSM", transmission only): the mean raw detector level of each
//    transmission sweep on the meter mFSM;
//  - the antenna tune window frmTune (tbTune, "&Antenna tuning"): the minimum SWR and its frequency
//    after every reflection sweep while the window is shown, marked on the cartesian chart.
//
// The view reaches the main window only through InstrumentViewHost, so tests drive it with plain
// actions, menus and labels. The end of a sweep reaches it through reflectionSweepDisplayed and
// transmissionSweepDisplayed.

#include <QObject>
#include <QPointer>
#include <optional>

#include "display/instrument_ranges.h"
#include "ui/main/main_actions.h"

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace corvane {

class FsmPanel;
class Messages;
class Session;
class SingleFreqPanel;
class TfrmTune;

inline const QString kSingleFreqViewName = QStringLiteral("single");
inline const QString kFsmViewName = QStringLiteral("fsm");
inline const QString kNoSweepForSingleFreqMessage =
    QStringLiteral("This view is not available, please make at least one measurement first!");

// What the instrument views need from the main window.
class InstrumentViewHost {
public:
    virtual ~InstrumentViewHost() = default;
    // The main window's commands, and its menus by name ("puSWRm", "puImpm"; nullptr when absent).
    virtual const MainActions& actions() const = 0;
    virtual QMenu* menu(const QString& name) const = 0;
    virtual QLabel* statusPanel(int index) const = 0;  // 0 ... 8
    virtual bool isReflectionMode() const = 0;
    virtual bool isTransmissionMode() const = 0;
    virtual Messages& messages() = 0;
    // The window the antenna tune window belongs to (and is centred on).
    virtual QWidget* window() const = 0;
    // The central area: add a panel once, show one in place of the others, and which is shown.
    virtual void addPanel(const QString& name, QWidget* panel) = 0;
    virtual void showPanel(const QString& name) = 0;
    virtual QString currentPanel() const = 0;
    // Presses tbCartesian and runs its handler: the cartesian chart is shown.
    virtual void showCartesian() = 0;
    // Marks the minimum SWR's frequency on the cartesian chart and repaints it.
    virtual void markMinSwrOnChart(double fMHz) = 0;
    // The tool button that shows an action in a toolbar (for its right-click menu); nullptr if none.
    virtual QWidget* buttonFor(QAction* action) const = 0;
};

class InstrumentView : public QObject {
    Q_OBJECT
public:
    InstrumentView(Session& session, InstrumentViewHost& host, QObject* parent = nullptr);
    ~InstrumentView() override;

    // Adds both panels to the host, creates the tune window and the range items, connects and shows
    // the commands. Call once.
    void install();

    SingleFreqPanel* pnlSingleFreq() const;
    FsmPanel* pnlFSM() const;
    TfrmTune* frmTune() const;
    QAction* rangeItem(const InstrumentRange& range, int item) const;

    // ---- Handlers (a checkable command has already inverted its check when these run) ----------
    void tbSingleFreqViewClick();
    void Singlefrequency1Click();
    void tbFSMClick();
    void FSM1Click();
    void tbMFJChange();
    void tbSWRInstClick();
    void tbImpInstClick();
    void swrRangeClick(int item);
    void impRangeClick(int item);
    void SWRinstrument1Click();
    void Impinstrument1Click();
    void Antennatuning1Click();
    void tbTuneClick() { Antennatuning1Click(); }

    // The step count changed: the slider tbMFJ covers points 0 ... steps.
    void setSliderRange(int steps);

    // The end of a sweep, after the correction has filled MeasData and the chart is drawn.
    // findMinSwr: the antenna tune window is shown (MinSWR was set when the sweep was corrected).
    void reflectionSweepDisplayed(bool findMinSwr);
    // The field strength of the sweep, when the field strength meter was on.
    void transmissionSweepDisplayed(std::optional<double> fieldStrength);

private:
    QAction* act(MainActionMember command) const;
    bool checked(MainActionMember command) const;
    void connectCommands();
    void createRangeItems(const InstrumentRange& range, const InstrumentRangeState& state);
    void applyRange(const InstrumentRange& range, const InstrumentRangeState& state);
    void leaveForCartesian();
    void clearStatusBar();
    void searchMinimum();

    Session& m_session;
    InstrumentViewHost& m_host;
    QPointer<SingleFreqPanel> m_pnlSingleFreq;
    QPointer<FsmPanel> m_pnlFSM;
    QPointer<TfrmTune> m_frmTune;
    InstrumentRangeState m_swrRange;
    InstrumentRangeState m_impRange;
    bool m_reflectionSweepHeld = false;  // MeasData holds a corrected reflection sweep
    bool m_installed = false;
};

}  // namespace corvane
