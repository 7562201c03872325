#pragma once

// corvane-cli's "info" (firmware text and battery voltage, read as the information window reads
// them) and "generate" (the generator command, or the stop command) commands.

#include "app/cli/cli_runtime.h"

namespace corvane {

int runInfoCommand(CliRuntime& runtime);
int runGenerateCommand(CliRuntime& runtime);

}  // namespace corvane
