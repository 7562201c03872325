#pragma once

// The start and end of a sweep in the desktop program: the markers leave the chart when a sweep
// starts; at its end the sweep cycle's hand-off points CalcDisplayRef and
// CalcDisplayTra correct the decoded sweep with the active calibration set (the trace ticks and
// chart options read from the main window's commands), then draw the ticked traces on the
// cartesian chart and, in reflection, the Smith chart. A division by zero in the correction shows
// its message and draws nothing; the sweep cycle goes back to idle either way.

#include <QObject>
#include <functional>
#include <optional>

namespace corvane {

class CartesianView;
class CpxDivError;
class SmithView;
class SweepCycle;
class TfrmMain;
struct CableOffsetSettings;
struct SweepEndInput;

class SweepDisplay : public QObject {
    Q_OBJECT
public:
    SweepDisplay(TfrmMain& main, SweepCycle& cycle, CartesianView& cartesian, SmithView& smith);

    // What the correction needs from the window's commands right now.
    SweepEndInput currentInput() const;
    // The cable offset the reflection correction applies (the cable-offset window's); off without one.
    void setCableOffsetSource(std::function<CableOffsetSettings()> source) { m_cableOffset = std::move(source); }

    void CalcDisplayRef();
    void CalcDisplayTra();

signals:
    // A corrected sweep has been drawn. Reflection: whether the minimum-SWR search is due (the antenna
    // tune window is shown). Transmission: the field strength, when the field strength meter is on.
    void reflectionDisplayed(bool minSwrSearch);
    void transmissionDisplayed(std::optional<double> fieldStrength);

private:
    bool checked(const char* action) const;
    void correctionFailed(const CpxDivError& error);

    TfrmMain& m_main;
    SweepCycle& m_cycle;
    CartesianView& m_cartesian;
    SmithView& m_smith;
    std::function<CableOffsetSettings()> m_cableOffset;
};

}  // namespace corvane
