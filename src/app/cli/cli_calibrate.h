#pragma once

// corvane-cli's "calibrate" (measure the standards and append a set) and "cal" (list, show, use,
// delete and purge the sets of a mode's file) commands.

#include "app/cli/cli_runtime.h"

namespace corvane {

int runCalibrateCommand(CliRuntime& runtime);
int runCalCommand(CliRuntime& runtime);

}  // namespace corvane
