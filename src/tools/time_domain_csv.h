#pragma once

// The time domain of a sweep as a CSV file (corvane-cli sweep --tdr FILE), one line per sample of
// the period from an eighth before the port, with the separators of the program's CSV exports:
//
//   Time (ns)            round-trip time from the port (negative before it)
//   Distance (m)         one-way distance along the line with the velocity factor
//   Band-pass            |h| of the band-pass impulse
//   Low-pass impulse     the low-pass impulse (a reflection of +rho peaks at +rho)
//   Low-pass step        the step response rho_step
//   Step impedance (ohm) 50 (1 + rho_step) / (1 - rho_step); "INF" at rho_step >= 1
//
// The low-pass fields are empty when the sweep is not on a harmonic grid. Numbers in the general
// format (at most 15 significant digits) with the locale's decimal separator.

#include <QIODevice>

#include "core/result.h"
#include "files/number_format.h"
#include "tools/time_domain.h"

namespace corvane {

Status writeTimeDomainCsv(QIODevice& out, const TimeDomainResponse& response, double velocityFactor,
                          CsvSeparators separators);

}  // namespace corvane
