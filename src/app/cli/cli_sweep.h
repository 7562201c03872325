#pragma once

// corvane-cli's sweeps: the calibration set and range of a run, one sweep through the program's
// own sweep control and sweep cycle (calibration-range check, the instrument's answer, correction),
// and the "sweep" command with its output files.

#include "app/cli/cli_runtime.h"
#include "setup/calibration_range.h"

namespace corvane {

// Loads the calibration set of each mode the run needs (the stored set, or --set N for the sweep's
// mode), then sets the sweep range: --start/--stop/--steps, by default the set's range and 800
// steps. Returns kExitOk or the exit code, having printed the reason.
int prepareSweepCalibration(CliRuntime& runtime, bool needReflection, bool needTransmission);

enum class CliSweepResult {
    Completed,           // MeasData holds the corrected sweep
    OutsideCalibration,  // refused before anything was sent (message shown)
    InstrumentFailed,    // no answer, port error (message shown)
    CalibrationFailed,   // the set cannot correct the sweep (division by zero; message shown)
    Interrupted,
};
int exitCodeOf(CliSweepResult result);

// One sweep of StepsToScan, SweepStart, SweepStop in the mode of the button.
CliSweepResult runOneSweep(CliRuntime& runtime, ModeButton mode);

// The "sweep" command.
int runSweepCommand(CliRuntime& runtime, const CliChartRenderer& renderChart);

}  // namespace corvane
