#pragma once

// What the single-frequency view shows of one point of the last sweep, and where its parts go:
//  - the two dot-matrix lines "F: 14.200 MHz SWR: 1.3:1" and "Impedance: |Z| = 52.4ohm",
//  - the values of the SWR and impedance meters,
//  - the nine status panels with the series and parallel equivalents (as the Smith cursor read-out),
//  - the layout of the panel (ScaleInstrumentPanel) and of the field strength panel.
// Pure functions; the panel widgets only place and fill what these return.

#include <QLocale>
#include <QRect>
#include <QSize>
#include <QString>

#include "core/session.h"
#include "display/smith_readout.h"

namespace corvane {

struct SingleFreqPoint {
    int index = 0;  // the point shown, within the sweep record
    double fMHz = 0;
    double swr = 0;
    double z = 0;  // |Z|, ohms
    QString line1;
    QString line2;
    StatusTexts panels;
};

// "F: " + f (3 decimals) + " MHz SWR: " + SWR (1 decimal) + ":1".
QString singleFreqLine1(Extended fMHz, Extended swr, const QLocale& locale);
// "Impedance: |Z| = " + |Z| (1 decimal) + "ohm".
QString singleFreqLine2(Extended z, const QLocale& locale);

// Point p of the sweep record (p is kept within the record's 0 ... kMaxSteps).
SingleFreqPoint singleFreqPoint(const MeasDataType& meas, int p, const QLocale& locale);

// The slider's position when the view is entered: the middle of the sweep.
int singleFreqMiddle(int stepsToScan);

struct InstrumentPanelLayout {
    QRect line1;     // rlLine1
    QRect line2;     // rlLine2
    QRect swrMeter;  // mSWR2
    QRect impMeter;  // mrImp
    QRect slider;    // tbMFJ
};

inline constexpr int kInstrumentMargin = 8;     // above the first line
inline constexpr int kInstrumentLineGap = 6;    // between the two lines
inline constexpr int kInstrumentMeterGap = 10;  // lines to meters, meters to slider

// Layout of the single-frequency panel of size `panel`: both meters W/2.1 wide and H/1.88 high,
// the SWR meter's right edge 5 pixels left of the middle and the impedance meter's left edge 5
// pixels right of it, the slider 10 pixels under the SWR meter from its left edge across both
// meters, the lines centred over the meters. The whole block stands in the middle of the height
// that is left, never above the top margin; a line wider than the panel starts at its left edge.
InstrumentPanelLayout ScaleInstrumentPanel(QSize panel, QSize line1, QSize line2, int sliderHeight);

// The field strength meter: as large as one meter of the single-frequency view, centred.
QRect fieldStrengthMeterRect(QSize panel);

}  // namespace corvane
