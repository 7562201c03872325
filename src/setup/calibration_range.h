#pragma once

// Which measurement mode button is down, and the two checks of a sweep range against the calibration
// set in use for that mode.

#include "core/extended.h"

namespace corvane {

class Session;
struct HeaderTypeCal;

// The mode buttons tbRef, tbTra and tbGen form one group; exactly one is down.
enum class ModeButton { Reflection, Transmission, Generator };

// The calibration set in use for the mode (RefCal for reflection, TraCal for transmission); null for
// the generator, which has no calibration.
const HeaderTypeCal* activeCalibrationHeader(const Session& session, ModeButton mode);

// Check before a sweep: the start or the stop lies outside [Start, Stop] of the set.
bool sweepOutsideCalibration(Extended start, Extended stop, const HeaderTypeCal& cal);

// Check when a sweep entry is committed: low < Start, low >= Stop, high <= Start or high > Stop.
bool entryOutsideCalibration(Extended low, Extended high, const HeaderTypeCal& cal);

}  // namespace corvane
