#pragma once

// How long the running process has existed, measured from the moment the kernel started it (before
// the dynamic libraries were loaded), for the program's own start-up time.

#include <optional>

namespace corvane {

// Milliseconds since the process started, to the kernel's clock tick (10 ms on most systems);
// nullopt where the system does not tell.
std::optional<double> msSinceProcessStart();

}  // namespace corvane
