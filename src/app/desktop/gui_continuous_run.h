#pragma once

// A run of continuous sweeping from the command line (--continuous N, with --keep-traces): once the
// event loop runs, "Keep traces" is set as asked and continuous sweeping switched on; every hundredth
// completed sweep is counted on standard output ("100 sweeps"), so a long run can be watched from
// outside; after N sweeps (never with N = 0) the program ends. A sweep that fails ends continuous
// sweeping, and with it the run, with exit status 2. The count of completed sweeps is the run's
// last line.

#include <functional>

namespace corvane {

class SweepCycle;
class TfrmMain;

struct ContinuousRun {
    int sweeps = 0;  // 0: until the program is closed
    bool keepTraces = false;
};

// finished(status) runs when the run has ended: 0 after N sweeps, 2 after a failed sweep.
void startContinuousRun(TfrmMain& main, SweepCycle& cycle, const ContinuousRun& run,
                        std::function<void(int status)> finished);

}  // namespace corvane
