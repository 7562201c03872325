#pragma once

// The built-in calibration sets used until the user has measured one: 101 points (100 steps) from
// 0.01 to 200 MHz, comment "This is the default calibration set. Please make new calibrations to get
// more correct readings!", Mode 1 for both.

#include "core/session.h"

namespace corvane {

constexpr int kDefaultTablePoints = DefaultCalibSteps + 1;  // 101

// Fills the header and points 0..100 of the active set; entries 101 and up keep what they held.
void DefaultRefCalib(RefCalibType& cal);
void DefaultTraCalib(TraCalibType& cal);

extern const char* const kDefaultCalComment;

// The eleven source tables in A/D units (frequency tables in MHz), for tests and the calibration
// windows' plots.
enum class DefaultTable {
    OpenRe,
    OpenIm,
    ShortRe,
    ShortIm,
    LoadRe,
    LoadIm,
    TraOpenRe,
    TraOpenIm,
    TraThroughRe,
    TraThroughIm
};
double defaultTableValue(DefaultTable table, int k);
double defaultRefFrequency(int k);  // 0.01 + 2.0299 k
double defaultTraFrequency(int k);  // 0.01 + 1.9999 k

}  // namespace corvane
