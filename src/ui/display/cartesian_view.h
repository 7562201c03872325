#pragma once

// The cartesian view of the main window: the chart `rc` with its layers and scales, the nine trace
// routines, the curve menu and its toggles, "Keep traces" and "Clear graph", the frequency axis and
// "X-R-|Z| Logarithmic", the scale presets, automatic scaling and the grid menu, the status-bar
// read-out with the cross-hair, the cartesian markers with their digit keys and marker windows, and
// the L/C window the read-out feeds. The redraw after a sweep (drawAfterSweep) follows the
// correction's display plan.
//
// The view reaches the main window only through CartesianViewHost, so tests drive it with plain
// actions, menus and labels.

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <functional>

#include "calibration/correction.h"
#include "core/session.h"
#include "display/chart_markers.h"
#include "display/chart_readout.h"
#include "display/chart_scale_presets.h"
#include "ui/display/matching_calculator_link.h"
#include "ui/main/main_actions.h"

class QAction;
class QLabel;
class QMenu;

namespace corvane {

class Messages;
class TfrmLC;
class TfrmMarker;
class TfrmMarkerT;

namespace chart {
class RChart;
}

// The curve menu's item of each row of the cartesian chart's trace table.
MainActionMember cartesianTraceItem(int traceIndex);

// What the cartesian view needs from the main window.
class CartesianViewHost {
public:
    virtual ~CartesianViewHost() = default;
    // The main window's commands, and its menus by name ("puCartesian", "puCart", "puL1", ...;
    // nullptr when absent).
    virtual const MainActions& actions() const = 0;
    virtual QMenu* menu(const QString& name) const = 0;
    virtual QLabel* statusPanel(int index) const = 0;  // 0 ... 8
    virtual bool isReflectionMode() const = 0;
    virtual Messages& messages() = 0;
    virtual QString iniPath() const = 0;
    // The window the marker and L/C windows belong to.
    virtual QWidget* window() const = 0;
    // Puts the chart into the central area (once) and shows it in place of the other views.
    virtual void addCartesianPanel(QWidget* panel) = 0;
    virtual void showCartesianPanel() = 0;
    virtual void addKeyStep(int order, std::function<void(QChar)> step) = 0;
    // The tool button that shows an action in a toolbar (for its right-click menu); nullptr if none.
    virtual QWidget* buttonFor(QAction* action) const = 0;
};

class CartesianView : public QObject {
    Q_OBJECT
public:
    CartesianView(Session& session, CartesianViewHost& host, QObject* parent = nullptr);
    ~CartesianView() override;

    // Sets up the chart, adds it to the host, creates the scale and grid menu items, connects and
    // shows the view's commands and adds keyboard step 3. Call once.
    void install();

    chart::RChart* rc() const;
    TfrmMarker* frmMarker() const;
    TfrmMarkerT* frmMarkerT() const;
    TfrmLC* frmLC() const;
    // The lock held around every full repaint of the chart.
    QMutex& graphDrawingLock() { return m_graphDrawingLock; }

    // ---- Drawing ----------------------------------------------------------------------------------
    // The trace routines: add the trace of points 0 ... StepsToScan of `meas` (no repaint).
    void DisplaySWR(const MeasDataType& meas);
    void DisplayRL(const MeasDataType& meas);
    void DisplayPhaseRL(const MeasDataType& meas);
    void DisplayZ(const MeasDataType& meas);
    void DisplayPhaseZ(const MeasDataType& meas);
    void DisplayR(const MeasDataType& meas);
    void DisplayX(const MeasDataType& meas);
    void DisplayTL(const MeasDataType& meas);
    void DisplayPhaseTL(const MeasDataType& meas);
    // The cartesian part of the redraw after a sweep, as the correction's plan says: the chart
    // cleared (unless traces are kept), the grid off while drawing, the plan's traces in its order, one
    // repaint under the lock, and the grid back on. The Smith chart is the Smith view's.
    void drawAfterSweep(const DisplayPlan& plan);
    // Repaints the chart under graphDrawingLock.
    void repaintChart();
    void ShowScales();
    void ClearStatusBar();

    // The frequency axis (Scale1X): set by the sweep setup and memory recall, read before a sweep.
    void setFrequencyRange(double low, double high);
    double frequencyLow() const;
    double frequencyHigh() const;
    // The chart caption (the comment of the active calibration set).
    void setCaption(const QString& caption);

    // Colours of the chart (0x00BBGGRR): a vertical scale with its labels, and the background.
    void setScaleColor(chart::VerticalScale scale, int colorRef);
    void setChartColor(int colorRef);

    // The curve menu's ticks and the s11&s21 switch.
    chart::CurveSelection curves() const;

    // ---- Handlers (the checkable items have already inverted their check when these run) --------
    void curveToggled(int traceIndex);  // puSWRClick ... puPhaseTLClick by the trace table's index
    void puKeepTracesClick();
    // "&Legend" in the curve menu (checked at start, not remembered): shows or hides the legend.
    void puLegendClick();
    void Refreshgraph1Click();
    void tbCartesianClick();
    void Cartesian1Click();
    void Linear1Click();
    void Logarithmic1Click();
    void XRZLogarithmic1Click();

    // Scales and grid.
    void presetClick(const chart::ScalePreset& preset, QAction* item);
    void Autoscale1Click();
    void Autorange1Click();
    void AutoR1Click();
    void AutoX1Click();
    void AutoZ1Click();
    void AutoRangeClick();
    void tbL1Click();
    void tbL2Click();
    void tbR1Click();
    void tbR2Click();
    void gridItemClick(QAction* item);
    void tbGridClick();
    void SetGridSWR();
    void SetGridRLTL();
    void SetGridRXZ();
    void SetGridPhase();

    // Read-out and cross-hair.
    void rcMouseMoveInChart(bool inside, double x, double y);
    void rcCurOnOffClick();
    void rcCrossHairMove();
    // "Pan the smith chart" down: dragging the plot moves the frequency axis and the four vertical
    // scales; up: the mouse drags the cursor lines again while they are shown.
    void setPanMode(bool on);
    void panBy(double fractionX, double fractionY);

    // Markers.
    void PlasserMarker(int entry, int markerId, int slot, QChar side);
    void Clearmarkers2Click();
    // What a sweep start does to the cartesian markers: the table is emptied and the marker window
    // refreshed; the drawn markers go with the redraw after the sweep.
    void clearMarkersForSweep();
    void Showmarkercalculations1Click();
    // Keyboard step 3: digit keys over the chart place markers; every key refreshes the marker window.
    void keyStep(QChar key);
    // Marker entry, id, slot and side of a digit key; false for other keys.
    static bool digitMarker(QChar key, int* entry, int* id, int* slot, QChar* side);

    // Double-click on the chart: hands marker 1's read-out to the matching calculator. Does nothing
    // until a calculator is linked.
    void setMatchingCalculator(MatchingCalculatorLink link);
    void rcDblClick();

    // A menu item the view created ("MaxscaleSWR201", "Autoscale1", "puGridSWR", ...), else nullptr.
    QAction* ownAction(const QString& name) const;

private:
    void displayTrace(int traceIndex, const MeasDataType& meas);
    QAction* act(MainActionMember command) const;
    bool checked(MainActionMember command) const;
    bool reflection() const { return m_host.isReflectionMode(); }
    bool cartesianShown() const;
    void setupChart();
    void createScaleMenus();
    void createLegendItem();
    void connectCommands();
    void attachButtonMenu(MainActionMember button, const char* menuName);
    void setRange(chart::VerticalScale scale, double low, double high);
    std::optional<chart::MinMax> autoScale(chart::AutoScaleKind kind, chart::VerticalScale scale);
    void uncheckItems(const QStringList& names, const QAction* except = nullptr);
    bool gridItemChecked(const char* name) const;
    void clearMarkerItems();
    // Removes every item (traces, marker symbols and labels) and repaints.
    void clearGraph();
    chart::PanelStrings panelTexts() const;
    void refreshMarkerWindows();

    Session& m_session;
    CartesianViewHost& m_host;
    QPointer<chart::RChart> m_rc;
    QPointer<TfrmMarker> m_frmMarker;
    QPointer<TfrmMarkerT> m_frmMarkerT;
    QPointer<TfrmLC> m_frmLC;
    QMutex m_graphDrawingLock;
    std::vector<QAction*> m_ownActions;
    MatchingCalculatorLink m_matching;
    bool m_installed = false;
    bool m_panMode = false;
};

}  // namespace corvane
