#pragma once

// The start and end of a sweep in the desktop program: the markers leave the chart when a sweep
// starts; when a sweep is decoded, it is corrected with the active calibration set (the mode, trace
// ticks and chart options read from the main window's commands, the cable offset from the
// cable-offset window) and drawn as the correction's plan says, on the cartesian chart and, in
// reflection, the Smith chart. A correction that cannot be computed (a division by zero) draws
// nothing and ends the sweep with its message.

#include <QObject>
#include <optional>

#include "ui/main/main_actions.h"

namespace corvane {

class CartesianView;
class CorrectedSweepFilter;
class DecodedSweep;
class SmithView;
class SweepCycle;
class TfrmCableOffset;
class TfrmMain;
struct SweepEndInput;

class SweepDisplay : public QObject {
    Q_OBJECT
public:
    // cableOffset: the window whose settings every reflection correction applies (off while its box
    // is clear).
    SweepDisplay(TfrmMain& main, SweepCycle& cycle, CartesianView& cartesian, SmithView& smith,
                 const TfrmCableOffset& cableOffset);

    // What the correction needs from the window's commands and the cable offset right now.
    SweepEndInput currentInput() const;
    // What the corrected data pass through before anything is derived from them (the running
    // average of sweeps); none by default.
    void setCorrectedSweepFilter(CorrectedSweepFilter* filter) { m_filter = filter; }
    CorrectedSweepFilter* correctedSweepFilter() const { return m_filter; }

signals:
    // A corrected sweep has been drawn. Reflection: whether the minimum-SWR search is due (the antenna
    // tune window is shown). Transmission: the field strength, when the field strength meter is on.
    void reflectionDisplayed(bool minSwrSearch);
    void transmissionDisplayed(std::optional<double> fieldStrength);

private:
    void showDecodedSweep(DecodedSweep* sweep);
    bool checked(MainActionMember action) const;

    TfrmMain& m_main;
    CartesianView& m_cartesian;
    SmithView& m_smith;
    const TfrmCableOffset& m_cableOffset;
    CorrectedSweepFilter* m_filter = nullptr;
};

}  // namespace corvane
