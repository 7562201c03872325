// The program at its fullest, for its peak memory: the whole desktop program on the built-in
// simulator (offscreen, 1200 x 800), five memories each holding an 8001-point sweep, and the chart
// showing nine curves (a transmission sweep kept with "Measure/View s11&s21", then a reflection sweep
// with all seven of its curves). Run it under /usr/bin/time -v and read "Maximum resident set size":
//
//     /usr/bin/time -v build/bin/memory_peak
//
// It prints what it held when it ended, so a run that did not get there is seen; with
// MEMORY_PEAK_VERBOSE=1 also the peak after each step and the curves and chart items.

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "core/messages.h"
#include "core/session.h"
#include "display/chart_model.h"
#include "link/sweep_cycle.h"
#include "ui/display/rchart_widget.h"
#include "ui/files/frm_memories.h"
#include "ui/main/main_actions.h"

using namespace corvane;

namespace {

constexpr int kSteps = 8000;

// A command by its name, for the lists of curves below.
QAction* act(TfrmMain& main, std::string_view name) {
    for (const MainActionName& n : mainActionNames())
        if (n.name == name) return main.actions().*n.member;
    return nullptr;
}

// Ticks a curve menu item as the next sweep reads it.
void tick(TfrmMain& main, const char* name) {
    if (QAction* a = act(main, name)) a->setChecked(true);
}

// The peak resident memory so far, as the kernel counts it (kB), in verbose runs.
void notePeak(const char* when) {
    if (!std::getenv("MEMORY_PEAK_VERBOSE")) return;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM") || line.startsWith("VmRSS")) std::printf("%s: %s\n", when, line.constData());
}

// One single sweep, waited for; whether it completed.
bool sweep(GuiApp& gui) {
    QEventLoop loop;
    bool completed = false;
    QObject::connect(gui.sweepCycle(), &SweepCycle::sweepCompleted, &loop, [&] { completed = true; });
    QObject::connect(gui.sweepCycle(), &SweepCycle::sweepEnded, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    gui.session().StepsToScan = kSteps;
    act(*gui.mainWindow(), "Singlesweep1")->trigger();
    loop.exec();
    return completed;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    RecordingMessages messages;
    GuiOptions options;
    options.dataDir = dir.path();
    options.simulate = true;
    GuiApp gui(options, &messages);
    QString error;
    if (!gui.start(&error)) {
        std::fprintf(stderr, "memory_peak: %s\n", qPrintable(error));
        return 1;
    }
    TfrmMain& main = *gui.mainWindow();
    main.resize(1200, 800);
    QCoreApplication::processEvents();
    notePeak("started");

    main.actions().Memories1->trigger();
    auto* memories = main.findChild<TfrmMemories*>();
    if (!memories) {
        std::fprintf(stderr, "memory_peak: no memories window\n");
        return 1;
    }
    int stored = 0;
    for (int slot = 0; slot < 5; ++slot) {
        if (!sweep(gui)) break;
        memories->storeClick(slot);
        ++stored;
        notePeak("memory stored");
    }

    // Nine curves: the transmission sweep's two kept while the reflection sweep adds its seven.
    if (QAction* keep = main.actions().puKeeps11s21; !keep->isChecked()) keep->trigger();
    main.actions().tbTra->trigger();
    tick(main, "puTL");
    tick(main, "puPhaseTL");
    const bool transmission = sweep(gui);
    main.actions().tbRef->trigger();
    for (const char* curve : {"puSWR", "puReturnLoss", "puPhaseRL", "puZ", "puPhaseZ", "puR", "puX"}) tick(main, curve);
    const bool reflection = sweep(gui);
    notePeak("nine curves");
    main.repaint();  // painted into the window's own backing store, as on screen
    notePeak("window painted");

    int traces = 0;
    if (auto* rc = main.findChild<chart::RChart*>(QStringLiteral("rc")))
        for (const chart::ChartItem& item : rc->model().items()) traces += item.points.size() > 1000;
    std::printf(
        "memories stored: %d of 5 (%d points each); transmission sweep %s, reflection sweep %s; "
        "%d traces of more than 1000 points on the chart; window %dx%d\n",
        stored, kSteps + 1, transmission ? "drawn" : "FAILED", reflection ? "drawn" : "FAILED", traces, main.width(),
        main.height());
    if (std::getenv("MEMORY_PEAK_VERBOSE")) {
        for (const char* curve : {"puSWR", "puReturnLoss", "puPhaseRL", "puZ", "puPhaseZ", "puR", "puX", "puTL",
                                  "puPhaseTL", "puKeeps11s21"})
            std::printf("%s %d\n", curve, act(main, curve)->isChecked());
        if (auto* rc = main.findChild<chart::RChart*>(QStringLiteral("rc")))
            for (const chart::ChartItem& item : rc->model().items())
                std::printf("item layer %d class %d points %zu\n", item.layer, item.itemClass, item.points.size());
    }
    for (const QString& m : messages.shown) std::printf("message: %s\n", qPrintable(m));
    return stored == 5 && transmission && reflection ? 0 : 1;
}
