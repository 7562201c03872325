// Continuous sweeping in the desktop program against a paced instrument: the whole program (offscreen)
// on --port PORT (a `corvane-sim --realtime` line), "Continous sweeping" switched on with --steps N,
// and the time from the first completed sweep to the (count)th, against (count - 1) wire times.
// bench/paced_sweeps.py --continuous runs it; by hand:
//
//     build/bin/paced_continuous --port /dev/pts/N --steps 800 --count 10

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_app.h"
#include "core/messages.h"
#include "core/session.h"
#include "link/sweep_cycle.h"

using namespace corvane;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("Serial device."), QStringLiteral("NAME"));
    const QCommandLineOption stepsOpt(QStringLiteral("steps"), QStringLiteral("Steps."), QStringLiteral("N"),
                                      QStringLiteral("800"));
    const QCommandLineOption countOpt(QStringLiteral("count"), QStringLiteral("Sweeps."), QStringLiteral("N"),
                                      QStringLiteral("10"));
    parser.addOptions({portOpt, stepsOpt, countOpt});
    parser.process(app);
    const int steps = parser.value(stepsOpt).toInt();
    const int count = parser.value(countOpt).toInt();

    QTemporaryDir dir;
    RecordingMessages messages;
    GuiOptions options;
    options.dataDir = dir.path();
    options.port = parser.value(portOpt);
    GuiApp gui(options, &messages);
    QString error;
    if (!gui.start(&error)) {
        std::fprintf(stderr, "paced_continuous: %s\n", qPrintable(error));
        return 1;
    }
    TfrmMain& main = *gui.mainWindow();
    gui.session().StepsToScan = steps;

    int completed = 0;
    QElapsedTimer sinceFirst;
    qint64 lastMs = 0;
    QObject::connect(gui.sweepCycle(), &SweepCycle::sweepCompleted, &app, [&] {
        if (++completed == 1) sinceFirst.start();
        if (completed == count) {
            lastMs = sinceFirst.elapsed();
            main.actions().tbRun->trigger();  // continuous sweeping off
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        }
    });
    QObject::connect(gui.sweepCycle(), &SweepCycle::sweepFailed, &app, [&](const QString& message) {
        std::fprintf(stderr, "paced_continuous: sweep failed: %s\n", qPrintable(message));
        QCoreApplication::exit(1);
    });
    QTimer::singleShot(0, &app, [&] { main.actions().tbRun->trigger(); });
    QTimer::singleShot(count * (steps + 1) * 8 * 2 / 11520 * 1000 + 10000, &app, [] {
        std::fprintf(stderr, "paced_continuous: timed out\n");
        QCoreApplication::exit(1);
    });
    if (app.exec() != 0) return 1;
    std::printf("%d\n", static_cast<int>(lastMs));
    return 0;
}
