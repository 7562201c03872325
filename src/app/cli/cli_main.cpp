// corvane-cli: the instrument from the command line.
//
// Runs on QCoreApplication; only "sweep --png" draws a chart, which paints with QtGui and needs a
// QGuiApplication: then the offscreen platform is used when there is no display.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <string>

#include "app/cli/cli_app.h"
#include "app/cli/cli_png.h"
#include "core/native_path.h"
#include "core/version.h"

namespace {

bool wantsChart(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--png" || a.rfind("--png=", 0) == 0) return true;
    }
    return false;
}

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// The offscreen platform notes a missing XDG_RUNTIME_DIR, which a headless run does not need;
// everything else Qt reports is passed on.
void qtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    std::fputs(qFormatLogMessage(type, context, text).toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

void writeLine(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(qtMessages);
    std::unique_ptr<QCoreApplication> app;
    if (wantsChart(argc, argv)) {
        if (!hasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("corvane-cli"));
    QCoreApplication::setApplicationVersion(corvane::VersionInfo::fileVersion());

    corvane::CliEnvironment env;
    env.executableDir = QCoreApplication::applicationDirPath();
    env.printLine = [](const QString& line) { writeLine(stdout, line); };
    env.printError = [](const QString& text) { writeLine(stderr, text); };
    env.inputFd = 0;

    // Taken as bytes, so a file or folder name that is not UTF-8 reaches the file system as typed.
    const QStringList arguments = corvane::argumentsFromArgv(argc, argv);
    return corvane::runCli(arguments, env, corvane::renderSweepChartPng);
}
