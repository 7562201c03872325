#pragma once

// Averaging, limit lines and marker searches in the main window:
//   "Average N sweeps" in the sweep entry window sets how many corrected sweeps the running average
//     holds (kept as "Averaging"/"Sweeps" in the settings file). Every sweep the correction takes
//     passes through the average before anything is derived from it, so the charts, read-outs,
//     markers, tools and exports all show the averaged sweep; the status bar shows "avg k/N" while
//     N is above 1.
//   "Li&mit lines" (Limitlines1) in the Tools menu opens the limit lines editor. The tables applied
//     there are kept in section "Limit lines" of the settings file; while they are tested they are
//     drawn on the chart after each sweep and each curve toggle, and each sweep is tested against
//     them: the status bar shows PASS or FAIL with the first failing frequency (the detail in its
//     hint).
//   The marker windows' searches, and "Marker to minimum", "Marker to maximum" and "Marker
//     bandwidth" in the chart's popup (puCart): the extremes of a curve (from the popup the curve under
//     the cursor, from a window its chosen curve) and the band around the resonance (SWR <= level in
//     reflection, level dB below the transmission peak), placed as the markers of the page the mode's
//     marker window shows: the page's first marker on an extreme, both on a band's edges, with the
//     band's read-out under the pages.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

#include "display/marker_search.h"
#include "tools/limit_lines.h"
#include "tools/sweep_averaging.h"

class QLabel;

namespace corvane {

class CartesianView;
class FileDialogs;
class IniFile;
class GuiSweepControl;
class MarkerWindowBase;
class SweepDisplay;
class TfrmLimitLines;
class TfrmMain;

inline const QString kAveragingSection = QStringLiteral("Averaging");
inline const QString kAveragingKey = QStringLiteral("Sweeps");

class GuiAnalysisFeature : public QObject {
    Q_OBJECT
public:
    // A child of the main window; creates the limit lines editor once. Install after the sweep
    // control (whose sweep entry window holds "Average N sweeps") and the sweep display.
    GuiAnalysisFeature(TfrmMain& main, FileDialogs& dialogs, SweepDisplay& display, GuiSweepControl& sweep,
                       CartesianView& view);
    ~GuiAnalysisFeature() override;

    // Shows and connects the commands, joins the correction and the end of each drawn sweep, and
    // reads the settings at the creation step. Call once.
    void install();

    const SweepAverager& averager() const { return m_averager; }
    const LimitTables& limitTables() const { return m_limits; }
    const std::optional<LimitVerdict>& lastVerdict() const { return m_verdict; }
    TfrmLimitLines* frmLimitLines() const;
    QLabel* averageField() const { return m_averageField; }
    QLabel* limitField() const { return m_limitField; }

    // "Average N sweeps" committed: the average holds n sweeps from now on, and the settings keep it.
    void setAverageSweeps(int n);
    // "Li&mit lines".
    void Limitlines1Click();
    // "A&pply" in the editor: the tables are stored, drawn and the last sweep tested again.
    void applyLimits(const LimitTables& tables);

    // The searches, placing the markers of the page the mode's marker window shows.
    void markerToExtreme(int curve, chart::Extreme which);
    void markerBandwidth(double level);
    // The chart popup's items: on the curve under the cursor where the popup was opened.
    void MarkerToMinimum1Click();
    void MarkerToMaximum1Click();
    void MarkerBandwidth1Click();

private:
    void readSettings();
    bool writeSettings(const std::function<void(IniFile&)>& change, const QString& what);
    void sweepDrawn();
    void drawLimits();
    void testLimits();
    void showAverage();
    bool reflection() const;
    MarkerWindowBase* markerWindow() const;
    void placeMarker(int entry, int point, double fMHz);
    void refreshMarkerWindows();
    void showReadout(const QString& text);
    std::optional<int> curveAtPopup() const;

    TfrmMain& m_main;
    FileDialogs& m_dialogs;
    SweepDisplay& m_display;
    GuiSweepControl& m_sweep;
    CartesianView& m_view;
    SweepAverager m_averager;
    LimitTables m_limits;
    std::optional<LimitVerdict> m_verdict;
    QPointer<TfrmLimitLines> m_frmLimitLines;
    QLabel* m_averageField = nullptr;
    QLabel* m_limitField = nullptr;
    QPoint m_popupAt;  // where the chart's popup was last opened, in the chart's pixels
    bool m_installed = false;
};

}  // namespace corvane
