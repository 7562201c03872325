#pragma once

// The cursor read-out of the cartesian chart: which sweep point a mouse frequency reads, the texts of
// the nine status-bar panels, the L/C equivalent of the reactance there, and reading the numbers back
// out of those texts (markers store exactly what the status bar shows).

#include <QLocale>
#include <QString>
#include <array>
#include <optional>

#include "core/session.h"

namespace corvane::chart {

constexpr int kStatusPanels = 9;

// Which curves are ticked in the curve menu, and the two switches that change what is read out.
struct CurveSelection {
    bool swr = false;
    bool returnLoss = false;
    bool phaseRL = false;
    bool z = false;
    bool phaseZ = false;
    bool r = false;
    bool x = false;
    bool tl = false;
    bool phaseTL = false;
    bool keepS11S21 = false;  // "Measure/View s11&s21"
};

// A value in fixed-point notation with the given decimals, the locale's decimal separator and no
// thousands separator. Values too large for 15 significant digits in fixed form use exponent form.
QString formatFixed(double value, int decimals, const QLocale& locale = QLocale());

// The first index i in 0 .. steps − 2 with freq[i] ≥ x, or nothing. (The last two points of a sweep
// are never found; a sweep with fewer than 2 steps finds none.)
std::optional<int> findReadoutIndex(const MeasDataType& data, double x);

// New texts for the panels; a panel without a value keeps what it shows.
using PanelTexts = std::array<std::optional<QString>, kStatusPanels>;

PanelTexts readoutTexts(const MeasDataType& data, double x, const CurveSelection& curves, bool reflection,
                        const QLocale& locale = QLocale());
// The same for sweep point `index` itself, with x in panel 0 (a marker search places its marker on a
// point the mouse could not reach).
PanelTexts readoutTextsAtPoint(const MeasDataType& data, int index, double x, const CurveSelection& curves,
                               bool reflection, const QLocale& locale = QLocale());

// The frequency text of panel 0: x with 6 decimals followed by "MHz".
QString frequencyText(double x, const QLocale& locale = QLocale());

// L/C equivalent of a series reactance x (ohms) at f (MHz).
struct LcValues {
    std::optional<double> inductanceUH;   // set when L > 0
    std::optional<double> capacitancePF;  // set when C > 0
    bool showInductance = false;          // x ≥ 0
    bool showCapacitance = false;         // x ≤ 0
};
LcValues lcFromReactance(double x, double f);

// The number between a lead text and a unit text of a status text, in the locale's notation
// (for example "SWR: 1.50:1" with lead "SWR: " and unit ":1"). Nothing when the text does not
// have that form or holds no number.
std::optional<double> numberBetween(const QString& text, const QString& lead, const QString& unit,
                                    const QLocale& locale = QLocale());

}  // namespace corvane::chart
