#pragma once

// The demo's start-up calibration: with the built-in simulated instrument and no set file of a mode
// yet, the program measures that mode's standards over 0.01 ... 200 MHz in 2000 steps (open, short
// and load for reflection; the open ports and a through for transmission) and saves them as
// "Simulator calibration 0.01-200 MHz", so the first sweep in either mode already shows corrected
// values and the start-up's default-set messages have no reason to appear.
//
// The three sweeps go straight through the SimInstrument (its feed() takes the very command lines a
// calibration window sends and returns the answer bytes), not through the serial port: start-up runs
// before the event loop and must not wait on it. The bytes then pass through the same storing code
// as a window's sweep (storeCalibrationSweep), so the set equals one measured through the windows.

#include <QString>

#include "calibration/cal_files.h"
#include "core/app_paths.h"
#include "core/result.h"
#include "core/session.h"

namespace corvane {

class PtySimulator;
class SimInstrument;

inline const QString kSimulatorCalComment = QStringLiteral("Simulator calibration 0.01-200 MHz");
constexpr int kSimulatorCalSteps = 2000;
constexpr Extended kSimulatorCalStart = 0.01L;
constexpr Extended kSimulatorCalStop = 200.0L;

enum class SimCalOutcome {
    NotNeeded,   // the mode's set file exists: nothing done
    Calibrated,  // the set was measured, appended as the file's first set and made active
};

// Call once for each kind at start-up, after the settings are read (DDSClockMain) and before the
// calibration sets are loaded. On Calibrated, RefCal (TraCal) holds the new set (its calibration mode,
// Steps 2000, 0.01-200 MHz), CalibStepsR (CalibStepsT) is 2000 and the mode's set file holds it as
// set 0. The device under test of the instrument is the same afterwards as before. On a failure no
// file was written and the active set keeps its readings.
Result<SimCalOutcome> calibrateSimulatorIfNeeded(Session& session, const AppPaths& paths, SimInstrument& instrument,
                                                 CalKind kind);
Result<SimCalOutcome> calibrateSimulatorIfNeeded(Session& session, const AppPaths& paths, PtySimulator& simulator,
                                                 CalKind kind);

}  // namespace corvane
