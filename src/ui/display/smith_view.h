#pragma once

// The Smith view of the main window: the panel `pnlSC` (chart `sc`, cursor track bar `tbSc`, zoom
// track bar `tbSmithZoom`, zoom tool bar `tbZoom` with `tbMagOff` and `tbPan`, marker list
// `rcMarkersSC`) and the handlers behind its commands: showing the view, drawing the trace, zoom
// and pan, the cursor along the sweep with its status-bar read-out and the L/C window feed, the
// mouse read-out, "Cursor on/off", "Keep traces", and the Smith markers with their digit keys.
//
// The view reaches the main window only through SmithViewHost, so it can be driven by tests with
// plain actions and labels.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "calibration/correction.h"
#include "display/smith_markers.h"
#include "display/smith_readout.h"
#include "ui/display/matching_calculator_link.h"
#include "ui/main/main_actions.h"

class QAction;
class QLabel;
class QMenu;
class QSlider;
class QToolBar;

namespace corvane {

class Session;
class SmithChartWidget;
class SmithMarkerListWidget;

// What the Smith view needs from the main window.
class SmithViewHost {
public:
    virtual ~SmithViewHost() = default;
    // The main window's commands, and its context menus by name ("puSmith", "putbSc"; nullptr when
    // absent).
    virtual const MainActions& actions() const = 0;
    virtual QMenu* menu(const QString& name) const = 0;
    virtual QLabel* statusPanel(int index) const = 0;  // 0 ... 8
    virtual bool isReflectionMode() const = 0;
    // Puts the panel into the central area (once) and shows it in place of the other views.
    virtual void addSmithPanel(QWidget* panel) = 0;
    virtual void showSmithPanel() = 0;
    virtual void addKeyStep(int order, std::function<void(QChar)> step) = 0;
    // Pan mode of the cartesian chart follows tbPan; hosts without it ignore the call.
    virtual void setCartesianPan(bool /*on*/) {}
    // The L/C window's fields for the series reactance at the Smith cursor.
    virtual void feedLc(const LcReadout& /*readout*/) {}
};

// The panel `pnlSC`; lays its controls out on every resize (ScaleSmith).
class SmithPanel : public QWidget {
    Q_OBJECT
public:
    explicit SmithPanel(QWidget* parent = nullptr);

    SmithChartWidget* sc() const { return m_sc; }
    QSlider* tbSc() const { return m_tbSc; }
    QSlider* tbSmithZoom() const { return m_tbSmithZoom; }
    QToolBar* tbZoom() const { return m_tbZoom; }
    SmithMarkerListWidget* rcMarkersSC() const { return m_rcMarkersSC; }

    void ScaleSmith();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    SmithChartWidget* m_sc = nullptr;
    QSlider* m_tbSc = nullptr;
    QSlider* m_tbSmithZoom = nullptr;
    QToolBar* m_tbZoom = nullptr;
    SmithMarkerListWidget* m_rcMarkersSC = nullptr;
};

class SmithView : public QObject {
    Q_OBJECT
public:
    SmithView(Session& session, SmithViewHost& host, QObject* parent = nullptr);
    ~SmithView() override;

    // Adds the panel to the host, connects and shows the view's commands, adds keyboard steps 4
    // and 5.
    void install();

    SmithPanel* panel() const { return m_panel; }
    SmithChartWidget* sc() const;
    SmithMarkerListWidget* rcMarkersSC() const;

    // ---- Drawing ----------------------------------------------------------------------------------
    // Draws the trace of points 0 ... StepsToScan of `meas` (class 200, the Smith trace colour).
    void DisplaySmith(const MeasDataType& meas);
    // The redraw after a sweep, as the correction's plan says: the chart and the marker list cleared
    // (unless "Keep traces" is checked), then MeasData drawn. A plan that draws no Smith chart (a
    // transmission sweep) does nothing.
    void displayAfterSweep(const DisplayPlan& plan);
    // Clears and repaints the chart and the marker list (mode switches, memory recall); markers
    // that were listed are no longer in use, so new ones start at the top.
    void clearSmith();
    bool keepTraces() const;
    // Colours of the chart: background ColC, trace ColDS, light grid ColSG2, dark grid ColSG1
    // (all 0x00BBGGRR).
    void SetColors(int colC, int colDS, int colSG1, int colSG2);

    // The cursor track bar runs over the sweep points 0 ... stepsToScan (also set when frequency and
    // steps are entered).
    void setTrackBarMaximum(int stepsToScan);

    // ---- Handlers -----------------------------------------------------------------------------------
    void ShowSmith();
    void ScaleSmith();
    void tbSmithClick();
    void Smith1Click();
    void tbSmithZoomChange(int position);
    void tbMagOffClick();
    void tbPanClick();
    void tbScChange(int point);
    void tbScEnter();
    // Applies the check of "Cursor on/off" (the action inverts its own check when triggered).
    void pscCrossHairClick();
    void scClick();
    void scMouseMoveInChart(double re, double im);
    // Applies the check of "Keep traces": when unchecked, clears the chart and the marker list.
    void smith_keeptracesClick();
    void Clearmarkers3Click();

    // ---- Markers ------------------------------------------------------------------------------------
    // Places marker id - 10 (1 ... 10) from table entry `entry`; slot and side are not used.
    void PlasserMarkerSC(int entry, int id, int slot, QChar side, SmithMarkerSource source);
    // Keyboard steps: 4, digits with the mouse over the chart (source "F"); 5, digits while the
    // first status panel holds the cursor's frequency (source "M").
    void keyStepMouse(QChar key);
    void keyStepCursor(QChar key);

    // Marker entry, id and slot of a digit key ("1" ... "9" are markers 1 ... 9, "0" is 10);
    // false for other keys.
    static bool digitMarker(QChar key, int* entry, int* id, int* slot);

    // ---- The series-section matching calculator --------------------------------------------------
    // Double-click on the chart (after a reflection sweep): closes the calculator, places marker 1 at
    // the sweep point nearest to the mouse as the key "1" does, and opens the calculator with that
    // point's frequency, resistance and reactance. Does nothing until a calculator is linked.
    void setMatchingCalculator(MatchingCalculatorLink link);
    void scDblClick();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QAction* act(MainActionMember command) const;
    void clearStatusBar();
    void writeStatus(const StatusTexts& texts);
    void applyCrossHair(bool on);

    Session& m_session;
    SmithViewHost& m_host;
    QPointer<SmithPanel> m_panel;
    MatchingCalculatorLink m_matching;
    bool m_installed = false;
};

// 0x00BBGGRR colour value to QColor.
QColor colorFromRef(int colorRef);

}  // namespace corvane
