#pragma once

// The series-section match: a load R + jX on a main line of impedance Z0 is matched by a section of
// a line of impedance Z1 (length L2) placed at a distance L1 of main line from the load. With the
// load normalised to Z0 (r = R/Z0, x = X/Z0) and n = Z1/Z0:
//
//   D = r (n - 1/n)^2 - (r - 1)^2 - x^2
//   tan(beta L2) = B = +- sqrt(((r - 1)^2 + x^2) / D)
//   tan(beta L1) = A = ((n - r/n) B + x) / (x n B + r - 1)
//
// Both signs of B are solutions: the two lengths of each are returned, every electrical length taken
// in 0 ... 180 degrees and converted to metres with the velocity factor of its own line. There is
// no solution when the ratio under the root is not positive (in particular whenever Z1 = Z0). A load
// already matched needs no section: both lengths are 0.

#include <QLocale>
#include <QString>
#include <optional>

#include "core/result.h"

namespace corvane {

struct SeriesSectionInput {
    double z0 = 50;     // main line, ohms
    double vf1 = 0.66;  // its velocity factor (L1)
    double z1 = 75;     // matching section, ohms
    double vf2 = 0.79;  // its velocity factor (L2)
    double rLoad = 0;   // ohms
    double xLoad = 0;   // ohms
    double fMHz = 0;
};

struct SeriesSectionSolution {
    double l1Degrees = 0;  // main line between the load and the section
    double l2Degrees = 0;  // the section
    double l1Metres = 0;
    double l2Metres = 0;
};

struct SeriesSectionMatch {
    SeriesSectionSolution first;   // B > 0 (the one the window shows first)
    SeriesSectionSolution second;  // B < 0
    bool alreadyMatched = false;
};

inline const QString kSeriesSectionNoSolution =
    QStringLiteral("Unable to calculate length values, try to change matching cable impedance!");

// The two solutions, or nothing when there is none (show kSeriesSectionNoSolution). Z0, Z1 and the
// frequency must be positive (checkSeriesSectionInput).
std::optional<SeriesSectionMatch> seriesSectionMatch(const SeriesSectionInput& in);

// The user's message for inputs the calculation cannot take (a line impedance or frequency of 0);
// empty when they are usable.
QString checkSeriesSectionInput(const SeriesSectionInput& in);

// The calculator's fields as typed, in the locale's notation.
struct SeriesSectionTexts {
    QString z0, vf1, z1, vf2, rLoad, xLoad, fMHz;
};

// The fields read and range-checked (Z0, Z1 and R Load 0 ... 1000 ohms, X Load -1000 ... 1000 ohms,
// the velocity factors 0 ... 1000, the frequency 0.01 ... 1500 MHz), then checked as
// checkSeriesSectionInput does; the message names the first field that is not usable.
Result<SeriesSectionInput> readSeriesSectionInput(const SeriesSectionTexts& texts, const QLocale& locale = QLocale());

// Free-space wavelength fraction: metres of a line of velocity factor vf that are `degrees` long at
// fMHz (299.792 / f is the wavelength in metres).
double lineDegreesToMetres(double degrees, double fMHz, double vf);

}  // namespace corvane
