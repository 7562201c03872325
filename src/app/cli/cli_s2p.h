#pragma once

// corvane-cli's "s2p" command: the two passes of the two-port assistant (S11 and S21 with the
// device connected normally, S22 and S12 with it mirrored) and the two-port Touchstone file.

#include "app/cli/cli_runtime.h"

namespace corvane {

int runS2pCommand(CliRuntime& runtime);

}  // namespace corvane
