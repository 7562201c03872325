/*
 * Turns an argument list into one command run and its exit code. Help and usage errors end the run
 * before a CliRuntime exists; otherwise the runtime is prepared first and then handed to the one
 * command that was parsed. An interrupt is looked at last and overrides what the command returned.
 */
#include "app/cli/cli_app.h"

#include "app/cli/cli_calibrate.h"
#include "app/cli/cli_dds.h"
#include "app/cli/cli_device.h"
#include "app/cli/cli_s2p.h"
#include "app/cli/cli_sweep.h"

namespace corvane {

int runCli(const QStringList& arguments, const CliEnvironment& environment, const CliChartRenderer& renderChart) {
    const CliParseResult parsed = parseCliArguments(arguments);
    if (parsed.help) {
        // Trailing newlines would come out of the split as empty lines at the end; blank lines
        // inside the text are kept.
        QString text = parsed.helpText;
        while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
        for (const QString& line : text.split(QLatin1Char('\n'))) environment.printLine(line);
        return kExitOk;
    }
    if (!parsed.ok()) {
        environment.printError(parsed.error);
        return kExitUsage;
    }

    CliRuntime runtime(parsed.options, environment);
    // Any non-zero code from prepare ends the run before a command starts.
    if (const int code = runtime.prepare()) return code;
    // Stays in force when no command was given (CliCommand::None).
    int code = kExitUsage;
    switch (parsed.options.command) {
        case CliCommand::Sweep:
            code = runSweepCommand(runtime, renderChart);
            break;
        case CliCommand::S2p:
            code = runS2pCommand(runtime);
            break;
        case CliCommand::Calibrate:
            code = runCalibrateCommand(runtime);
            break;
        case CliCommand::Cal:
            code = runCalCommand(runtime);
            break;
        case CliCommand::Info:
            code = runInfoCommand(runtime);
            break;
        case CliCommand::Generate:
            code = runGenerateCommand(runtime);
            break;
        case CliCommand::Dds:
            code = runDdsCommand(runtime);
            break;
        case CliCommand::Port:
            code = runPortCommand(runtime);
            break;
        case CliCommand::None:
            break;
    }
    // The commands return kExitInterrupted without a message of their own, so it is printed here,
    // once for all of them.
    if (runtime.interrupted()) {
        environment.printError(QStringLiteral("Interrupted."));
        return kExitInterrupted;
    }
    return code;
}

}  // namespace corvane
