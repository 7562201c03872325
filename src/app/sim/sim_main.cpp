// corvane-sim: the simulated instrument on a pseudo-terminal.
//
// Prints the path a client should open on the first line of standard output (the --link path when
// given, else the pseudo-terminal's slave device), then serves the line protocol until SIGTERM or
// SIGINT. Commands on standard input, one per line, change it while it runs:
//   dut DEVICE     switch the device under test
//   close          hang up the line
//   reopen         open a new pseudo-terminal (and re-point --link to it)
//   counter        print the frequency counter's reading of the DUT output on standard output
//   receiver MHZ   print what a receiver tuned to MHZ hears of the DUT output (zero beat or a beat
//                  note) on standard output

#include <sys/socket.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "core/native_path.h"
#include "sim/dut_model.h"
#include "sim/pty_simulator.h"
#include "sim/sim_bench.h"

namespace {

// A connected socket pair: onSignal writes to end 1 and the notifier in main reads from end 0. It
// is global because a signal handler is handed nothing but the signal number.
int g_signalPipe[2] = {-1, -1};

// A handler may interrupt the program anywhere and may call only a few functions, write() among
// them, but not Qt. It therefore sends one byte and leaves the quitting to the event loop. The
// byte's value carries no meaning.
void onSignal(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// Reads an optional whole number. An absent option counts as success and leaves *value at the
// default the caller put there; a bad one fills *error and also leaves *value alone. Texts such as
// "1.5", "-1" or a number too large for an int are refused.
bool parseCount(const QCommandLineParser& p, const QString& name, int* value, QString* error,
                const char* unit = "bytes") {
    if (!p.isSet(name)) return true;
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    if (!ok || v < 0) {
        *error = QStringLiteral("--%1 needs a whole number of %2 (0 or more), not \"%3\".")
                     .arg(name, QLatin1String(unit), p.value(name));
        return false;
    }
    *value = v;
    return true;
}

// Follows the same contract as parseCount, with both limits allowed: against 1 ... 10000, a clock
// of 1 passes and 0.5 is refused.
bool parseReal(const QCommandLineParser& p, const QString& name, double low, double high, double* value,
               QString* error) {
    if (!p.isSet(name)) return true;
    bool ok = false;
    const double v = p.value(name).toDouble(&ok);
    if (!ok || !(v >= low && v <= high)) {
        *error = QStringLiteral("--%1 needs a number within %2 ... %3, not \"%4\".")
                     .arg(name)
                     .arg(low)
                     .arg(high)
                     .arg(p.value(name));
        return false;
    }
    *value = v;
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvane-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated Corvane instrument on a pseudo-terminal. Prints the port to open on the first "
                       "line of standard output and serves until terminated.\n\nDevices:\n") +
        corvane::dutFormsText() +
        QStringLiteral("\n\nStandard input commands: \"dut DEVICE\", \"close\", \"reopen\", \"counter\" (the "
                       "frequency counter on the DUT output), \"receiver MHZ\" (what a receiver tuned to MHZ hears)."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("dut"), QStringLiteral("Device under test (default antenna:14.2)."), QStringLiteral("DEVICE")},
        {QStringLiteral("clock"), QStringLiteral("Real DDS clock in MHz (default 520.0026)."), QStringLiteral("MHZ")},
        {QStringLiteral("noise"), QStringLiteral("Noise, standard deviation in A/D units (default 1.5)."),
         QStringLiteral("X")},
        {QStringLiteral("seed"),
         QStringLiteral("Seed of the noise: the same seed repeats a run (default: a new one for each run)."),
         QStringLiteral("N")},
        {QStringLiteral("stop-after"), QStringLiteral("Cut every answer after N bytes."), QStringLiteral("N")},
        {QStringLiteral("extra"), QStringLiteral("Append N extra bytes to every answer."), QStringLiteral("N")},
        {QStringLiteral("extra-at"),
         QStringLiteral("Put the extra bytes after the first N bytes of the answer instead."), QStringLiteral("N")},
        {QStringLiteral("stall"), QStringLiteral("Take commands but answer nothing.")},
        {QStringLiteral("garbage"), QStringLiteral("Answer random bytes instead of samples.")},
        {QStringLiteral("garbage-from"), QStringLiteral("With --garbage, keep the first N bytes of each answer."),
         QStringLiteral("N")},
        {QStringLiteral("pause-after"), QStringLiteral("Pause every answer after N bytes (see --pause)."),
         QStringLiteral("N")},
        {QStringLiteral("pause"), QStringLiteral("Length of the pause of --pause-after (default 5000 ms)."),
         QStringLiteral("MS")},
        {QStringLiteral("close-after"), QStringLiteral("Hang up the line after N answer bytes."), QStringLiteral("N")},
        {QStringLiteral("reopen-after"),
         QStringLiteral("After a hang-up, open a new line after MS milliseconds (use with --link)."),
         QStringLiteral("MS")},
        {QStringLiteral("realtime"), QStringLiteral("Pace answers at 115200 baud.")},
        {QStringLiteral("link"), QStringLiteral("Symbolic link to the pseudo-terminal, kept across reopening."),
         QStringLiteral("PATH")},
    });
    // Taken as bytes, so a --link name that is not UTF-8 reaches the file system as typed.
    parser.process(QStringList{QCoreApplication::applicationFilePath()} + corvane::argumentsFromArgv(argc, argv));

    corvane::SimConfig config;
    corvane::PtyOptions options;
    QString error;
    // -1 stands for no automatic reopening, since 0 is a valid delay.
    int reopenAfterMs = -1;
    // Carries the result through all the option checks. Each && skips its parse once ok is false,
    // so the first bad option is the one reported and its message is not overwritten.
    bool ok = true;
    if (parser.isSet(QStringLiteral("dut"))) {
        corvane::DutSpec device;
        // The device is parsed here to check it and get its name, which is all that the
        // configuration takes. After a failure the program ends below before the configuration is
        // used.
        ok = corvane::parseDut(parser.value(QStringLiteral("dut")), &device, &error);
        config.dut = device.name;
    }
    ok = ok && parseReal(parser, QStringLiteral("clock"), 1.0, 10000.0, &config.clockMHz, &error);
    ok = ok && parseReal(parser, QStringLiteral("noise"), 0.0, 1000.0, &config.noise, &error);
    config.seed = corvane::freshNoiseSeed();  // each run its own noise, unless --seed repeats one
    // ok is tested first because toUInt overwrites it: a good seed would otherwise turn an earlier
    // failure into success.
    if (ok && parser.isSet(QStringLiteral("seed"))) {
        config.seed = parser.value(QStringLiteral("seed")).toUInt(&ok);
        if (!ok)
            error = QStringLiteral("--seed needs a whole number within 0 ... 4294967295, not \"%1\".")
                        .arg(parser.value(QStringLiteral("seed")));
    }
    ok = ok && parseCount(parser, QStringLiteral("stop-after"), &config.faults.stopAfterBytes, &error);
    ok = ok && parseCount(parser, QStringLiteral("extra"), &config.faults.extraBytes, &error);
    ok = ok && parseCount(parser, QStringLiteral("extra-at"), &config.faults.extraAtByte, &error);
    ok = ok && parseCount(parser, QStringLiteral("garbage-from"), &config.faults.garbageFromByte, &error);
    ok = ok && parseCount(parser, QStringLiteral("pause-after"), &config.faults.pauseAfterBytes, &error);
    // The default has to be set before the parse, which leaves it alone when --pause is absent.
    config.faults.pauseMs = 5000;
    ok = ok && parseCount(parser, QStringLiteral("pause"), &config.faults.pauseMs, &error, "milliseconds");
    ok = ok && parseCount(parser, QStringLiteral("close-after"), &config.faults.closeAfterBytes, &error);
    ok = ok && parseCount(parser, QStringLiteral("reopen-after"), &reopenAfterMs, &error);
    // Status 2 means a bad command line, 1 a failure of the system calls further down. Messages go
    // to standard error, as the first line of standard output is reserved for the port's path.
    if (!ok) {
        std::fprintf(stderr, "corvane-sim: %s\n", qPrintable(error));
        return 2;
    }
    config.faults.stall = parser.isSet(QStringLiteral("stall"));
    config.faults.garbage = parser.isSet(QStringLiteral("garbage"));
    options.realTime = parser.isSet(QStringLiteral("realtime"));
    options.linkPath = parser.value(QStringLiteral("link"));

    corvane::PtySimulator simulator(config, options);
    if (!simulator.start(&error)) {
        std::fprintf(stderr, "corvane-sim: cannot open a pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }

    // The pair must exist before the handlers are installed below, because a signal may arrive
    // right after that and the handler writes to end 1.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) {
        std::perror("corvane-sim: socketpair");
        return 1;
    }
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [&] {
        char c;
        // Takes the byte out of the socket; left there, it would keep the notifier firing.
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &c, 1);
        // Ending through the event loop lets app.exec() return, so main leaves normally and the
        // simulator's destructor runs.
        app.quit();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // With SA_RESTART many system calls resume after a signal instead of failing with EINTR.
    // SIGPIPE is ignored further down so that writing to a pipe whose reader has gone returns an
    // error rather than ending the program.
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    // The lambdas here and below capture main's locals by reference, which holds because those
    // outlive app.exec(), the loop that runs them.
    if (reopenAfterMs >= 0) {
        QObject::connect(&simulator, &corvane::PtySimulator::lineClosed, &app, [&] {
            QTimer::singleShot(reopenAfterMs, &simulator, [&] {
                QString reopenError;
                // A typed "reopen" may have opened a new line during the wait; the isOpen() test
                // keeps the timer from replacing it.
                if (!simulator.isOpen() && !simulator.reopen(&reopenError))
                    std::fprintf(stderr, "corvane-sim: cannot reopen: %s\n", qPrintable(reopenError));
            });
        });
    }
    QObject::connect(&simulator, &corvane::PtySimulator::reopened, &app, [](const QString& port) {
        std::fprintf(stderr, "corvane-sim: reopened on %s\n", qPrintable(port));
    });

    // Standard-input commands. End of input just stops listening (the simulator keeps serving).
    QSocketNotifier stdinNotifier(STDIN_FILENO, QSocketNotifier::Read);
    // Holds input that has no newline yet, since one read may bring part of a command or several.
    // If "dut ope" arrives first and "n\nclose\n" next, the first read runs nothing and the second
    // runs "dut open" and then "close".
    QByteArray stdinBuffer;
    QObject::connect(&stdinNotifier, &QSocketNotifier::activated, &app, [&] {
        char chunk[512];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        // Zero is the end of input and a negative count an error. At the end of input the
        // descriptor stays readable, so the notifier would fire without pause if it were left
        // enabled.
        if (n <= 0) {
            stdinNotifier.setEnabled(false);
            return;
        }
        stdinBuffer.append(chunk, qsizetype(n));
        qsizetype end;
        while ((end = stdinBuffer.indexOf('\n')) >= 0) {
            const QString line = QString::fromLocal8Bit(stdinBuffer.left(end)).trimmed();
            // The line and its newline leave the buffer before the command runs, so the next
            // search starts at the following command.
            stdinBuffer.remove(0, end + 1);
            QString commandError;
            // The line is already trimmed, so "dut" without a device has lost its trailing space,
            // does not match here and is reported as an unknown command.
            if (line.startsWith(QLatin1String("dut "))) {
                if (simulator.instrument().setDevice(line.mid(4), &commandError))
                    std::fprintf(stderr, "corvane-sim: device %s\n", qPrintable(simulator.instrument().device().name));
                else
                    std::fprintf(stderr, "corvane-sim: %s\n", qPrintable(commandError));
            } else if (line == QLatin1String("close")) {
                simulator.closeLine();
            } else if (line == QLatin1String("reopen")) {
                if (!simulator.reopen(&commandError))
                    std::fprintf(stderr, "corvane-sim: cannot reopen: %s\n", qPrintable(commandError));
            } else if (line == QLatin1String("counter")) {
                std::printf("%s\n", qPrintable(corvane::counterReadoutText(simulator.instrument())));
                // Standard output is buffered in blocks when it is a pipe, so without the flush a
                // waiting program would not see its answer yet.
                std::fflush(stdout);
            } else if (line.startsWith(QLatin1String("receiver "))) {
                bool ok = false;
                const double mhz = line.mid(9).trimmed().toDouble(&ok);
                // Both limits are excluded, and "nan" and "inf" fail as well. For "receiver 14.2",
                // mid(9) leaves "14.2" and the reading is made at 14.2 MHz.
                if (ok && mhz > 0 && mhz < 10000) {
                    std::printf("%s\n", qPrintable(corvane::receiverReadoutText(simulator.instrument(), mhz)));
                    std::fflush(stdout);
                } else {
                    std::fprintf(stderr, "corvane-sim: receiver needs a frequency in MHz, not \"%s\"\n",
                                 qPrintable(line.mid(9)));
                }
            } else if (!line.isEmpty()) {
                // Reached only by lines with some text; blank ones are passed over in silence.
                std::fprintf(stderr,
                             "corvane-sim: unknown command \"%s\" (dut DEVICE, close, reopen, counter, receiver "
                             "MHZ)\n",
                             qPrintable(line));
            }
        }
    });

    // The seed is printed even when it was drawn at random, so a noisy run can be repeated. It
    // goes to standard error to keep the port's path first on standard output.
    std::fprintf(stderr, "corvane-sim: noise seed %u (--seed %u repeats this run)\n", unsigned(config.seed),
                 unsigned(config.seed));
    // Comes after the terminal is open and the signal handlers are in place, so a program that
    // waits for this line can open the port or send SIGTERM as soon as it has read it.
    std::printf("%s\n", corvane::nativePath(simulator.clientPath()).constData());
    std::fflush(stdout);
    return app.exec();
}
