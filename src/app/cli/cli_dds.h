#pragma once

#include "app/cli/cli_runtime.h"

namespace corvane {

// "dds": shows the DDS clock, stores one (--set, as the Simple tab), emits a test frequency (--emit)
// and computes the clock from a test frequency and a counter reading (--test, --measured, as the
// Normal tab), storing it with --save.
int runDdsCommand(CliRuntime& rt);

// "port": lists the serial devices with their numbers and stores the device and the port assignment
// delay as the port window does.
int runPortCommand(CliRuntime& rt);

}  // namespace corvane
