// corvane: the desktop program.

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/desktop/gui_app.h"
#include "core/native_path.h"
#include "core/version.h"

namespace {

// A variable that is set but empty counts as not set.
bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Works on the raw arguments, as it runs before QApplication exists. It compares only the
// beginning, so "--screenshot" finds both "--screenshot FILE" and "--screenshot=FILE".
bool hasArgument(int argc, char** argv, const char* prefix) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0) return true;
    return false;
}

// On a machine without a display Qt would abort with a note about platform plugins. Runs that need no
// window on screen (help, version, a screenshot, the start-up time) go to the offscreen platform; any other run is
// refused with a message that says what to do instead.
bool chooseDisplay(int argc, char** argv) {
#if defined(Q_OS_LINUX)
    // A platform named in QT_QPA_PLATFORM is the user's own choice and is left as it is, even
    // without a display.
    if (envSet("DISPLAY") || envSet("WAYLAND_DISPLAY") || envSet("QT_QPA_PLATFORM")) return true;
    if (hasArgument(argc, argv, "--screenshot") || hasArgument(argc, argv, "--startup-time") ||
        hasArgument(argc, argv, "--version") || hasArgument(argc, argv, "--help") || hasArgument(argc, argv, "-h")) {
        // Takes effect only because QApplication has not been constructed yet: its constructor
        // reads this variable to pick the platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    std::fprintf(stderr,
                 "corvane: no display was found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                 "Start it from a desktop session, give --screenshot FILE to save the window as a picture, "
                 "or use corvane-cli to measure without a window.\n");
    return false;
#else
    (void)argc;
    (void)argv;
    return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    // Must stay ahead of QApplication, whose constructor would abort the process on a machine
    // without a display.
    if (!chooseDisplay(argc, argv)) return 1;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvane"));
    QApplication::setApplicationVersion(corvane::VersionInfo::fileVersion());
    // The window's icon, and the desktop entry the desktop shell matches the window with.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/corvane.svg")));
    QApplication::setDesktopFileName(QStringLiteral("org.corvane.Corvane"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Corvane desktop: the vector network analyzer program."));
    parser.addHelpOption();
    const QCommandLineOption versionOpt(QStringLiteral("version"), QStringLiteral("Print the version and exit."));
    const QCommandLineOption dataDirOpt(QStringLiteral("data-dir"),
                                        QStringLiteral("Keep the settings file and data folders in DIR."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("Use serial device NAME."),
                                     QStringLiteral("NAME"));
    const QCommandLineOption simulateOpt(
        QStringLiteral("simulate"),
        QStringLiteral("Run on the built-in simulated instrument; --simulate=DEVICE chooses the device."));
    const QCommandLineOption screenshotOpt(
        QStringLiteral("screenshot"),
        QStringLiteral("Save the main window to FILE after start-up and exit (status 4 when FILE cannot be written)."),
        QStringLiteral("FILE"));
    const QCommandLineOption sweepOpt(QStringLiteral("sweep"),
                                      QStringLiteral("Take one single sweep after start-up (with --screenshot: "
                                                     "save the window when it has been drawn; status 2 when no "
                                                     "sweep could be drawn)."));
    const QCommandLineOption noiseOpt(
        QStringLiteral("noise"),
        QStringLiteral("With --simulate: the simulated instrument's noise, 0 ... 1000 A/D units (default 1.5)."),
        QStringLiteral("UNITS"));
    const QCommandLineOption markerOpt(QStringLiteral("marker-to-minimum"),
                                       QStringLiteral("With --sweep --screenshot: place \"Marker to minimum\" on "
                                                      "the swept curve before the picture is taken."));
    const QCommandLineOption calibrationWindowOpt(
        QStringLiteral("calibration-window"),
        QStringLiteral("Open the calibration window of the mode after start-up (with --screenshot: save that "
                       "window instead of the main window)."));
    const QCommandLineOption startupTimeOpt(
        QStringLiteral("startup-time"),
        QStringLiteral("Print the milliseconds from the start of the process to the painted main window and exit "
                       "(with --screenshot or --sweep: go on with those)."));
    const QCommandLineOption continuousOpt(
        QStringLiteral("continuous"),
        QStringLiteral(
            "Sweep continuously after start-up and end after N sweeps (0: no end), counting every "
            "hundredth sweep and the last on standard output; messages go to standard error (status 2 when a "
            "sweep fails)."),
        QStringLiteral("N"));
    const QCommandLineOption keepTracesOpt(QStringLiteral("keep-traces"),
                                           QStringLiteral("With --continuous: keep the traces of earlier sweeps."));
    // simulateOpt is missing from this list on purpose: it is declared as an option without a
    // value, so the parser would reject --simulate=DEVICE. It joins after the loop below has
    // removed its arguments.
    parser.addOptions({versionOpt, dataDirOpt, portOpt, screenshotOpt, sweepOpt, noiseOpt, markerOpt,
                       calibrationWindowOpt, startupTimeOpt, continuousOpt, keepTracesOpt});
    // --simulate takes an optional value, which QCommandLineParser cannot express: it is read from
    // the arguments directly.
    // Taken as bytes, so a file or folder name that is not UTF-8 reaches the file system as typed.
    QStringList args = QStringList{QApplication::applicationFilePath()} + corvane::argumentsFromArgv(argc, argv);
    corvane::GuiOptions options;
    // Going backwards keeps the indexes of unvisited entries valid after a removal. The leftmost
    // --simulate=DEVICE is visited last and so decides the device; a bare --simulate does not
    // clear a device already found.
    for (int i = args.size() - 1; i >= 1; --i) {
        if (args[i] == QLatin1String("--simulate") || args[i].startsWith(QLatin1String("--simulate="))) {
            options.simulate = true;
            // Skips the 11 characters of "--simulate=": from "--simulate=X" the device is "X".
            if (args[i].startsWith(QLatin1String("--simulate="))) options.simulatedDevice = args[i].mid(11);
            args.removeAt(i);
        }
    }
    // Registered now for the help text alone.
    parser.addOption(simulateOpt);
    // Handles --help and unknown options by ending the process, so the checks below run only on
    // arguments the parser accepted.
    parser.process(args);
    // Answered before the other options are checked and before any GuiApp exists, so --version
    // works even beside a bad --noise value.
    if (parser.isSet(versionOpt)) {
        std::printf("corvane %s (build %s)\n", qPrintable(corvane::VersionInfo::productVersion()),
                    qPrintable(corvane::VersionInfo::buildNumber()));
        return 0;
    }
    options.dataDir = parser.value(dataDirOpt);
    options.port = parser.value(portOpt);
    options.screenshot = parser.value(screenshotOpt);
    options.sweepOnStart = parser.isSet(sweepOpt);
    if (parser.isSet(noiseOpt)) {
        bool ok = false;
        const double noise = parser.value(noiseOpt).toDouble(&ok);
        // The range test is written as a negation so that NaN is refused too: both comparisons are
        // false for it, whereas testing for noise < 0 or noise > 1000 would let it through.
        if (!ok || !(noise >= 0 && noise <= 1000)) {
            std::fprintf(stderr, "corvane: --noise needs a number of A/D units within 0 ... 1000, not \"%s\".\n",
                         qPrintable(parser.value(noiseOpt)));
            return 1;
        }
        // Can be tested here because --simulate was already picked out of the arguments before
        // parsing.
        if (!options.simulate) {
            std::fprintf(stderr, "corvane: --noise sets the simulated instrument's noise: it goes with --simulate.\n");
            return 1;
        }
        // Assigned only when the option was given and valid; otherwise the default in GuiOptions
        // stands.
        options.noise = noise;
    }
    options.markerToMinimum = parser.isSet(markerOpt);
    options.calibrationWindow = parser.isSet(calibrationWindowOpt);
    options.startupTime = parser.isSet(startupTimeOpt);
    if (parser.isSet(continuousOpt)) {
        bool number = false;
        // A text that is no number converts to 0, which is also the valid request for an endless
        // run, so the flag has to be checked and not just the value.
        options.continuousSweeps = parser.value(continuousOpt).toInt(&number);
        if (!number || options.continuousSweeps < 0) {
            std::fprintf(stderr, "corvane: --continuous needs a number of sweeps of 0 or more.\n");
            return 1;
        }
    }
    options.keepTraces = parser.isSet(keepTracesOpt);
    // A count given on the command line has been checked to be 0 or more, so a negative one here
    // means that --continuous was not given. --continuous 0 therefore does go with --keep-traces.
    if (options.keepTraces && options.continuousSweeps < 0) {
        std::fprintf(stderr, "corvane: --keep-traces goes with --continuous N.\n");
        return 1;
    }

    // Declared after the application object and so destroyed before it, as Qt requires of widgets.
    corvane::GuiApp gui(options);
    QString error;
    // A failed start prints its reason on standard error and ends with status 1, the same status
    // as for a bad option value.
    if (!gui.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // Quitting has no effect on an event loop that has not started, so a request made during
    // start-up is honoured here; entering the loop would keep the program running.
    if (gui.quitRequested()) return 0;
    const int loopStatus = app.exec();
    // A non-zero status from the event loop wins; after a normal end the GuiApp's own exit code is
    // returned, so a run without a user can still report a failure to the shell.
    return loopStatus != 0 ? loopStatus : gui.exitCode();
}
