#pragma once

// The "Time domain" view, a panel of the main window beside the cartesian and Smith charts: the time
// domain of the last corrected reflection sweep on our chart widget, against the one-way distance
// along a line (with a velocity factor) or the round-trip time.
//
//   Response      low-pass step (as the impedance along the line), low-pass impulse or band-pass
//                 impulse; the line under the chart says which is shown and, when the sweep is
//                 not on a harmonic grid, why low-pass is not available (band-pass is shown then);
//   Window        rectangular, Hann or Kaiser with its β (0 ... 13); Zero padding ×1 ... ×16;
//   Axis          distance or time; Velocity factor (the cable tool's, changed here if need be);
//   read-outs     the distance to fault (the largest reflection beyond the port), a marker that
//                 the mouse places and drags on the chart (distance, time and value), the resolution;
//   Harmonic sweep  a maximum distance and a resolution give the harmonic sweep that makes low-pass
//                 possible; "Set sweep" hands it to the program, which sets it as the sweep entry's
//                 "&Use" does and sweeps.
//
// The view computes nothing beyond what tools/time_domain*.h and tools/harmonic_sweep.h give.

#include <QWidget>
#include <functional>
#include <optional>

#include "tools/harmonic_sweep.h"
#include "tools/time_domain.h"
#include "tools/time_domain_plot.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace corvane {

namespace chart {
class RChart;
}

class TimeDomainView : public QWidget {
    Q_OBJECT
public:
    // Item classes on the chart.
    static constexpr int kTraceClass = 1;
    static constexpr int kFaultClass = 2;
    static constexpr int kMarkerClass = 3;

    explicit TimeDomainView(QWidget* parent = nullptr);
    ~TimeDomainView() override;

    // A new sweep: its time domain is computed and shown; nothing (no corrected reflection sweep)
    // empties the chart and says so.
    void showSweep(std::optional<ReflectionSweep> sweep);
    // The velocity factor (0.1 ... 1) of the axis and of the harmonic sweep; the field shows it.
    void setVelocityFactor(double velocityFactor);
    double velocityFactor() const;

    // Who sets a planned harmonic sweep ("Set sweep"), and whether the extender is on (its limits
    // bound the plan). Asked at each use.
    void setSweepSetter(std::function<void(const HarmonicSweepPlan&)> setter) { m_setSweep = std::move(setter); }
    void setExtenderSource(std::function<bool()> source) { m_extender = std::move(source); }

    // What is shown, for the read-outs and tests.
    const TimeDomainResponse* response() const { return m_response ? &*m_response : nullptr; }
    const TdTrace& trace() const { return m_trace; }
    const std::optional<HarmonicSweepPlan>& plan() const { return m_plan; }
    TimeDomainSettings settings() const;
    // The marker at a place of the horizontal axis (m or ns), as a click there puts it.
    void placeMarkerAt(double x);
    int markerIndex() const { return m_markerIndex; }

    chart::RChart* chart() const { return m_chart; }
    QComboBox* cbResponse() const { return m_cbResponse; }
    QComboBox* cbWindow() const { return m_cbWindow; }
    QDoubleSpinBox* nioBeta() const { return m_nioBeta; }
    QComboBox* cbPadding() const { return m_cbPadding; }
    QComboBox* cbAxis() const { return m_cbAxis; }
    QDoubleSpinBox* nioVelocityFactor() const { return m_nioVelocityFactor; }
    QDoubleSpinBox* nioMaxDistance() const { return m_nioMaxDistance; }
    QDoubleSpinBox* nioResolution() const { return m_nioResolution; }
    QPushButton* btnSetSweep() const { return m_btnSetSweep; }
    QLabel* lblShown() const { return m_lblShown; }
    QLabel* lblFault() const { return m_lblFault; }
    QLabel* lblMarker() const { return m_lblMarker; }
    QLabel* lblResolution() const { return m_lblResolution; }
    QLabel* lblPlan() const { return m_lblPlan; }

    void btnSetSweepClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void recompute();  // the response, from the sweep and the window and padding
    void redraw();     // the trace, from the response, the response wanted and the axis
    void drawMarker();
    void updateGrid();
    void updatePlan();
    TdResponseKind wantedResponse() const;
    TdAxis axis() const;
    double axisPlace(double timeNs) const;

    chart::RChart* m_chart = nullptr;
    QComboBox* m_cbResponse = nullptr;
    QComboBox* m_cbWindow = nullptr;
    QDoubleSpinBox* m_nioBeta = nullptr;
    QComboBox* m_cbPadding = nullptr;
    QComboBox* m_cbAxis = nullptr;
    QDoubleSpinBox* m_nioVelocityFactor = nullptr;
    QDoubleSpinBox* m_nioMaxDistance = nullptr;
    QDoubleSpinBox* m_nioResolution = nullptr;
    QPushButton* m_btnSetSweep = nullptr;
    QLabel* m_lblShown = nullptr;
    QLabel* m_lblFault = nullptr;
    QLabel* m_lblMarker = nullptr;
    QLabel* m_lblResolution = nullptr;
    QLabel* m_lblPlan = nullptr;

    std::optional<ReflectionSweep> m_sweep;
    std::optional<TimeDomainResponse> m_response;
    QString m_problem;  // why there is no response
    TdTrace m_trace;
    std::optional<FaultReading> m_fault;
    std::optional<double> m_markerTimeNs;  // where the user put the marker; else it follows the fault
    int m_markerIndex = -1;
    std::optional<HarmonicSweepPlan> m_plan;
    std::function<void(const HarmonicSweepPlan&)> m_setSweep;
    std::function<bool()> m_extender;
};

}  // namespace corvane
