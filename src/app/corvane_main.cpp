// corvane: the desktop program.

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>

#include "core/gui_app.h"
#include "core/version.h"

int main(int argc, char** argv) {
    // Created first, because the argument list is taken from it below, and destroyed last, after
    // the GuiApp that depends on it.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvane"));
    QApplication::setApplicationVersion(corvane::VersionInfo::fileVersion());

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
    const QCommandLineOption screenshotOpt(QStringLiteral("screenshot"),
                                           QStringLiteral("Save the main window to FILE after start-up and exit."),
                                           QStringLiteral("FILE"));
    const QCommandLineOption sweepOpt(QStringLiteral("sweep"),
                                      QStringLiteral("Take one single sweep after start-up (with --screenshot: "
                                                     "save the window when it has been drawn)."));
    // simulateOpt is left out here and registered only after its arguments have been taken out of
    // the list.
    parser.addOptions({versionOpt, dataDirOpt, portOpt, screenshotOpt, sweepOpt});
    // --simulate takes an optional value, which QCommandLineParser cannot express: it is read from
    // the arguments directly.
    QStringList args = QApplication::arguments();
    corvane::GuiOptions options;
    // Runs backwards so that removing an entry does not shift those still to be visited, and stops
    // at 1 to keep the program name the parser expects first. If the option is repeated, the
    // leftmost device wins: --simulate=A --simulate=B gives A.
    for (int i = args.size() - 1; i >= 1; --i) {
        if (args[i] == QLatin1String("--simulate") || args[i].startsWith(QLatin1String("--simulate="))) {
            options.simulate = true;
            // 11 is the length of "--simulate=", so the rest is the device name, possibly empty.
            if (args[i].startsWith(QLatin1String("--simulate="))) options.simulatedDevice = args[i].mid(11);
            args.removeAt(i);
        }
    }
    // Added only so that the help text lists it; no --simulate argument is left to parse.
    parser.addOption(simulateOpt);
    // Ends the process itself for --help and for unknown options, so the code below sees only
    // valid arguments.
    parser.process(args);
    if (parser.isSet(versionOpt)) {
        std::printf("corvane %s (build %s)\n", qPrintable(corvane::VersionInfo::productVersion()),
                    qPrintable(corvane::VersionInfo::buildNumber()));
        return 0;
    }
    options.dataDir = parser.value(dataDirOpt);
    options.port = parser.value(portOpt);
    options.screenshot = parser.value(screenshotOpt);
    options.sweepOnStart = parser.isSet(sweepOpt);

    corvane::GuiApp gui(options);
    QString error;
    if (!gui.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // A quit asked for before the event loop runs would have no effect on it, so it is honoured
    // here.
    if (gui.quitRequested()) return 0;
    return app.exec();
}
