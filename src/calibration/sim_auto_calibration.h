#pragma once

// The demo's start-up calibration: with the built-in simulated instrument and no reflection set file
// yet, the program measures open, short and load over 0.01 ... 200 MHz in 2000 steps and saves them
// as "Simulator calibration 0.01-200 MHz", so the first sweep already shows corrected values and the
// start-up's default-set message has no reason to appear.
//
// The three sweeps go straight through the SimInstrument (its feed() takes the very command lines a
// calibration window sends and returns the answer bytes), not through the serial port: start-up runs
// before the event loop and must not wait on it. The bytes then pass through the same storing code
// as a window's sweep (storeCalibrationSweep), so the set equals one measured through the windows.

#include <QString>

#include "core/app_paths.h"
#include "core/session.h"

namespace corvane {

class PtySimulator;
class SimInstrument;

inline const QString kSimulatorCalComment = QStringLiteral("Simulator calibration 0.01-200 MHz");
constexpr int kSimulatorCalSteps = 2000;
constexpr Extended kSimulatorCalStart = 0.01L;
constexpr Extended kSimulatorCalStop = 200.0L;

enum class SimCalOutcome {
    NotNeeded,   // the reflection set file exists: nothing done
    Calibrated,  // the set was measured, appended as the file's first set and made active
    Failed,      // *error says why; no file was written and the active set keeps its readings
};

// Call once at start-up, after the settings are read (DDSClockMain) and before the reflection
// calibration is loaded. On Calibrated, RefCal holds the new set (Mode 1, Steps 2000, 0.01-200 MHz),
// CalibStepsR is 2000 and the file "CalibReflection.dat" holds it as set 0. The device under test
// of the instrument is the same afterwards as before.
SimCalOutcome calibrateSimulatorIfNeeded(Session& session, const AppPaths& paths, SimInstrument& instrument,
                                         QString* error);
SimCalOutcome calibrateSimulatorIfNeeded(Session& session, const AppPaths& paths, PtySimulator& simulator,
                                         QString* error);

}  // namespace corvane
