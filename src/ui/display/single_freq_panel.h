#pragma once

// The instrument panels of the main window's central area:
//  - SingleFreqPanel (pnlSingleFreq): the dot-matrix lines rlLine1 and rlLine2, the SWR meter mSWR2,
//    the impedance meter mrImp and the slider tbMFJ over the sweep's points, placed by
//    ScaleInstrumentPanel whenever the panel's size or a line's text changes;
//  - FsmPanel (pnlFSM): the field strength meter mFSM, centred.
// The meters carry the scales and colours of the single-frequency view; what they show is set by
// the InstrumentView.

#include <QWidget>

#include "display/meter_geometry.h"

class QSlider;

namespace corvane {

class DotMatrixLine;
class MeterWidget;

// The settings of the three meters.
MeterSettings swrMeterSettings();
MeterSettings impedanceMeterSettings();
MeterSettings fieldStrengthMeterSettings();

class SingleFreqPanel : public QWidget {
    Q_OBJECT
public:
    explicit SingleFreqPanel(QWidget* parent = nullptr);

    DotMatrixLine* rlLine1() const { return m_rlLine1; }
    DotMatrixLine* rlLine2() const { return m_rlLine2; }
    MeterWidget* mSWR2() const { return m_mSWR2; }
    MeterWidget* mrImp() const { return m_mrImp; }
    QSlider* tbMFJ() const { return m_tbMFJ; }

    // Lays out the panel for its current size.
    void ScaleInstrumentPanel();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DotMatrixLine* m_rlLine1 = nullptr;
    DotMatrixLine* m_rlLine2 = nullptr;
    MeterWidget* m_mSWR2 = nullptr;
    MeterWidget* m_mrImp = nullptr;
    QSlider* m_tbMFJ = nullptr;
};

class FsmPanel : public QWidget {
    Q_OBJECT
public:
    explicit FsmPanel(QWidget* parent = nullptr);
    MeterWidget* mFSM() const { return m_mFSM; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    MeterWidget* m_mFSM = nullptr;
};

}  // namespace corvane
