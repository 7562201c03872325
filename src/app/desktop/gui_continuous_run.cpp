/*
 * Drives a counted run by switching the window's run action on and then listening to the sweep
 * cycle. Completed sweeps raise a counter until the limit is reached, while a failed sweep ends
 * the run at once. Both ways meet in one closure that prints the count, switches sweeping off and
 * reports the status.
 */
#include "app/desktop/gui_continuous_run.h"

#include <QAction>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/desktop/frm_main.h"
#include "link/sweep_cycle.h"

namespace corvane {

void startContinuousRun(TfrmMain& main, SweepCycle& cycle, const ContinuousRun& run,
                        std::function<void(int status)> finished) {
    // Shared pointers, because the handlers use the count and the flag long after this function
    // has returned.
    auto completed = std::make_shared<int>(0);
    auto done = std::make_shared<bool>(false);
    auto finish = [&main, finished = std::move(finished), done, completed](int status) {
        // Signals still queued may arrive after the end; the flag keeps finished() from being
        // called twice.
        if (*done) return;
        *done = true;
        std::printf("%d sweeps\n", *completed);
        std::fflush(stdout);
        // Triggering toggles the action, so it is done only while checked; otherwise it would
        // start sweeping again.
        if (QAction* runAction = main.actions().tbRun; runAction->isChecked()) runAction->trigger();
        finished(status);
    };
    // The run ends from the event loop, never inside the sweep cycle's own signal.
    QObject::connect(
        &cycle, &SweepCycle::sweepCompleted, &main,
        [completed, run, finish] {
            ++*completed;
            // With 300 sweeps asked for, this prints 100 and 200; the 300 comes from the closing
            // line.
            if (*completed % 100 == 0 && *completed != run.sweeps) {
                std::printf("%d sweeps\n", *completed);
                std::fflush(stdout);
            }
            if (run.sweeps > 0 && *completed >= run.sweeps) finish(0);
        },
        Qt::QueuedConnection);
    // From the event loop, after the failed sweep's message (queued itself when the port was lost).
    QObject::connect(
        &cycle, &SweepCycle::sweepFailed, &main, [finish] { finish(2); }, Qt::QueuedConnection);
    QTimer::singleShot(0, &main, [&main, run] {
        for (QAction* keep : {main.actions().puKeepTraces, main.actions().smith_keeptraces})
            keep->setChecked(run.keepTraces);
        if (QAction* runAction = main.actions().tbRun; !runAction->isChecked()) runAction->trigger();
    });
}

}  // namespace corvane
