#pragma once

// corvane-cli from its arguments to its exit code: parse, print help or the usage error, prepare
// the run (settings, data folder, port or simulator) and run the command.

#include <QStringList>

#include "app/cli/cli_runtime.h"

namespace corvane {

// arguments: without the program name. The chart renderer is needed only for "sweep --png".
int runCli(const QStringList& arguments, const CliEnvironment& environment, const CliChartRenderer& renderChart);

}  // namespace corvane
